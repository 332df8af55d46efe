#include "game/flow/run_feedback.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_image.h"

namespace trombel {
namespace {
constexpr float kRunStartSpeed = 0.78f;  // the world speed every run resets to
constexpr float kFieldOfViewRate = 2;    // how fast the view follows the speed, per second
constexpr float kShakeRate = 30;         // new shake offsets per second, roughly

bool Running() { return Modules::statusGame == StatusGame::play || Modules::statusGame == StatusGame::bonusEffect; }
}  // namespace

ENGINE_REGISTER_COMPONENT(RunFeedback)

float RunFeedback::SpeedShare() {
    float span = Modules::maxSpeedGame - kRunStartSpeed;
    if (span <= 0) return 0;
    return std::clamp((Modules::speedGame - kRunStartSpeed) / span, 0.0f, 1.0f);
}

void RunFeedback::Start() {
    camera_ = object().GetComponent<engine::Camera>();
    if (camera_) baseFieldOfView_ = camera_->fieldOfView;
    oldStatus_ = Modules::statusGame;
    oldCoins_ = Modules::coinPlayer;
    if (imageFlash) imageFlash->color.a = 0;
}

void RunFeedback::LateUpdate() {
    // Real time: the slow motion must not slow its own end, and a pause freezes nothing here but the run.
    const float dt = world().time().unscaledDeltaTime;
    WatchGame(dt);
    RunShake(dt);
    RunFlash(dt);
    RunSlow(dt);
    RunBump(dt);
    RunSpeed(dt);
}

void RunFeedback::WatchGame(float) {
    StatusGame now = Modules::statusGame;
    if (now == StatusGame::over && oldStatus_ == StatusGame::play) {
        shakeLeft_ = timeShake;
        Flash(alphaFlashCrash);
        slowLeft_ = timeSlow;
        world().time().timeScale = scaleSlow;
    } else if (now == StatusGame::play && oldStatus_ == StatusGame::over) {
        Flash(alphaFlashReborn);
    }
    oldStatus_ = now;
    if (Modules::coinPlayer > oldCoins_) bumpLeft_ = timeBump;
    oldCoins_ = Modules::coinPlayer;
}

// A shake that fades out: the camera's own follow keeps running underneath, so the offset of the last
// frame is taken back before the next one is put on.
void RunFeedback::RunShake(float dt) {
    if (shakeLeft_ <= 0 && shakeOffset_ == engine::Vec3{}) return;
    engine::Vec3 next;
    if (shakeLeft_ > 0) {
        shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
        float size = sizeShake * shakeLeft_ / std::max(timeShake, 1e-3f);
        float phase = static_cast<float>(world().time().unscaledTime) * kShakeRate;
        next = {size * std::sin(phase * 1.7f + static_cast<float>(shakeSeed_)), size * std::sin(phase * 2.3f), 0};
    }
    transform().SetPosition(transform().Position() - shakeOffset_ + next);
    shakeOffset_ = next;
}

void RunFeedback::Flash(float alpha) {
    if (!imageFlash) return;
    flashLeft_ = timeFlash;
    flashAlpha_ = alpha;
    imageFlash->object().SetActive(true);
    ++shakeSeed_;
}

void RunFeedback::RunFlash(float dt) {
    if (!imageFlash || flashLeft_ <= 0) return;
    flashLeft_ = std::max(0.0f, flashLeft_ - dt);
    imageFlash->color.a = flashAlpha_ * flashLeft_ / std::max(timeFlash, 1e-3f);
    if (flashLeft_ <= 0) imageFlash->object().SetActive(false);
}

void RunFeedback::RunSlow(float dt) {
    if (slowLeft_ <= 0) return;
    slowLeft_ -= dt;
    engine::Time& time = world().time();
    // A pause (time scale 0) or anything else that set the scale meanwhile keeps its own.
    if (time.timeScale != scaleSlow) {
        slowLeft_ = 0;
        return;
    }
    if (slowLeft_ <= 0) time.timeScale = 1;
}

void RunFeedback::RunBump(float dt) {
    if (!objectBumpCoin || (bumpLeft_ <= 0 && bumpScale_ == engine::Vec3{1, 1, 1})) return;
    bumpLeft_ = std::max(0.0f, bumpLeft_ - dt);
    float grow = 1 + sizeBump * std::sin(3.14159265f * bumpLeft_ / std::max(timeBump, 1e-3f));
    bumpScale_ = {grow, grow, 1};
    objectBumpCoin->transform().SetLocalScale(bumpScale_);
}

void RunFeedback::RunSpeed(float dt) {
    float share = Running() ? SpeedShare() : 0;
    if (camera_) {
        float target = baseFieldOfView_ + addFieldOfView * share;
        camera_->fieldOfView += (target - camera_->fieldOfView) * std::min(1.0f, dt * kFieldOfViewRate);
    }
    RunWind(share);
    if (!parSpeedLines) return;
    parSpeedLines->emissionRate = rateSpeedLines * share * share;
    bool wanted = parSpeedLines->emissionRate >= 1;
    if (wanted && !parSpeedLines->IsPlaying()) parSpeedLines->Play();
    if (!wanted && parSpeedLines->IsPlaying()) parSpeedLines->Stop();
}

// The wind is an effect: the effects switch silences it like any other.
void RunFeedback::RunWind(float share) {
    if (!audioWind) return;
    float volume = Modules::volumeAction >= 1 ? volumeWind * share : 0;
    audioWind->volume = volume;
    bool wanted = volume > 0.01f;
    if (wanted && !audioWind->IsPlaying()) audioWind->Play();
    if (!wanted && audioWind->IsPlaying()) audioWind->Stop();
}

}  // namespace trombel
