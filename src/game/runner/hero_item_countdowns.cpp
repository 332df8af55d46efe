// Power-ups are timed by their panels on the play screen: the runner asks for a panel when one starts,
// closes it early when another power-up takes over, and a flight holds its height while its panel shows.
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/flow/panel_show_use_item.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {

PanelShowUseItem* PanelOf(TypeItems codeItem) {
    if (!Modules::containMesItems) return nullptr;
    for (engine::Object* child : Modules::containMesItems->Children())
        if (auto* panel = child->GetComponent<PanelShowUseItem>(); panel && panel->codeItemNow == codeItem)
            return panel;
    return nullptr;
}

}  // namespace

void HeroController::SetPanelShowItem(TypeItems codeItem, int iconIndex) {
    engine::Sprite icon;
    if (iconIndex >= 0 && iconIndex < static_cast<int>(Modules::listIconItem.size()))
        icon = Modules::listIconItem[iconIndex];
    Modules::SetPanelShowItem(codeItem, icon);
}

void HeroController::RemoveProgress(TypeItems codeItem) {
    if (PanelShowUseItem* panel = PanelOf(codeItem)) panel->RemovePanel(true);
}

bool HeroController::FlightPanelShown() const {
    return PanelOf(TypeItems::jetpack) || PanelOf(TypeItems::hoverbike);
}

}  // namespace trombel
