#pragma once
// Where content is found: authored files in the source tree's assets/, generated ones in the build tree's.
// Paths are relative ("scenes/MainGame.json"); the first root that has the file wins.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    static void AddRoot(std::filesystem::path root);
    static const std::vector<std::filesystem::path>& Roots();
    static std::optional<std::filesystem::path> Resolve(std::string_view relative);
    // The whole file, or nothing when no root has it.
    static std::optional<std::string> ReadText(std::string_view relative);
    // A file's bytes in one read; nothing when it cannot be read.
    static std::optional<std::vector<uint8_t>> ReadBytes(const std::filesystem::path& file);
};

}  // namespace engine
