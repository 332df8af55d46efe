// The pursuer during a run: it records the runner in fixed ticks and replays it in frame ticks, moves
// between its near and far places, and reacts to the end of a run.
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/pursuit/enemy_controller.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
// How quickly the pursuer closes on its lateral target, per second.
constexpr float kFollowRate = 20;
}  // namespace

bool EnemyController::Paused() const {
    StatusGame s = Modules::statusGame;
    return world().time().timeScale == 0 || s == StatusGame::menu || s == StatusGame::start ||
           s == StatusGame::pause;
}

void EnemyController::FixedUpdate() {
    if (Paused() || !Modules::mainCharacter) return;
    HeroController* hero = Hero();
    stepHero.push_back(Modules::mainCharacter->transform().Position());
    aniHero.push_back(hero ? hero->GetStatusHero() : StatusHero::run);
    if (static_cast<int>(stepHero.size()) < timeDelayFollow) return;
    engine::Vec3 p = stepHero.front();
    engine::Vec3 target{p.x - detalPoint.x, p.y - detalPoint.y, 0};
    // A crashed runner stops where it was; the pursuer heads into that lane to catch it.
    if (Modules::statusGame == StatusGame::over && hero) target.x = hero->GetOldPoint().x;
    pointNewEnemy = {target.x, target.y, transform().Position().z};
    mesRunAniNow = aniHero.front();
    stepHero.pop_front();
    aniHero.pop_front();
}

void EnemyController::Update() {
    if (Paused()) return;
    ReactToGameOver();
    CheckDistanceChange();
    RunMoveNearFarFollow();
    FollowLateral();
    ShowNewMotion();
    ReturnRunBasic();
}

void EnemyController::ReactToGameOver() {
    if (overGame) return;
    if (Modules::statusGame != StatusGame::over && Modules::statusGame != StatusGame::stop) return;
    StatusHero crash = Hero() ? Hero()->GetStatusHero() : StatusHero::run;
    if (crash == StatusHero::fallC) CallAniNew(aniAttack, StatusHero::fallC, false, 1, 0, -1);
    else if (crash == StatusHero::fallB) CallAniNew(aniStan, StatusHero::fallB, false, 1, 0, -1);
    else if (crash == StatusHero::fallA) CallAniNew(aniStan, StatusHero::fallA, false, 1, 0, -1);
    overGame = true;
}

// Caught (0) starts no move: the runner puts the pursuer at the near place itself.
void EnemyController::CheckDistanceChange() {
    if (Modules::distanceEnemy == oldDistanceEnemy || Modules::distanceEnemy == 0) return;
    oldDistanceEnemy = Modules::distanceEnemy;
    MoveNearFarFollow();
}

void EnemyController::MoveNearFarFollow() {
    speedMove = static_cast<float>(speedMoveNearFar) * Modules::speedGame;
    if (Modules::distanceEnemy >= 2) {
        if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoFar, false);
        pointFinalMove = pointZFar;
        sightCheckMove = -1;
    } else {
        if (playAudio) Modules::PlayAudioClipFree(Modules::audioPoNear, false);
        pointFinalMove = pointZNear;
        sightCheckMove = 1;
        ShowMesh();
    }
    mesMoveNearFar = true;
}

void EnemyController::RunMoveNearFarFollow() {
    if (!mesMoveNearFar) return;
    engine::Vec3 p = transform().Position();
    engine::Vec3 next = engine::MoveTowards(p, {p.x, p.y, pointFinalMove}, speedMove * world().time().deltaTime);
    transform().SetPosition(next);
    if ((pointFinalMove - next.z) * static_cast<float>(sightCheckMove) > 0) return;
    mesMoveNearFar = false;
    if (sightCheckMove < 0) HideMesh();
}

void EnemyController::FollowLateral() {
    engine::Vec3 p = transform().Position();
    float t = world().time().deltaTime * kFollowRate;
    transform().SetPosition({engine::Lerp(p.x, pointNewEnemy.x, t), engine::Lerp(p.y, pointNewEnemy.y, t), p.z});
}

void EnemyController::ShowNewMotion() {
    if (mesRunAniNow == mesRunAniOld || Modules::statusGame != StatusGame::play) return;
    PlayAnimation();
    mesRunAniOld = mesRunAniNow;
}

// A jump or fall clip that has ended gives way to the motion replayed now; a fall holds its last pose.
void EnemyController::ReturnRunBasic() {
    if (Modules::statusGame == StatusGame::over || mesRunAniNow == StatusHero::fall) return;
    if (!aniEnemy || aniEnemy->IsPlaying()) return;
    PlayAnimation();
}

}  // namespace trombel
