/*
 * Reads a layer mask from any of its data-file spellings into bits. A single layer name still has
 * to be written as a list, since the only bare strings taken are the two keywords.
 */
#include "engine/render/layer_mask.h"

namespace engine {

void FieldIO<LayerMask>::Read(const Json& j, LayerMask& v, LoadContext& ctx) {
    if (j.is_number_integer()) {
        v.bits = j.get<unsigned>();
        return;
    }
    if (j.is_string() && (j == "everything" || j == "nothing")) {
        v.bits = j == "everything" ? Layers::kAll : 0u;
        return;
    }
    if (!j.is_array()) ctx.Fail("expected a layer mask: a number, \"everything\", \"nothing\" or layer names");
    v.bits = 0;
    // Order and repeats do not matter, and an empty list means no layers.
    for (auto& name : j) {
        if (!name.is_string()) ctx.Fail("expected a layer name");
        int layer = Layers::NameToLayer(name.get<std::string>());
        if (layer < 0) ctx.Fail("unknown layer \"" + name.get<std::string>() + "\"");
        v.bits |= Layers::Mask(layer);
    }
}

}  // namespace engine
