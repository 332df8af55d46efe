#pragma once
// The pursuer who chases the runner. For now it stands and plays its menu and run clips; the replay of the
// runner's path and the near and far distances come with its own change.
#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "game/core/enums.h"

namespace trombel {

class EnemyController : public engine::Component {
    ENGINE_COMPONENT(EnemyController)
public:
    engine::Ref<engine::Animation> aniEnemy;
    engine::ClipHandle aniRun, aniJump, aniFall, aniStan, aniAttack, aniIdleStart;
    float numEditSpeed = 0.75f;
    int timeDelayFollow = 10;
    bool playAudio = true;
    int speedMoveNearFar = 15;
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
        v("mesRunAniNow", mesRunAniNow);
    }

    // Plays a clip for the menu and the start of a run; its length at that speed, 0 when nothing played.
    float CallAniMenu(const engine::ClipHandle& clip, float speedAni);
    void ReStart(bool firstStart);
    // Jumps to the place that matches the pursuer's distance behind the runner.
    void SetNearFarPoint(bool newPointX);
    void ShowMesh();
    void HideMesh();

protected:
    void Start() override;

private:
    void CallAniNew(const engine::ClipHandle& clip, StatusHero kind, bool loop, float speedMore, float speedAdd,
                    float maxSpeed);

    StatusHero mesRunAniNow = StatusHero::run;
};

}  // namespace trombel
