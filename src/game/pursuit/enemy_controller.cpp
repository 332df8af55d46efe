#include "game/pursuit/enemy_controller.h"

#include "engine/core/object.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(EnemyController)

void EnemyController::Start() {
    CallAniNew(aniIdleStart, StatusHero::idle, true, 1, 0, -1);
}

void EnemyController::CallAniNew(const engine::ClipHandle& clip, StatusHero kind, bool loop, float speedMore,
                                 float speedAdd, float maxSpeed) {
    if (!aniEnemy || !clip) return;
    engine::AnimationState* state = aniEnemy->State(clip);
    if (!state) return;
    mesRunAniNow = kind;
    float speed = numEditSpeed * speedMore + speedAdd;
    if (maxSpeed != -1 && speed > maxSpeed) speed = maxSpeed;
    state->speed = speed;
    state->time = 0;
    state->wrapMode = loop ? engine::WrapMode::loop : engine::WrapMode::once;
    aniEnemy->Play(state->name);
}

float EnemyController::CallAniMenu(const engine::ClipHandle& clip, float speedAni) {
    if (!aniEnemy || !clip) return 0;
    engine::AnimationState* state = aniEnemy->State(clip);
    if (!state) return 0;
    state->speed = speedAni;
    state->time = 0;
    state->wrapMode = engine::WrapMode::loop;
    aniEnemy->Play(state->name);
    return speedAni != 0 ? state->length() / speedAni : 0;
}

void EnemyController::ReStart(bool firstStart) {
    SetNearFarPoint(true);
    if (firstStart) return;
    CallAniNew(aniRun, StatusHero::run, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
}

void EnemyController::SetNearFarPoint(bool newPointX) {
    engine::Vec3 p = transform().Position();
    float heroY = Modules::mainCharacter ? Modules::mainCharacter->transform().Position().y : p.y;
    bool near = Modules::distanceEnemy < 2;
    transform().SetPosition({newPointX ? pointX : p.x, heroY, near ? pointZNear : pointZFar});
    if (near) ShowMesh();
    else HideMesh();
}

void EnemyController::ShowMesh() {
    if (Modules::useBonus) return;
    for (engine::Object* child : object().Children()) child->SetActive(true);
}

void EnemyController::HideMesh() {
    for (engine::Object* child : object().Children()) child->SetActive(false);
}

}  // namespace trombel
