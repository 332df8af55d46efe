#pragma once
// Where the player's data lives: $TROMBEL_DATA_DIR when set, else $XDG_DATA_HOME/trombel, else
// ~/.local/share/trombel. The folder is not created here.
#include <filesystem>

namespace engine {

std::filesystem::path DataDirectory();

// Renames a damaged file to "NAME.damaged-YYYYMMDD-HHMMSS" (with "-2", "-3"... when that is taken), so
// nothing the player had is deleted. Returns the new path, or an empty one when the rename failed.
std::filesystem::path KeepAside(const std::filesystem::path& file);

}  // namespace engine
