/*
 * Drives the main camera by polling first and damping afterwards. CallStart restores the menu pose
 * and clears the motion state, and CheckDoneAnimation re-invokes itself until the animator is in
 * the run state. It then takes the runner from Modules, switches the animator off and sets
 * mesStartFollow, which lets Update move the camera toward FollowTarget. SetPointAngle suspends
 * that by clearing allowFollow until its delayed StartAllowFollow. Update carries two damping
 * velocities from frame to frame, so both are zeroed for a new run.
 */
#include "game/runner/camera_controller.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr float kPollAnimation = 0.1f;
constexpr const char* kRunState = "CameraMenuRun";

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }

engine::Vec3 SmoothDampEuler(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float time,
                             float dt) {
    return {engine::SmoothDampAngle(current.x, target.x, velocity.x, time, dt),
            engine::SmoothDampAngle(current.y, target.y, velocity.y, time, dt),
            engine::SmoothDampAngle(current.z, target.z, velocity.z, time, dt)};
}
}  // namespace

ENGINE_REGISTER_COMPONENT(CameraController)

void CameraController::Methods(engine::MethodTable<CameraController>& m) {
    m("CallStart", &CameraController::CallStart);
    m("CheckDoneAnimation", &CameraController::CheckDoneAnimation);
    m("ResetTimeFollow", &CameraController::ResetTimeFollow);
    m("ResetDeltaPoint", &CameraController::ResetDeltaPoint);
    m("ResetPointAngle", &CameraController::ResetPointAngle);
    m("StartAllowFollow", &CameraController::StartAllowFollow);
}

CameraController* CameraController::OnMainCamera() {
    engine::World* world = engine::World::Current();
    engine::Camera* camera = world ? engine::Camera::Main(*world) : nullptr;
    return camera ? camera->object().GetComponent<CameraController>() : nullptr;
}

engine::Animator* CameraController::CameraAnimator() const { return object().GetComponent<engine::Animator>(); }

void CameraController::Awake() {
    allowFollow = true;
    // Keeps the authored damping time before gameplay changes it; CallStart and ResetTimeFollow go
    // back to this value.
    originTimeFollow = timeFollow;
}

void CameraController::OnEnable() {
    CancelInvoke();
    Invoke("CheckDoneAnimation", kPollAnimation);
}

void CameraController::OnDisable() { CancelInvoke(); }

void CameraController::CallStart() {
    // Besides an earlier poll, this drops a StartAllowFollow still pending from SetPointAngle, so
    // neither reaches into the new run.
    CancelInvoke();
    deltaPoint = deltaAngle = {};
    allowFollow = true;
    mesStartFollow = false;
    velocityPoint = velocityRotate = {};
    ResetPointAngle();
    timeFollow = originTimeFollow;
    Invoke("CheckDoneAnimation", kPollAnimation);
}

void CameraController::CheckDoneAnimation() {
    engine::Animator* animator = CameraAnimator();
    if (!animator || !animator->IsInState(kRunState)) {
        Invoke("CheckDoneAnimation", kPollAnimation);
        return;
    }
    objectFollow = Modules::mainCharacter;
    // Were the animator left on, it would go on posing the camera against the follow motion in
    // Update.
    animator->SetEnabled(false);
    // deltaPoint can be shifted during the run by UpdateDeltaPoint; originDeltaPoint stays as it
    // is here, so ResetDeltaPoint can undo the shifts.
    deltaPoint = originDeltaPoint = originPoint;
    deltaAngle = originAngle;
    mesStartFollow = true;
}

void CameraController::ResetPointAngle() {
    transform().SetPosition(originPoint);
    transform().SetEulerAngles(originAngle);
}

void CameraController::SetPointAngle(engine::Vec3 newPoint, engine::Vec3 newAngle, float timeStay,
                                     float newTimeFollow) {
    timeFollow = newTimeFollow;
    allowFollow = false;
    transform().SetPosition(newPoint);
    transform().SetEulerAngles(newAngle);
    Invoke("StartAllowFollow", timeStay);
}

bool CameraController::CorrectsHeight() const {
    if (Flying() || Modules::statusGame == StatusGame::flyScene || Modules::allowUseHoverbike) return false;
    auto* hero = objectFollow ? objectFollow->GetComponent<HeroController>() : nullptr;
    return !(hero && hero->hideMeshBonus);
}

// Under a roof the camera rises only part of the runner's climb, so it stays below the ceiling.
float CameraController::HeightCorrection(float runnerY) const {
    // With the default values a runner at 4 is 5 above the base of -1, which gives 5 / 2.5 = 2, so
    // the camera's target rises only 3 of those 5. Below -1 the base is -20.7 instead. From 15
    // above the base on there is no correction. numConver must not be 0.
    float base = runnerY < heightBasic ? heightUnder : heightBasic;
    if (runnerY >= base + heightMaxAllow) return 0;
    return (runnerY - base) / numConver;
}

engine::Vec3 CameraController::FollowTarget() const {
    // Without a runner the target is the camera's own position, so a caller gets a point that asks
    // for no movement.
    if (!objectFollow) return transform().Position();
    engine::Vec3 runner = objectFollow->transform().Position();
    engine::Vec3 offset = deltaPoint;
    if (CorrectsHeight()) offset.y -= HeightCorrection(runner.y);
    return runner + offset;
}

void CameraController::Update() {
    if (!mesStartFollow || !objectFollow || !allowFollow) return;
    const float dt = world().time().deltaTime;
    transform().SetPosition(engine::SmoothDamp(transform().Position(), FollowTarget(), velocityPoint, timeFollow, dt));
    engine::Vec3 angle = objectFollow->transform().EulerAngles() + deltaAngle;
    transform().SetEulerAngles(SmoothDampEuler(transform().EulerAngles(), angle, velocityRotate, timeFollow, dt));
}

}  // namespace trombel
