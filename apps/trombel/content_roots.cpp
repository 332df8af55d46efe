/*
 * Chooses the content folders from three sources, where the first that applies is used alone and
 * the lists are never merged. Environment entries are taken as written, while the installed and
 * build tree folders are worked out from the directory that ProgramDirectory finds.
 */
#include "content_roots.h"

#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"

namespace trombel {
namespace {

// A folder holds the game's content when it has its scenes.
bool HoldsContent(const std::filesystem::path& root) {
    // The error_code overload keeps an unreadable or missing folder from throwing; it just counts
    // as holding no content.
    std::error_code ec;
    return std::filesystem::is_directory(root / "scenes", ec);
}

}  // namespace

std::vector<std::filesystem::path> ContentRoots(const std::filesystem::path& programDir) {
    std::vector<std::filesystem::path> roots;
    if (const char* env = std::getenv("TROMBEL_ASSETS"); env && *env) {
        std::string_view list = env;
        // Cuts one entry off the front each round and drops empty ones: "a::b" gives a, then b.
        while (!list.empty()) {
            size_t colon = list.find(':');
            std::string_view one = list.substr(0, colon);
            if (!one.empty()) roots.emplace_back(one);
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
        return roots;
    }
    std::filesystem::path installed = (programDir / TROMBEL_INSTALLED_ASSETS).lexically_normal();
    if (HoldsContent(installed)) return {installed};
    // Unlike the installed folder, these two are returned without a look at what they hold.
    return {(programDir / TROMBEL_BUILD_ASSETS_FROM_PROGRAM).lexically_normal(),
            (programDir / TROMBEL_SOURCE_ASSETS_FROM_PROGRAM).lexically_normal()};
}

std::filesystem::path ProgramDirectory(const char* argv0) {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // A relative argv0 is resolved against the working directory, so this is right only before any
    // change of directory.
    if (ec || self.empty()) self = std::filesystem::absolute(argv0 ? argv0 : "trombel", ec);
    return self.parent_path();
}

}  // namespace trombel
