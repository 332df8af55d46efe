#pragma once
// The guard who chases the runner. Nobody steers it: it records the runner's positions and motions every
// fixed tick and replays them a few ticks late, so it changes lanes and jumps just after the runner did.
// Modules::distanceEnemy says how close it is (1 near and shown, 2 far and hidden, 0 caught). Set-up,
// clips and the model live in enemy_controller.cpp; the recording and the moves in enemy_follow.cpp.
#include <deque>

#include "engine/anim/animation.h"
#include "engine/core/math.h"
#include "engine/core/reflect.h"
#include "game/core/enums.h"

namespace trombel {

class HeroController;

class EnemyController : public engine::Component {
    ENGINE_COMPONENT(EnemyController)
public:
    engine::Ref<engine::Animation> aniEnemy;
    // Run, jump, fall, stunned, catching, and the idle before a run.
    engine::ClipHandle aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;
    // How many fixed ticks the replay trails the runner.
    int timeDelayFollow = 10;
    bool playAudio = true;
    // Units per second per unit of Modules::speedGame, between the near and the far place.
    int speedMoveNearFar = 15;
    // The far place lies further back (smaller z) than the near one.
    float pointZNear = 0, pointZFar = 0;
    float pointX = 0;

    template <class V>
    void Fields(V& v) {
        v("aniEnemy", aniEnemy);
        v("aniRun", aniRun);
        v("aniJump", aniJump);
        v("aniFall", aniFall);
        v("aniStan", aniStan);
        v("aniAttack", aniAttack);
        v("aniIdleStart", aniIdleStart);
        v("numEditSpeed", numEditSpeed);
        v("timeDelayFollow", timeDelayFollow);
        v("playAudio", playAudio);
        v("speedMoveNearFar", speedMoveNearFar);
        v("pointZNear", pointZNear);
        v("pointZFar", pointZFar);
        v("pointX", pointX);
        // Run-time state, listed so that tests and the automation mode can read it.
        v("mesRunAniNow", mesRunAniNow);
        v("mesRunAniOld", mesRunAniOld);
        v("detalPoint", detalPoint);
        v("oldDistanceEnemy", oldDistanceEnemy);
        v("mesMoveNearFar", mesMoveNearFar);
        v("overGame", overGame);
        v("pointNewEnemy", pointNewEnemy);
        v("speedMove", speedMove);
        v("pointFinalMove", pointFinalMove);
        v("sightCheckMove", sightCheckMove);
    }

    // Plays a clip for the menu and the start of a run; its length at that speed, 0 when nothing played.
    float CallAniMenu(const engine::ClipHandle& clip, float speedAni);
    // Prepares a run: recordings emptied, placed for the current distance; firstStart leaves the clip alone.
    void ReStart(bool firstStart);
    // Jumps to the place that matches the distance; newPointX puts it back in its start lane too.
    void SetNearFarPoint(bool newPointX);
    // Shows the model, except during a bonus road.
    void ShowMesh();
    void HideMesh();

protected:
    void Awake() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void CallAniNew(const engine::ClipHandle& clip, StatusHero kind, bool loop, float speedMore, float speedAdd,
                    float maxSpeed);
    void PlayAnimation();
    bool Paused() const;
    HeroController* Hero() const;
    void ReactToGameOver();
    void CheckDistanceChange();
    void MoveNearFarFollow();
    void RunMoveNearFarFollow();
    void FollowLateral();
    void ShowNewMotion();
    void ReturnRunBasic();

    StatusHero mesRunAniNow = StatusHero::run;
    StatusHero mesRunAniOld = StatusHero::run;
    // The runner's position minus the pursuer's at the last restart: the replay keeps this offset.
    engine::Vec3 detalPoint;
    std::deque<engine::Vec3> stepHero;
    std::deque<StatusHero> aniHero;
    int oldDistanceEnemy = 1;
    bool mesMoveNearFar = false;
    bool overGame = false;
    engine::Ref<HeroController> myHero;
    engine::Vec3 pointNewEnemy;
    float speedMove = 1;
    float pointFinalMove = 1;
    // +1 heading forward to near, -1 falling back to far.
    int sightCheckMove = 1;
};

}  // namespace trombel
