// The boost buttons of a run: made when it starts, remade when a reward changed the owned boosts.
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/button_item_buy.h"
#include "game/flow/page_main_game.h"

namespace trombel {
namespace {
// Where the buttons enter their column; they then drop onto its floor.
constexpr float kHeadStartHeight = 50, kScoreBoosterAboveHeadStart = 120, kScoreBoosterAlone = 0;
}  // namespace

void PageMainGame::CreateButtonItemBuys() {
    bool headStart = Modules::totalHeadStart >= 1;
    float scoreBoosterHeight = headStart ? kScoreBoosterAboveHeadStart : kScoreBoosterAlone;
    if (Modules::totalHeadStart > 0)
        CallButtonItemBuy(0, kHeadStartHeight, Modules::iconHeadStart, Modules::totalHeadStart, "headStart");
    if (Modules::totalScoreBooster > 0)
        CallButtonItemBuy(0, scoreBoosterHeight, Modules::iconScoreBooster, Modules::totalScoreBooster,
                          "scoreBooster");
    // The runner lifts the lock once nothing is overhead.
    Modules::SetAllowHoverbike(false);
}

void PageMainGame::ReCreateButtonItemBuys() {
    if (containButtonBuy)
        for (engine::Object* child : containButtonBuy->Children()) world().Destroy(child);
    CreateButtonItemBuys();
}

void PageMainGame::CallButtonItemBuy(float pointX, float pointY, const engine::Sprite& iconButton, int totalTime,
                                     const std::string& codeItem) {
    if (!panelShowBuyItems || !containButtonBuy) return;
    engine::Object* button = world().Instantiate(*panelShowBuyItems, containButtonBuy.get());
    if (auto* rect = button->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {pointX, pointY};
    button->transform().SetLocalPosition({pointX, pointY, 0});
    if (auto* item = button->GetComponent<ButtonItemBuy>()) item->codeItem = codeItem;
    engine::Object* icon = button->FindChild("Icon");
    if (auto* image = icon ? icon->GetComponent<engine::UiImage>() : nullptr; image && iconButton)
        image->sprite = iconButton;
    // Only the head start has a lock.
    if (engine::Object* lock = button->FindChild("IconLock"); lock && codeItem != "headStart") lock->SetActive(false);
    engine::Object* number = button->FindChild("Number");
    if (auto* text = number ? number->GetComponent<engine::UiText>() : nullptr) text->text = std::to_string(totalTime);
    button->SetActive(true);
    if (auto* animator = button->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
}

}  // namespace trombel
