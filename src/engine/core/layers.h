#pragma once
// Named layers, shared by physics (collision matrix) and rendering (camera culling masks).
#include <string>
#include <string_view>

namespace engine {

class Layers {
public:
    static constexpr int kCount = 32;
    // Index of a named layer, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer index, or "" when unnamed.
    static const std::string& LayerToName(int layer);
    // Names an unnamed index (content may add layers of its own).
    static void Define(int layer, std::string name);
    static unsigned Mask(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }
    static unsigned Mask(std::string_view name) { return Mask(NameToLayer(name)); }
    static constexpr unsigned kAll = 0xFFFFFFFFu;
};

}  // namespace engine
