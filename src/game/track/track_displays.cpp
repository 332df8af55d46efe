#include "game/track/track_displays.h"

#include "engine/core/object.h"
#include "game/track/barrier_controller.h"
#include "game/track/item_information.h"

namespace trombel {

bool HasDisplayController(const engine::Object& display) {
    return display.GetComponent<BarrierController>() || display.GetComponent<ItemInformation>();
}

// The obstacle's own controller wins over a pickup's, as a display may carry both.
void StartDisplay(engine::Object& display) {
    if (auto* barrier = display.GetComponent<BarrierController>()) return barrier->CallStart();
    if (auto* pickup = display.GetComponent<ItemInformation>()) pickup->CallStart();
}

}  // namespace trombel
