/*
 * Keeps one process-wide, ordered list of content folders and turns relative names into files on
 * disk. Resolve tries the folders in the order AddRoot received them, so a root must be added
 * before a lookup can find anything in it. ReadText goes through Resolve, while ReadBytes opens
 * the path it is given as it stands.
 */
#include "engine/core/assets.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::vector<std::filesystem::path>& RootList() {
    static std::vector<std::filesystem::path> roots;
    return roots;
}
}  // namespace

void Assets::AddRoot(std::filesystem::path root) {
    for (auto& r : RootList())
        if (r == root) return;
    RootList().push_back(std::move(root));
}

const std::vector<std::filesystem::path>& Assets::Roots() { return RootList(); }

std::optional<std::filesystem::path> Assets::Resolve(std::string_view relative) {
    std::filesystem::path rel(relative);
    // Content names stay inside the content folders.
    if (rel.is_absolute() || rel.lexically_normal().string().starts_with("..")) return std::nullopt;
    for (auto& root : RootList()) {
        // With an error code, a folder that cannot be examined counts as a miss instead of
        // throwing.
        std::error_code ec;
        auto p = root / rel;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> Assets::ReadText(std::string_view relative) {
    auto path = Resolve(relative);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::vector<uint8_t>> Assets::ReadBytes(const std::filesystem::path& file) {
    // Opened at its end, the file gives its size through tellg, so the buffer is allocated once.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return std::nullopt;
    const std::streamoff size = in.tellg();
    if (size < 0) return std::nullopt;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

}  // namespace engine
