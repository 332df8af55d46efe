// The power-up timer panels of the play screen: one per running power-up, in two columns.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/panel_show_use_item.h"

namespace trombel {
namespace {

// The boost buttons take the left column, so a player who owns boosts gets right-column slots only.
int FreeSlot(const std::vector<int>& used, bool boostEquipped) {
    // Even slots form the left column and odd ones the right, so the first panel takes 0, or 1
    // when the left is kept for boosts.
    if (used.empty()) return boostEquipped ? 1 : 0;
    // Going two past the highest used slot always leaves a free one of either parity. With 0, 1
    // and 3 in use the bound is 5: the search gives 2 normally, and 5 with boosts, since the even
    // numbers are skipped.
    int last = *std::max_element(used.begin(), used.end()) + 2;
    for (int n = 0; n <= last; ++n) {
        if (boostEquipped && n % 2 == 0) continue;
        if (std::find(used.begin(), used.end(), n) == used.end()) return n;
    }
    return last;
}

void SetChildText(engine::Object& panel, std::string_view child, const std::string& text) {
    if (auto* t = panel.GetComponentInChild<engine::UiText>(child)) t->text = text;
}

}  // namespace

// Shows or renews the timer panel of one power-up. A panel already running for codeItem is reused,
// which keeps it to one panel per power-up; otherwise a copy is made in the lowest slot allowed.
void Modules::SetPanelShowItem(TypeItems codeItem, const engine::Sprite& icon) {
    if (!containMesItems) return;
    std::vector<int> used;
    for (engine::Object* child : containMesItems->Children()) {
        auto* panel = child->GetComponent<PanelShowUseItem>();
        if (!panel) continue;
        if (panel->codeItemNow == codeItem) {
            if (auto* animator = child->GetComponent<engine::Animator>()) {
                // Both triggers are cleared first, so a close still pending cannot shut the panel
                // that is being renewed.
                animator->ResetTrigger("TriOpen");
                animator->ResetTrigger("TriClose");
                animator->SetTrigger("TriOpen");
            }
            panel->ResetTime(GetTimeItemUse(codeItem));
            return;
        }
        // Reached only by panels of other power-ups; their slots are what FreeSlot must avoid.
        used.push_back(panel->numberSlot);
    }
    bool boostEquipped = totalHeadStart != 0 || totalScoreBooster != 0;
    int slot = FreeSlot(used, boostEquipped);
    // The parity picks the template and must agree with FreeSlot, which skips even numbers to keep
    // the left column clear.
    const engine::Ref<engine::Object>& original = slot % 2 == 0 ? panelShowEatItemsLeft : panelShowEatItemsRight;
    if (!original) return;
    engine::World& world = containMesItems->world();
    engine::Object* copy = world.Instantiate(*original, containMesItems.get());
    engine::Vec2 at = PanelShowUseItem::SlotPosition(slot);
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->anchoredPosition = at;
    copy->transform().SetLocalPosition({at.x, at.y, 0});
    auto* panel = copy->AddComponent<PanelShowUseItem>();
    panel->numberSlot = slot;
    panel->codeItemNow = codeItem;
    panel->ResetTime(GetTimeItemUse(codeItem));
    engine::Object* iconObject = copy->FindChild("Icon");
    // An empty icon leaves the template's own picture in place.
    if (auto* image = iconObject ? iconObject->GetComponent<engine::UiImage>() : nullptr; image && icon)
        image->sprite = icon;
    engine::Object* bar = copy->FindChild("RunTime");
    if (auto* image = bar ? bar->GetComponent<engine::UiImage>() : nullptr) image->fillAmount = 1;
    // The hoverboard shows one less than totalSkis, so 5 reads as 4. Other power-ups get an empty
    // text, which clears whatever the template held.
    SetChildText(*copy, "Number", codeItem == TypeItems::hoverboard ? std::to_string(totalSkis - 1) : "");
    copy->SetActive(true);
    if (auto* animator = copy->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
}

}  // namespace trombel
