/*
 * Holds the run keys in one static array and carries them between the store, the input and the
 * settings dialog. Load takes a stored value whole or falls back to the defaults. Load,
 * ResetDefaults and Assign change only the array: Apply must follow before the input gets the new
 * keys, and Save before they are stored.
 */
#include "game/settings/run_keys.h"

#include <algorithm>
#include <string_view>

#include "engine/core/input_state.h"
#include "engine/core/log.h"
#include "game/persistence/save_load_data.h"

namespace trombel {
namespace {

constexpr const char* kStoreKey = "SaveRunKeys";
constexpr std::string_view kHex = "0123456789abcdef";
constexpr const char* kReserved[] = {"Left", "Right", "Up", "Down", "Return", "Keypad Enter", "Escape", "AC Back",
                                     "F11", "Tab", "Delete"};

// Key names hold spaces and signs the store's copy check drops, so each is kept as hexadecimal.
std::string Hex(const std::string& name) {
    std::string out;
    // Two digits per byte: "A" becomes "41". The unsigned type keeps bytes above 127 from giving a
    // negative index.
    for (unsigned char c : name) {
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    }
    return out;
}

bool Unhex(std::string_view hex, std::string& out) {
    if (hex.empty() || hex.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < hex.size(); i += 2) {
        size_t hi = kHex.find(hex[i]), lo = kHex.find(hex[i + 1]);
        if (hi == std::string_view::npos || lo == std::string_view::npos) return false;
        out += static_cast<char>(hi << 4 | lo);
    }
    return true;
}

bool Reserved(const std::string& name) {
    return name.empty() || std::find(std::begin(kReserved), std::end(kReserved), name) != std::end(kReserved);
}

}  // namespace

const std::array<std::string, RunKeys::count> RunKeys::defaults = {"A", "D", "W", "S", "Space"};
// Must stay below defaults: statics of one file are initialised in order, and this one copies
// them.
std::array<std::string, RunKeys::count> RunKeys::keys = RunKeys::defaults;

void RunKeys::ResetDefaults() { keys = defaults; }

void RunKeys::Load() {
    keys = defaults;
    std::string stored = SaveLoadData::LoadData(kStoreKey, true);
    if (stored.empty()) return;
    std::array<std::string, count> read;
    std::string_view rest = stored;
    for (int i = 0; i < count; ++i) {
        size_t split = rest.find(';');
        bool last = i == count - 1;
        // The first four names need a semicolon after them and the fifth must have none, so too
        // few and too many parts both fail.
        if (last != (split == std::string_view::npos) || !Unhex(rest.substr(0, split), read[i]) || Reserved(read[i])) {
            engine::log::Warning("settings: the stored run keys are damaged; the default keys are used");
            return;
        }
        rest = last ? std::string_view() : rest.substr(split + 1);
    }
    for (int i = 0; i < count; ++i)
        if (std::count(read.begin(), read.end(), read[i]) > 1) {
            engine::log::Warning("settings: the stored run keys name a key twice; the default keys are used");
            return;
        }
    keys = read;
}

void RunKeys::Save() {
    std::string value;
    for (int i = 0; i < count; ++i) value += (i ? ";" : "") + Hex(keys[i]);
    SaveLoadData::SaveData(kStoreKey, value, true);
}

void RunKeys::Apply(engine::InputState& input) {
    for (int i = 0; i < count; ++i) input.gestureKeys[i] = keys[i];
}

bool RunKeys::Assign(int move, const std::string& name) {
    if (move < 0 || move >= count || Reserved(name)) return false;
    auto had = std::find(keys.begin(), keys.end(), name);
    // With the defaults, giving move 0 the key "D" hands "A" to move 1, so no key is named twice,
    // which Load would refuse.
    if (had != keys.end()) *had = keys[move];
    keys[move] = name;
    return true;
}

}  // namespace trombel
