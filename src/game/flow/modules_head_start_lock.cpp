// The lock of the head-start buttons, shown while a head start may not be used.
#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/flow/button_item_buy.h"

namespace trombel {

void Modules::SetAllowHoverbike(bool valueSet) {
    if (valueSet == allowUseHoverbike) return;
    allowUseHoverbike = valueSet;
    if (!containButtonBuy) return;
    for (engine::Object* button : containButtonBuy->Children()) {
        auto* item = button->GetComponent<ButtonItemBuy>();
        if (!item || item->codeItem != "headStart") continue;
        engine::Object* lock = button->FindChild("IconLock");
        if (!lock) continue;
        if (auto* image = lock->GetComponent<engine::UiImage>()) image->SetEnabled(!valueSet);
        for (engine::Object* part : lock->Children()) part->SetActive(!valueSet);
    }
}


}  // namespace trombel
