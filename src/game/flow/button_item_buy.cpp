/*
 * Spends a head start or score booster when its button is clicked during play, and keeps the
 * remaining buttons stacked in their column. A click reaches one of two spending methods by
 * codeItem; each lowers and saves the count, redraws the number, starts the effect on the hero and
 * closes the button at zero. Closing leads to AddForeDown, which clears the resting flag of the
 * other buttons, and their Update then moves them to the height RestHeight gives.
 */
#include "game/flow/button_item_buy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr int kGuideLastStep = 5, kGuideDone = 6;
constexpr float kRemoveGuideAfter = 1;
// Space between two stacked buttons, and how quickly a button reaches its place (per second).
constexpr float kStackGap = 6;
constexpr float kSettleRate = 14;
constexpr float kSettleSnap = 0.5f;

engine::RectTransform* Rect(const engine::Object& o) { return o.GetComponent<engine::RectTransform>(); }

// Falls back to 0 while there is no main character.
float RunnerX() { return Modules::mainCharacter ? Modules::mainCharacter->transform().Position().x : 0; }

engine::Object* GuideChild(std::string_view name) {
    return Modules::panelGameGuide ? Modules::panelGameGuide->FindChild(name) : nullptr;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(ButtonItemBuy)

void ButtonItemBuy::Methods(engine::MethodTable<ButtonItemBuy>& m) {
    m("ClickButton", &ButtonItemBuy::ClickButton);
    m("AddForeDown", &ButtonItemBuy::AddForeDown);
    m("RemoveGuide", &ButtonItemBuy::RemoveGuide);
}

// Clicks count only during play and before this button has left the column; any other codeItem
// does nothing.
void ButtonItemBuy::ClickButton() {
    if (Modules::statusGame != StatusGame::play || leaving) return;
    if (codeItem == "headStart") UseHeadStart();
    else if (codeItem == "scoreBooster") UseScoreBooster();
}

void ButtonItemBuy::UseHeadStart() {
    if (!Modules::allowUseHoverbike) return;
    // During the tutorial a head start can be used only at step 5; using it there completes the
    // guide, then carries on to spend the item.
    if (Modules::gameGuide == "YES") {
        if (Modules::stepGuide != kGuideLastStep) return;
        CompleteGuide();
    }
    if (Modules::totalHeadStart < 1) return;
    // The count is lowered and saved before the effect starts. Owning 2 leaves 1 and the button
    // stays; owning 1 leaves 0 and the button closes.
    Modules::totalHeadStart -= 1;
    Modules::SaveHeadStart();
    ShowCount(Modules::totalHeadStart);
    if (auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr)
        hero->RunFunctionItem(TypeItems::hoverbike, RunnerX(), true);
    if (Modules::totalHeadStart > 0) return;
    Modules::totalHeadStart = 0;
    Close();
}

void ButtonItemBuy::UseScoreBooster() {
    if (Modules::gameGuide == "YES" || Modules::totalScoreBooster == 0) return;
    Modules::totalScoreBooster -= 1;
    Modules::SaveScoreBooster();
    ShowCount(Modules::totalScoreBooster);
    if (auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr)
        hero->RunFunctionItem(TypeItems::scoreBooster, RunnerX(), true);
    if (Modules::totalScoreBooster >= 1) return;
    Modules::totalScoreBooster = 0;
    Close();
}

void ButtonItemBuy::CompleteGuide() {
    Modules::stepGuide = kGuideDone;
    engine::Object* text = GuideChild("TextGuide");
    if (auto* t = text ? text->GetComponent<engine::UiText>() : nullptr)
        t->text = AllLanguages::playBeginMove[Modules::indexLanguage];
    engine::Object* icon = GuideChild("IconItemBuy");
    if (auto* image = icon ? icon->GetComponent<engine::UiImage>() : nullptr) image->SetEnabled(false);
    Modules::gameGuide = "NO";
    Modules::SaveGameGuide();
    // RemoveGuide runs a second later, so the closing text stays readable for that time.
    Invoke("RemoveGuide", kRemoveGuideAfter);
}

void ButtonItemBuy::RemoveGuide() {
    if (Modules::panelGameGuide) Modules::panelGameGuide->SetActive(false);
    if (auto* page = world().FindComponent<PageMainGame>()) page->ShowMissionsChallenge();
}

void ButtonItemBuy::ShowCount(int count) {
    engine::Object* number = object().FindChild("Number");
    if (auto* text = number ? number->GetComponent<engine::UiText>() : nullptr) text->text = std::to_string(count);
}

// A closed button stays, shrunk to nothing, until the next reset removes it: hiding it would cancel the
// guide removal it may still have to run.
void ButtonItemBuy::Close() {
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    else AddForeDown();
}

void ButtonItemBuy::AddForeDown() {
    // From here RestHeight skips this button, so those above it find a lower target once their
    // resting flag is cleared.
    leaving = true;
    engine::Object* column = object().Parent();
    if (!column) return;
    for (engine::Object* other : column->Children()) {
        auto* button = other->GetComponent<ButtonItemBuy>();
        if (button && button != this && button->codeItem != codeItem) button->resting = false;
    }
}

// Like a body falling in the column: on the floor, or on top of the buttons that started lower.
float ButtonItemBuy::RestHeight() const {
    // Adds up the scaled height plus gap of each active button below this one. With two lower
    // buttons 100 high at scale 1, the result is 2 * (100 + 6) = 212. At equal heights the earlier
    // sibling counts as the lower one; without that tie-break both would settle on the same spot.
    engine::RectTransform* own = Rect(object());
    engine::Object* column = object().Parent();
    if (!own || !column) return 0;
    float height = 0;
    for (engine::Object* other : column->Children()) {
        auto* button = other->GetComponent<ButtonItemBuy>();
        engine::RectTransform* rect = Rect(*other);
        if (!button || button == this || button->leaving || !rect || !other->ActiveSelf()) continue;
        if (rect->anchoredPosition.y < own->anchoredPosition.y ||
            (rect->anchoredPosition.y == own->anchoredPosition.y && other->SiblingIndex() < object().SiblingIndex()))
            height += rect->sizeDelta.y * other->transform().LocalScale().y + kStackGap;
    }
    return height;
}

void ButtonItemBuy::Update() {
    if (resting || leaving) return;
    engine::RectTransform* rect = Rect(object());
    if (!rect) return;
    float target = RestHeight();
    float& y = rect->anchoredPosition.y;
    // Exponential easing keeps the speed independent of the frame rate: a 0.02 s frame covers 1 -
    // exp(-0.28), about 24% of the remaining distance.
    float step = 1 - std::exp(-kSettleRate * world().time().deltaTime);
    y += (target - y) * step;
    // Easing alone only approaches the target, so the last half unit is snapped and the button
    // then rests until another one leaves.
    if (std::fabs(target - y) > kSettleSnap) return;
    y = target;
    resting = true;
}

}  // namespace trombel
