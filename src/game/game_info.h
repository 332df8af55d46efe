#pragma once
#include <string_view>

// The game's identity, shown in the window title and the help text.
namespace trombel {

inline constexpr const char* kGameTitle = "Trombel - Multiplayer Runner";

// The scene the program starts with: the start-up notice, which leads on to the loading scene and from
// there to the game scene.
inline constexpr const char* kFirstScene = "health";
inline constexpr const char* kLoadingScene = "LoadData";

// Whether the scene is one of the start-up's own, before the game scene.
inline bool IsStartUpScene(std::string_view scene) { return scene == kFirstScene || scene == kLoadingScene; }

}  // namespace trombel
