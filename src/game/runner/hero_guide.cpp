// The first-run tutorial: each lesson moves on only when the runner really starts the action it teaches,
// never when the gesture is queued or refused.
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr float kRemoveGuideAfter = 1;
// Z angles for an arrow that points left when unturned, as the first lesson needs it: 90 turns it
// down, 180 right and 270 up.
constexpr float kArrowRight = 180, kArrowUp = 270, kArrowDown = 90;

bool GuideRuns() { return Modules::gameGuide == "YES"; }

// Gives null without a panel or child, and the callers then skip the picture or text while the
// lesson count still moves on.
engine::Object* GuideChild(std::string_view name) {
    return Modules::panelGameGuide ? Modules::panelGameGuide->FindChild(name) : nullptr;
}

void ShowGuideText(const AllLanguages::Texts& texts) {
    engine::Object* o = GuideChild("TextGuide");
    if (auto* t = o ? o->GetComponent<engine::UiText>() : nullptr) t->text = texts[Modules::indexLanguage];
}

void PointArrow(float z) {
    if (engine::Object* arrow = GuideChild("ArrowGuide")) arrow->transform().SetLocalEulerAngles({0, 0, z});
}

void ShowIconItemBuy(bool shown) {
    engine::Object* o = GuideChild("IconItemBuy");
    if (auto* image = o ? o->GetComponent<engine::UiImage>() : nullptr) image->SetEnabled(shown);
}
}  // namespace

// stepGuide is the lesson being waited for: 0 left, 1 right, 2 jump, 3 roll, 4 hoverboard, 5 the
// last one. A step shows the text and arrow of the next lesson, and a swipe out of turn changes
// nothing.
void HeroController::GuideMoveStep(bool left) {
    if (!GuideRuns()) return;
    if (Modules::stepGuide == 0 && left) {
        Modules::stepGuide = 1;
        ShowGuideText(AllLanguages::playSwipeRight);
        PointArrow(kArrowRight);
    } else if (Modules::stepGuide == 1 && !left) {
        Modules::stepGuide = 2;
        ShowGuideText(AllLanguages::playSwipeUp);
        PointArrow(kArrowUp);
    }
}

void HeroController::GuideJumpStep() {
    if (!GuideRuns() || Modules::stepGuide != 2) return;
    Modules::stepGuide = 3;
    ShowGuideText(AllLanguages::playSwipeDown);
    PointArrow(kArrowDown);
}

void HeroController::GuideDownStep() {
    if (!GuideRuns() || Modules::stepGuide != 3) return;
    Modules::stepGuide = 4;
    ShowGuideText(AllLanguages::playUseHoverboard);
    if (engine::Object* arrow = GuideChild("ArrowGuide")) arrow->SetActive(false);
}

// Tells UseSkis whether the board may start. Outside the tutorial it may; at lesson 2 it may not.
// At lesson 4 the count goes to 5 and the answer is true either way: the tutorial has just ended,
// or it goes on at lesson 5.
bool HeroController::GuideSkisStep() {
    if (!GuideRuns()) return true;
    if (Modules::stepGuide == 4) {
        Modules::stepGuide = 5;
        // With a head start owned the last lesson is its button, which ends the tutorial itself.
        bool ownsHeadStart = Modules::totalHeadStart >= 1;
        ShowGuideText(ownsHeadStart ? AllLanguages::playUseHoverbike : AllLanguages::playBeginMove);
        ShowIconItemBuy(ownsHeadStart);
        if (ownsHeadStart) {
            Modules::SetAllowHoverbike(true);
        } else {
            // From here on stumbles count and CheckCeintBlock works again, as both stand aside
            // while the tutorial runs.
            Modules::gameGuide = "NO";
            Modules::SaveGameGuide();
            Invoke("RemoveGuide", kRemoveGuideAfter);
        }
    }
    return !GuideRuns() || Modules::stepGuide == 5;
}

// Started by name through Invoke in GuideSkisStep, so a new name has to be changed in that string
// too.
void HeroController::RemoveGuide() {
    if (Modules::panelGameGuide) Modules::panelGameGuide->SetActive(false);
    if (auto* page = world().FindComponent<PageMainGame>()) page->ShowMissionsChallenge();
}

}  // namespace trombel
