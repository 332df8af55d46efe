#pragma once
// The game's identity, shown in the window title and the help text.
namespace trombel {

inline constexpr const char* kGameTitle = "Trombel - Multiplayer Runner";

// Names of the scenes the program knows how to start with.
inline constexpr const char* kFirstScene = "health";

}  // namespace trombel
