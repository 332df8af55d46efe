#pragma once
// The program's memory as the system and the allocator see it, and a way to hand back what is free.
#include <cstdint>

namespace engine {

// Resident memory from the kernel's account; -1 where it cannot be read.
int64_t ResidentKiB();
// The part of it that is the program's own, not pages of files such as its libraries, which the system
// drops and reads back as it likes.
int64_t ResidentAnonymousKiB();
// Memory the program holds from the allocator, in use now; -1 where the allocator does not say.
int64_t HeapInUseKiB();
// Sets the allocator up for a program that runs for hours with large buffers that come and go (pictures,
// the driver's upload buffers): each such block gets a mapping of its own, handed back when it is freed.
// Called once, first thing.
void SetUpAllocator();
// Returns the allocator's free pages to the system. For quiet moments (a run's end, a scene loaded): the
// heap otherwise keeps the pages of whatever was freed resident, more or fewer depending on where each
// large buffer happened to land, and a phone counts them against the game.
void ReleaseFreeMemory();

}  // namespace engine
