/*
 * Places the pursuer for a run, shows or hides it and plays its clips. ReStart clears the
 * recordings, moves it through SetNearFarPoint and stores its offset to the runner. CallAniNew and
 * PlayAnimation share mesRunAniNow: the first records the motion it starts, the second picks the
 * clip for the motion recorded there.
 */
#include "game/pursuit/enemy_controller.h"

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(EnemyController)

void EnemyController::Awake() { CallAniNew(aniIdleStart, StatusHero::idle, true, 1, 0, -1); }

void EnemyController::CallAniNew(const engine::ClipHandle& clip, StatusHero kind, bool loop, float speedMore,
                                 float speedAdd, float maxSpeed) {
    if (!aniEnemy || !clip) return;
    engine::AnimationState* state = aniEnemy->State(clip);
    if (!state) return;
    // Set only once the clip is found, so a missing clip leaves the recorded motion as it was.
    mesRunAniNow = kind;
    float speed = numEditSpeed * speedMore + speedAdd;
    if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
    state->speed = speed;
    state->time = 0;
    state->wrapMode = loop ? engine::WrapMode::loop : engine::WrapMode::once;
    aniEnemy->Play(state->name);
}

// Lane moves and rolls have no clip of their own: the run goes on through them.
void EnemyController::PlayAnimation() {
    switch (mesRunAniNow) {
        case StatusHero::run:
            CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
            break;
        case StatusHero::jump: CallAniNew(aniJump, StatusHero::jump, false, 1, 0, -1); break;
        case StatusHero::fall: CallAniNew(aniFall, StatusHero::fall, false, 1, 0, -1); break;
        default: break;
    }
}

float EnemyController::CallAniMenu(const engine::ClipHandle& clip, float speedAni) {
    if (!aniEnemy || !clip) return 0;
    engine::AnimationState* state = aniEnemy->State(clip);
    if (!state) return 0;
    state->speed = speedAni;
    state->time = 0;
    state->wrapMode = engine::WrapMode::loop;
    aniEnemy->Play(state->name);
    // A 2-second clip at speed 0.5 lasts 4 seconds; speed 0 returns 0 instead of dividing by it.
    return speedAni != 0 ? state->length() / speedAni : 0;
}

void EnemyController::ReStart(bool firstStart) {
    overGame = false;
    stepHero.clear();
    aniHero.clear();
    SetNearFarPoint(true);
    myHero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
    engine::Vec3 hero = Modules::mainCharacter ? Modules::mainCharacter->transform().Position() : engine::Vec3{};
    // Measured after SetNearFarPoint has moved the pursuer; taken earlier, the offset would belong
    // to its old place.
    detalPoint = hero - transform().Position();
    if (firstStart) return;
    CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
    engine::Vec3 p = transform().Position();
    float heroY = Modules::mainCharacter ? Modules::mainCharacter->transform().Position().y : p.y;
    // Distances 0 and 1 count as near, 2 as far.
    bool near = Modules::distanceEnemy < 2;
    pointNewEnemy = {newPointX ? pointX : p.x, heroY, near ? pointZNear : pointZFar};
    transform().SetPosition(pointNewEnemy);
    if (near) ShowMesh();
    else HideMesh();
}

// The children, not the object: hidden, the pursuer keeps recording and moving.
void EnemyController::ShowMesh() {
    // Leaves the children as they are during a bonus, so a model already hidden stays hidden.
    if (Modules::useBonus) return;
    for (engine::Object* child : object().Children()) child->SetActive(true);
}

void EnemyController::HideMesh() {
    for (engine::Object* child : object().Children()) child->SetActive(false);
}

HeroController* EnemyController::Hero() const { return myHero.get(); }

}  // namespace trombel
