#pragma once
// Where the program finds its content: the folders of $TROMBEL_ASSETS (separated by ':'), else
// share/trombel beside an installed program, else the build tree's generated and authored content, both
// found from the program's own place so a moved or installed copy never reads another tree's files.
#include <filesystem>
#include <vector>

namespace trombel {

// programDir: the folder of the running program.
std::vector<std::filesystem::path> ContentRoots(const std::filesystem::path& programDir);
// The folder of the running program (from /proc/self/exe, else argv0).
std::filesystem::path ProgramDirectory(const char* argv0);

}  // namespace trombel
