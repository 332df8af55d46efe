// The page's gesture recogniser: swipes and double taps on the play area become the runner's moves. The
// desktop's arrow keys, W/A/S/D and Space arrive as finished gestures and take the same way.
#include <cmath>

#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
// A second press this close (in reference pixels) and this soon is a double tap.
constexpr float kDoubleTapDistance = 10;
constexpr float kDoubleTapMemory = 0.25f;
constexpr engine::Vec2 kNoTap{-1000, -1000};

const char* DirectionOf(engine::KeyGesture g) {
    switch (g) {
        case engine::KeyGesture::swipeLeft: return "left";
        case engine::KeyGesture::swipeRight: return "right";
        case engine::KeyGesture::swipeUp: return "up";
        case engine::KeyGesture::swipeDown: return "down";
        default: return nullptr;
    }
}
}  // namespace

// A tap is a touch that ends without swiping: a press near a pending tap becomes a double tap when it is
// lifted unswiped, and a touch that swipes is no tap at all, so quick swipes never ride a board.
void PageMainGame::InputButtonDown() {
    engine::Vec2 touch = world().input().pointer.position;
    float scale = static_cast<float>(world().screen().width) / Modules::KTCScenes.x;
    secondTap = (oldTap - touch).Length() <= scale * kDoubleTapDistance;
    if (!secondTap) {
        oldTap = touch;
        Invoke("ResetDoubleTap", kDoubleTapMemory);
    }
    startPos = touch;
    firstSwipe = true;
}

void PageMainGame::InputButtonStay() {
    if (!firstSwipe) return;
    engine::Vec2 touch = world().input().pointer.position;
    const engine::Screen& screen = world().screen();
    float dx = std::fabs(touch.x - startPos.x), dy = std::fabs(touch.y - startPos.y);
    // An exact diagonal counts as vertical.
    if (dx > dy) {
        if (dx <= minSwipeDistX * static_cast<float>(screen.width) / Modules::KTCScenes.x) return;
        Swipe(touch.x > startPos.x ? "right" : "left");
    } else {
        if (dy <= minSwipeDistY * static_cast<float>(screen.height) / Modules::KTCScenes.y) return;
        Swipe(touch.y > startPos.y ? "up" : "down");
    }
    // One touch gives at most one gesture; the next needs a new press.
    firstSwipe = false;
    secondTap = false;
    oldTap = kNoTap;
}

void PageMainGame::InputButtonUp() {
    firstSwipe = false;
    oldSwipe.clear();
    if (!secondTap) return;
    secondTap = false;
    DoubleTap();
}

void PageMainGame::CancelTouch() {
    secondTap = false;
    InputButtonUp();
}

void PageMainGame::ResetDoubleTap() { oldTap = kNoTap; }

void PageMainGame::Swipe(const std::string& direction) {
    bool checkMoreMove = oldSwipe.empty();
    oldSwipe = direction;
    HeroController* hero = Hero();
    if (!hero) return;
    if (direction == "right") hero->MoveRight(checkMoreMove);
    else if (direction == "left") hero->MoveLeft(checkMoreMove);
    else if (direction == "up") hero->MoveUp(checkMoreMove);
    else if (direction == "down") hero->MoveDown(checkMoreMove);
}

void PageMainGame::DoubleTap() {
    if (HeroController* hero = Hero()) hero->UseSkis();
    oldTap = kNoTap;
}

// A key is a whole touch at once: pressed, swiped and lifted in the same frame. Only where the play
// area's touch area would hear a finger.
void PageMainGame::RunKeyGestures() {
    if (!containUIPlay || !containUIPlay->ActiveInHierarchy()) return;
    for (engine::KeyGesture g : world().input().gestures) {
        if (g == engine::KeyGesture::doubleTap) {
            DoubleTap();
            continue;
        }
        if (const char* direction = DirectionOf(g)) Swipe(direction);
        oldSwipe.clear();
    }
}

}  // namespace trombel
