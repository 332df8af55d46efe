#pragma once
// The keyboard keys of the run's five moves, besides the arrows that always steer: chosen in the settings
// dialog and stored with the settings. Keys are the window's key names ("A", "Space", "Keypad 4").
#include <array>
#include <string>

namespace engine {
class InputState;
}

namespace trombel {

struct RunKeys {
    // Left, right, jump, roll and hoverboard: the order of the engine's key gestures.
    static constexpr int count = 5;
    static const std::array<std::string, count> defaults;
    static std::array<std::string, count> keys;

    // Reads the stored keys; a missing or damaged value, or one naming a key twice, gives the defaults.
    static void Load();
    static void Save();
    // Hands the keys to the input, where the window's keys become the moves.
    static void Apply(engine::InputState& input);
    // Gives the move this key, swapping with the move that had it. False for a key the interface owns
    // (the arrows, Enter, Escape, F11) or an unnamed one; nothing changes then.
    static bool Assign(int move, const std::string& name);
    static void ResetDefaults();
};

}  // namespace trombel
