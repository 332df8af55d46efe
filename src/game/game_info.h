#pragma once
// The game's identity, shown in the window title and the help text.
namespace trombel {

inline constexpr const char* kGameTitle = "Trombel - Multiplayer Runner";

// The scene the program starts with: the game scene itself until the notice and loading scenes lead to it.
inline constexpr const char* kFirstScene = "MainGame";

}  // namespace trombel
