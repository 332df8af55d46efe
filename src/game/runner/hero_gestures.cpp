// The jump, roll and hoverboard gestures: whether each may start, is queued or is refused, and what its
// start tells the tutorial and plays.
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {

void HeroController::MoveUp(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!doneBackHero || !doneJumpHero || !CheckAniAllowJump()) {
        if (checkMoreMove) addMoreMove = 3;
        return;
    }
    GuideJumpStep();
    Modules::PlayAudioClipFree(Modules::audioSwipeUp, false);
    JumpHero();
}

void HeroController::MoveDown(bool checkMoreMove) {
    if (Modules::statusGame != StatusGame::play) return;
    if (!doneBackHero || isDown || !CheckAniAllowDown()) {
        if (checkMoreMove) addMoreMove = 4;
        return;
    }
    GuideDownStep();
    Modules::PlayAudioClipFree(Modules::audioSwipeDown, false);
    // The roll itself (its clip, the halved collider) comes with rolling; a started roll uses up the queue.
    addMoreMove = 0;
}

void HeroController::UseSkis() {
    if (Modules::statusGame != StatusGame::play || Modules::useBonus) return;
    if (!CheckAniAllowSkis() || Modules::totalSkis < 1) return;
    if (!GuideSkisStep()) return;
    Modules::PlayAudioClipFree(Modules::audioUpSkis, false);
    RideSkis();
}

}  // namespace trombel
