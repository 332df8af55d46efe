#include "game/track/track_displays.h"

#include "engine/core/object.h"
#include "engine/core/type_info.h"

namespace trombel {
namespace {

engine::Component* Controller(const engine::Object& display) {
    // The obstacle's own controller wins over a pickup's, as a display may carry both.
    for (const char* name : {"BarrierController", "ItemInformation"}) {
        const engine::TypeInfo* type = engine::TypeRegistry::Find(name);
        if (!type) continue;
        if (engine::Component* c = display.GetComponent(*type)) return c;
    }
    return nullptr;
}

}  // namespace

bool HasDisplayController(const engine::Object& display) { return Controller(display) != nullptr; }

void StartDisplay(engine::Object& display) {
    if (engine::Component* c = Controller(display)) c->CallMethod("CallStart");
}

}  // namespace trombel
