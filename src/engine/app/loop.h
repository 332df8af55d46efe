#pragma once
#include "engine/app/backend.h"

namespace engine {

class World;

// Runs frames until the backend quits or maxFrames have run (maxFrames < 0: no limit). Returns the count.
int RunLoop(World& world, Backend& backend, int maxFrames = -1);

}  // namespace engine
