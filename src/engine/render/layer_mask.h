#pragma once
// A set of render layers, as a camera's culling mask. In data files: a number (the bits), "everything",
// "nothing", or a list of layer names (["Default", "Vex-Hero"]).
#include "engine/core/field_io.h"
#include "engine/core/layers.h"

namespace engine {

struct LayerMask {
    unsigned bits = Layers::kAll;
    bool Contains(int layer) const { return (bits & Layers::Mask(layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldIO<LayerMask> : FieldIOAssign<LayerMask> {
    static void Read(const Json& j, LayerMask& v, LoadContext& ctx);
    static void Write(const LayerMask& v, Json& j) { j = v.bits; }
};

}  // namespace engine
