// The jump, roll and hoverboard gestures: whether each may start, is queued or is refused, and what its
// start tells the tutorial and plays.
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr float kJumpClipSpeed = 1.75f, kJumpLoopSpeed = 2.0f;
constexpr float kRollKick = 20;
}  // namespace

// A jump starts only when the last one is done, no move back is running and the current animation
// allows it. Otherwise, with checkMoreMove, it is remembered in addMoreMove as 3, where a roll is
// 4. There is one slot, so the later gesture replaces the earlier.
void HeroController::MoveUp(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove) addMoreMove = 3;
        return;
    }
    GuideJumpStep();
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
    JumpHero();
    PlayJumpClip();
    statusHero = StatusHero::jump;
}

void HeroController::PlayJumpClip() {
    using K = TypeAniRun;
    const bool power = Modules::usePower;
    // Picks plain or boosted clip and its speed. With usePower, runNormal loops aniJumpPower at
    // 2.0, while runSkis plays aniJumpSkisPower once at 1.75. Plain jumps play once at 1.75.
    auto play = [&](const ClipList& plain, K plainKind, const ClipList& boosted, K boostedKind, bool boostedLoops) {
        if (power) CallAniNew(boosted, boostedKind, boostedLoops, boostedLoops ? kJumpLoopSpeed : kJumpClipSpeed, 0, -1);
        else CallAniNew(plain, plainKind, false, kJumpClipSpeed, 0, -1);
    };
    switch (typeAniRun) {
        case K::runNormal: play(aniJumpNormal, K::jumpNormal, aniJumpPower, K::jumpPower, true); break;
        case K::runMagnet: play(aniJumpMagnet, K::jumpMagnet, aniJumpMagnetPower, K::jumpMagnetPower, true); break;
        case K::runSkis: play(aniJumpSkis, K::jumpSkis, aniJumpSkisPower, K::jumpSkisPower, false); break;
        case K::runSkisMagnet:
            play(aniJumpSkisMagnet, K::jumpSkisMagnet, aniJumpSkisMagnetPower, K::jumpSkisMagnetPower, false);
            break;
        default: break;
    }
}

// Unlike MoveUp this does not ask for doneJumpHero, so a roll can cut a jump short. A roll already
// running blocks a new one.
void HeroController::MoveDown(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!doneBackHero || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove) addMoreMove = 4;
        return;
    }
    GuideDownStep();
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
    // In the air a roll slams the runner down.
    SetRigibodyNormal();
    AddForceHero(kRollKick);
    PlayRollClip();
    // The collider stays at half height until ResetDown restores it. ResetDown does nothing while
    // isDown is false, so these two lines belong together.
    HalveCollider(true);
    isDown = true;
    mesStartJump = false;
    doneJumpHero = true;
    addMoreMove = 0;
    if (handleJumpSkisWall == 0) return;
    GetCollWhenBack();
    // This was true at the top of the method and is read again because GetCollWhenBack may have
    // changed it; a move back already running is not started twice.
    if (!doneBackHero) return;
    BackHero(1);
    doneMoveLeftRight = stopMoveLeftRight = true;
}

void HeroController::PlayRollClip() {
    using K = TypeAniRun;
    switch (typeAniRun) {
        case K::runNormal: CallAniNew(aniDownNormal, K::downNormal, false, 1, 0, -1); break;
        case K::runMagnet: CallAniNew(aniDownMagnet, K::downMagnet, false, 1, 0, -1); break;
        case K::runSkis: CallAniNew(aniDownSkis, K::downSkis, false, 1, 0, -1); break;
        case K::runSkisMagnet: CallAniNew(aniDownSkisMagnet, K::downSkisMagnet, false, 1, 0, -1); break;
        default: break;
    }
}

void HeroController::UseSkis() {
    if (Modules::statusGame != StatusGame::play || Modules::useBonus) return;
    if (!CheckAniAllowSkis() || Modules::totalSkis < 1) return;
    // Early in the tutorial this is false and the gesture is refused before a board is taken from
    // the stock, which RideSkis does.
    if (!GuideSkisStep()) return;
    Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
    RideSkis();
}

}  // namespace trombel
