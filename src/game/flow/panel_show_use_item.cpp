#include "game/flow/panel_show_use_item.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
constexpr float kDestroyAfterClose = 0.3f;
// How quickly a panel reaches a new slot (per second), and how near counts as there.
constexpr float kSettleRate = 14;
constexpr float kSettleSnap = 0.5f;

bool SameColumn(int a, int b) { return (a % 2) == (b % 2); }
}  // namespace

ENGINE_REGISTER_COMPONENT(PanelShowUseItem)

void PanelShowUseItem::Methods(engine::MethodTable<PanelShowUseItem>& m) {
    m("RemovePanel", &PanelShowUseItem::RemovePanel);
    m("SetClosePanel", &PanelShowUseItem::SetClosePanel);
    m("DestroyPanel", &PanelShowUseItem::DestroyPanel);
}

engine::Vec2 PanelShowUseItem::SlotPosition(int slot) {
    float x = slot % 2 == 0 ? kLeftColumnX : kRightColumnX;
    return {x, static_cast<float>(slot / 2) * kRowHeight};
}

void PanelShowUseItem::Start() {
    if (!timed) ResetTime(timeUseItem);
    engine::Object* bar = object().FindChild("RunTime");
    imgProgressBar = bar ? bar->GetComponent<engine::UiImage>() : nullptr;
}

void PanelShowUseItem::ResetTime(engine::Vec2 newTime) {
    timeUseItem = newTime;
    timed = true;
    float seconds = std::nearbyint(engine::Random::Global().Range(newTime.x, newTime.y));
    totalTime = Modules::SecondsToTimePerFrame(seconds);
    runTimeCool = 0;
    // Collected again while closing: the power-up goes on, so the pending end must not come.
    if (closing) {
        CancelInvoke("DestroyPanel");
        closing = false;
        handleContent = true;
    }
}

void PanelShowUseItem::RemovePanel(bool handleContentInput) {
    handleContent = handleContentInput;
    runTimeCool = totalTime;
}

// Flights and the bonus road pause the ground power-ups; the flights' own timers always run.
bool PanelShowUseItem::CountsNow() const {
    if (codeItemNow == TypeItems::jetpack || codeItemNow == TypeItems::hoverbike) return true;
    if (Modules::useRocket || Modules::useJumper || Modules::useCable) return false;
    return Modules::statusGame == StatusGame::play;
}

void PanelShowUseItem::FixedUpdate() {
    // A crash takes every panel at once; the revive or the next run resets the power-ups.
    if (Modules::statusGame == StatusGame::over) {
        world().Destroy(&object());
        return;
    }
    if (runTimeCool >= totalTime) {
        if (imgProgressBar) imgProgressBar->fillAmount = 0;
        if (!closing) SetClosePanel();
        return;
    }
    if (CountsNow()) runTimeCool += 1;
    if (imgProgressBar)
        imgProgressBar->fillAmount =
            std::clamp(static_cast<float>(totalTime - runTimeCool) / static_cast<float>(totalTime), 0.0f, 1.0f);
}

void PanelShowUseItem::SetClosePanel() {
    closing = true;
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    Invoke("DestroyPanel", kDestroyAfterClose);
}

void PanelShowUseItem::DestroyPanel() {
    if (handleContent) EndPowerUp();
    MoveUpperPanelsDown();
    world().Destroy(&object());
}

// The jetpack and the head start end by themselves in the runner.
void PanelShowUseItem::EndPowerUp() {
    engine::Object* runner = Modules::mainCharacter.get();
    if (!runner) return;
    switch (codeItemNow) {
        case TypeItems::sneaker: runner->SendMessage("RemovePowerItem"); break;
        case TypeItems::magnet: runner->SendMessage("RemoveMagnetItem", "true"); break;
        case TypeItems::xpoint: runner->SendMessage("RemoveXPointItem"); break;
        case TypeItems::hoverboard: runner->SendMessage("RemoveSkisItem", "true"); break;
        default: break;
    }
}

void PanelShowUseItem::MoveUpperPanelsDown() {
    engine::Object* container = object().Parent();
    if (!container) return;
    for (engine::Object* other : container->Children()) {
        auto* panel = other->GetComponent<PanelShowUseItem>();
        if (!panel || panel == this || !SameColumn(panel->numberSlot, numberSlot)) continue;
        if (panel->numberSlot > numberSlot) panel->numberSlot -= 2;
    }
}

// The short drop into a freed place.
void PanelShowUseItem::Update() {
    auto* rect = object().GetComponent<engine::RectTransform>();
    if (!rect) return;
    engine::Vec2 target = SlotPosition(numberSlot);
    engine::Vec2& at = rect->anchoredPosition;
    if (at.x == target.x && at.y == target.y) return;
    float step = 1 - std::exp(-kSettleRate * world().time().deltaTime);
    at = at + (target - at) * step;
    if ((target - at).Length() <= kSettleSnap) at = target;
}

}  // namespace trombel
