// Lanes, lane changes and the queued gesture of the runner.
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr float kSideMoveSpeed = 0.75f;

// Heading out of an edge lane: refused in the tutorial, on the bonus road and in every flight; otherwise
// the track's side stops the move and bounces the runner back.
bool EdgeMoveRefused() {
    return Modules::gameGuide == "YES" || Modules::useBonus || Modules::useJumper || Modules::useRocket ||
           Modules::useCable;
}
}  // namespace

// Starts a left move only during play and only once the previous lane change and any bounce back
// are both done. A swipe that comes earlier is stored in addMoreMove as 1 when checkMoreMove is
// set, and dropped otherwise; AutoControlLast replays it after the move lands.
void HeroController::MoveLeft(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!doneBackHero || !doneMoveLeftRight) {
        if (checkMoreMove) addMoreMove = 1;
        return;
    }
    // Lanes run -1, 0, 1, so a value below 0 means the runner is already in the left edge lane.
    if (numberLaneOld < 0 && EdgeMoveRefused()) return;
    GuideMoveStep(true);
    Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
    MoveHero(true);
    SideAnimation(true);
}

// Mirror of MoveLeft: the queued code is 2 and the edge lane is 1.
void HeroController::MoveRight(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!doneBackHero || !doneMoveLeftRight) {
        if (checkMoreMove) addMoreMove = 2;
        return;
    }
    if (numberLaneOld >= 1 && EdgeMoveRefused()) return;
    GuideMoveStep(false);
    Modules::PlayAudioClipFree(Modules::audioSwipeMove, false);
    MoveHero(false);
    SideAnimation(false);
}

void HeroController::SideAnimation(bool left) {
    bool flying = Modules::useJumper || Modules::useRocket || Modules::useCable;
    // A runner in a plain jump or fall changes lane without a side clip; a flight still plays one
    // even though its jump is not done.
    if ((!doneJumpHero && !flying) || checkFalling) return;
    auto play = [&](const Clip& l, TypeAniRun kl, const Clip& r, TypeAniRun kr) {
        if (left) CallAniNew(l, kl, false, kSideMoveSpeed, 0, -1);
        else CallAniNew(r, kr, false, kSideMoveSpeed, 0, -1);
    };
    auto playList = [&](const ClipList& l, TypeAniRun kl, const ClipList& r, TypeAniRun kr) {
        if (left) CallAniNew(l, kl, false, kSideMoveSpeed, 0, -1);
        else CallAniNew(r, kr, false, kSideMoveSpeed, 0, -1);
    };
    using K = TypeAniRun;
    switch (typeAniRun) {
        case K::runNormal: play(aniLeftNormal, K::moveNormalLeft, aniRightNormal, K::moveNormalRight); break;
        case K::runMagnet: play(aniLeftMagnet, K::moveMagnetLeft, aniRightMagnet, K::moveMagnetRight); break;
        case K::runSkis: play(aniLeftSkis, K::moveSkisLeft, aniRightSkis, K::moveSkisRight); break;
        case K::runSkisMagnet:
            play(aniLeftSkisMagnet, K::moveSkisMagnetLeft, aniRightSkisMagnet, K::moveSkisMagnetRight);
            break;
        case K::runRocket: play(aniLeftRocket, K::moveRocketLeft, aniRightRocket, K::moveRocketRight); break;
        case K::runRocketMagnet:
            play(aniLeftRocketMagnet, K::moveRocketMagnetLeft, aniRightRocketMagnet, K::moveRocketMagnetRight);
            break;
        case K::runCable: playList(aniLeftCable, K::moveCableLeft, aniRightCable, K::moveCableRight); break;
        case K::runCableMagnet:
            playList(aniLeftCableMagnet, K::moveCableMagnetLeft, aniRightCableMagnet, K::moveCableMagnetRight);
            break;
        default: break;
    }
}

void HeroController::MoveHero(bool moveLeft) {
    // While handleJumpSkisWall is set, 1 bars a move to the left and 2 a move to the right, so
    // only the move away from that side goes on.
    if (handleJumpSkisWall != 0) {
        numberLaneNew = numberLaneOld;
        bool towardsWall = (handleJumpSkisWall == 1 && moveLeft) || (handleJumpSkisWall == 2 && !moveLeft);
        if (towardsWall) return;
    }
    ResetDown(false, false);
    speedMove = numSpeedAct * speedMoveLeftRight;
    ResetCameraFollow();
    oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, transform().Position().y, 0};
    doneMoveLeftRight = false;
    numberLaneNew = numberLaneOld + (moveLeft ? -1 : 1);
    // The sign of travel, -1 for left and 1 for right, which RunMoveHero needs for its arrival
    // test.
    sightCheckMove = numberLaneNew < numberLaneOld ? -1 : 1;
    stopMoveLeftRight = false;
    mesStartMove = true;
    addMoreMove = 0;
}

void HeroController::RunMoveHero() {
    if (Modules::statusGame == StatusGame::flyScene || Modules::statusGame == StatusGame::bonusEffect)
        mesStartMove = false;
    if (stopMoveLeftRight || !mesStartMove) return;
    engine::Vec3 p = transform().Position();
    // The target keeps the current height, so a lane change can run together with a jump, whose
    // own step in RunJumpHero keeps x in turn.
    engine::Vec3 target{static_cast<float>(numberLaneNew) * moveLeftRight, p.y, 0};
    engine::Vec3 next = engine::MoveTowards(p, target, speedMove * world().time().deltaTime);
    transform().SetPosition(next);
    // The sign makes one test serve both directions and catch an overshoot. With moveLeftRight at
    // 2, a move to lane -1 aims at x -2: at -1.5 the product is 0.5 and the move goes on, at -2 it
    // is 0 and the move ends.
    if ((target.x - next.x) * static_cast<float>(sightCheckMove) <= 0) SetDoneMoveLeftRight();
}

// Lands the runner exactly on the lane's x. The order matters: doneMoveLeftRight and numberLaneOld
// must be updated before AutoControlLast, or the replayed swipe would only queue itself again or
// be judged from the lane just left.
void HeroController::SetDoneMoveLeftRight() {
    handleJumpSkisWall = 0;
    RemoveSpeedSlow();
    mesStartMove = false;
    doneMoveLeftRight = true;
    engine::Vec3 p = transform().Position();
    transform().SetPosition({static_cast<float>(numberLaneNew) * moveLeftRight, p.y, p.z});
    numberLaneOld = numberLaneNew;
    oldPointBefore = transform().Position();
    SetFallingAfterAction(true, true);
    AutoControlLast();
}

void HeroController::AutoControlLast() {
    if (Modules::statusGame != StatusGame::play) return;
    // Codes 1 to 4 stand for left, right, up and down. A queued side move that would leave an edge
    // lane is dropped here, whereas a direct swipe may still run into the side. Passing true lets
    // a gesture that is still blocked be queued again.
    switch (addMoreMove) {
        case 1:
            if (numberLaneOld != -1) MoveLeft(true);
            break;
        case 2:
            if (numberLaneOld != 1) MoveRight(true);
            break;
        case 3: MoveUp(true); break;
        case 4: MoveDown(true); break;
        default: break;
    }
}

}  // namespace trombel
