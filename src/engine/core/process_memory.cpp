#include "engine/core/process_memory.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

namespace {
constexpr int kLargeBlockBytes = 256 * 1024;
constexpr int kTopKeptBytes = 8 * 1024 * 1024;

int64_t StatusKiB(std::string_view key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':')
            return std::strtoll(line.c_str() + key.size() + 1, nullptr, 10);
    return -1;
}
}  // namespace

int64_t ResidentKiB() { return StatusKiB("VmRSS"); }

int64_t ResidentAnonymousKiB() { return StatusKiB("RssAnon"); }

int64_t HeapInUseKiB() {
#if defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<int64_t>((info.uordblks + info.hblkhd) / 1024);
#else
    return -1;
#endif
}

void SetUpAllocator() {
#if defined(__GLIBC__)
    // glibc raises its threshold for a mapping of a block's own each time such a block is freed, up to
    // 32 MiB, so after a while large blocks come from the heap, where their freed pages stay resident.
    // Fixing the threshold fixes the heap top's trim threshold too: that is set high, so frames do not
    // shrink and regrow the heap; ReleaseFreeMemory trims at quiet moments.
    mallopt(M_MMAP_THRESHOLD, kLargeBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kTopKeptBytes);
#endif
}

void ReleaseFreeMemory() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace engine
