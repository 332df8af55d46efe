// The rise of a jump and its variants, the hang at the top and the start of the fall. A jump is scripted,
// not thrown: the runner is lifted towards its top point with gravity off, then handed to physics with a
// downward kick.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/camera_controller.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
constexpr float kFallKick = 7;
// A sneaker jump needs this much room above its top, or it stays a plain jump.
constexpr float kPowerHeadroom = 3.6f;
constexpr float kEaseStep = 0.01f, kEaseEnd = 1.5f;
// The ease's step is per frame at this rate; it is scaled by frame time so the curve holds at any rate.
constexpr float kEaseFrameRate = 60;
constexpr float kLerpBonus = 0.02f, kLerpJumper = 0.03f, kLerpFlight = 0.02f;
constexpr float kPitchDownPerSecond = 70;

bool Flying() { return Modules::useJumper || Modules::useRocket || Modules::useCable; }
bool BonusLaunch(bool overBonusRoad) { return Modules::statusGame == StatusGame::bonusEffect && !overBonusRoad; }
}  // namespace

void HeroController::SetCameraFollow(float time) {
    if (CameraController* camera = CameraController::OnMainCamera()) camera->timeFollow = time;
}

void HeroController::ResetCameraFollow() {
    if (CameraController* camera = CameraController::OnMainCamera()) camera->ResetTimeFollow();
}

void HeroController::JumpHero() {
    RemoveForceHero(true);
    ResetDown(false, false);
    checkFalling = false;
    const float y = transform().Position().y;
    if (doneMoveLeftRight && doneJumpHero && doneBackHero)
        oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, y, 0};
    engine::Rigidbody* body = Body();
    if (body) body->isKinematic = false;
    countTimeFallNormal = 0;
    speedJump = numSpeedAct * speedJumpNormal;
    timeLerpJump = 1;
    maxHeightJump = y + jumpNormalHeight;
    ApplyJumpMode();
    doneJumpHero = false;
    if (body) {
        body->useGravity = false;
        body->interpolate = false;
    }
    timeBeginJump = 1;
    addMoreMove = 0;
    mesStartJump = true;
    SetCameraFollow(Flying() ? timeLerpJump * y : timeLerpJump);
}

void HeroController::ApplyJumpMode() {
    engine::Rigidbody* body = Body();
    auto climb = [&](float speed, float height, float lerp, const engine::AudioClipRef& audio) {
        speedJump = numSpeedAct * speed;
        if (body) body->isKinematic = true;
        timeLerpJump = lerp;
        maxHeightJump = height;
        if (audio) Modules::PlayAudioClipFree(audio, false);
    };
    if (BonusLaunch(overBonusRoad)) {
        climb(speedJumpBonus, jumpBonusHeight, kLerpBonus, {});
        Modules::startBonusRoad = false;
        if (engine::Object* panel = Modules::panelBGEffectBonus.get()) {
            panel->SetActive(true);
            if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        }
    } else if (Modules::useJumper) {
        climb(speedJumpJumper, jumpJumperHeight, kLerpJumper, Modules::audioTrapoline);
        countTimeFallJumper = 0;
    } else if (Modules::useRocket) {
        climb(speedJumpRocket, jumpRocketHeight, kLerpFlight, Modules::audioRocket);
    } else if (Modules::useCable) {
        climb(speedJumpCable, jumpCableHeight, kLerpFlight, Modules::audioCable);
    } else if (Modules::usePower) {
        const float y = transform().Position().y;
        std::optional<engine::RaycastHit> ceiling = CastPastSelf(RayPoint(), {0, 1, 0});
        if (!ceiling || ceiling->point.y > y + jumpPowerHeight + kPowerHeadroom) {
            speedJump = numSpeedAct * speedJumpPower;
            maxHeightJump = y + jumpPowerHeight;
        }
        countTimeFallPower = 0;
    }
}

void HeroController::RunJumpHero() {
    if (Modules::statusGame == StatusGame::flyScene) {
        mesStartJump = false;
        return;
    }
    if (!mesStartJump) return;
    const float dt = world().time().deltaTime;
    timeBeginJump = std::min(timeBeginJump + kEaseStep * dt * kEaseFrameRate, kEaseEnd);
    engine::Vec3 p = transform().Position();
    engine::Vec3 target{p.x, maxHeightJump, 0};
    engine::Vec3 next = engine::MoveTowards(p, target, speedJump / timeBeginJump * dt);
    transform().SetPosition(next);
    if (target.y - next.y <= 0) {
        SetFallJumpHero();
        return;
    }
    bool climbing = (Modules::useJumper && next.y < jumpJumperHeight) ||
                    (Modules::useRocket && next.y < jumpRocketHeight) || (Modules::useCable && next.y < jumpCableHeight);
    if (!climbing) return;
    SetCameraFollow(timeLerpJump * next.y);
    LowerCameraPitch();
}

void HeroController::LowerCameraPitch() {
    CameraController* camera = CameraController::OnMainCamera();
    if (!camera) return;
    engine::Vec3 angles = camera->transform().EulerAngles();
    angles.x = std::max(0.0f, angles.x - kPitchDownPerSecond * world().time().deltaTime);
    camera->transform().SetEulerAngles(angles);
}

void HeroController::SetFallJumpHero() {
    if (handleJumpSkisWall != 0) {
        handleJumpSkisWall = 0;
        GetCollWhenBack();
        if (doneBackHero) {
            BackHero(0.5f);
            doneMoveLeftRight = stopMoveLeftRight = true;
        }
        return;
    }
    RemoveSpeedSlow();
    // The launch holds at its top until the bonus road is ready, then hangs and falls onto it.
    if (BonusLaunch(overBonusRoad) && !RunBonusLaunchTop()) return;
    // A jetpack or head start holds its flight height for as long as its panel shows.
    if (FlightPanelShown()) return;
    if (HangAtTop()) return;
    mesStartJump = false;
    checkFalling = true;
    SetRigibodyNormal();
    oldPointBefore = {static_cast<float>(numberLaneOld) * moveLeftRight, transform().Position().y, 0};
    AddForceHero(kFallKick);
    if (Modules::useJumper) RemoveJumperItem(true);
    else if (Modules::useRocket) RemoveRocketItem(true);
    else if (Modules::useCable) RemoveCableItem(true);
    else return;
    ResetCameraFollow();
}

// True while the runner still hangs: the power-up's hang first, then the plain one every jump has.
bool HeroController::HangAtTop() {
    const float dt = world().time().deltaTime;
    auto hang = [dt](float& count, float limit) {
        if (count >= limit) return false;
        count += dt;
        return true;
    };
    if (Modules::useJumper) {
        if (hang(countTimeFallJumper, timeFallJumper)) return true;
    } else if (Modules::usePower) {
        if (hang(countTimeFallPower, timeFallPower)) return true;
    }
    return hang(countTimeFallNormal, timeFallNormal);
}

}  // namespace trombel
