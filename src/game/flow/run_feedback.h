#pragma once
// What a run feels like beyond its rules: the camera shakes, the screen flashes and time slows for a
// moment at a crash, a revive flashes, the coin counter bumps with each coin, and the view widens and
// streaks as the world speeds up. It only watches the game record and changes nothing the rules read.
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game/core/modules.h"

namespace engine {
class AudioSource;
class Camera;
class ParticleSystem;
class UiImage;
}  // namespace engine

namespace trombel {

class RunFeedback : public engine::Component {
    ENGINE_COMPONENT(RunFeedback)
public:
    engine::Ref<engine::UiImage> imageFlash;            // full-screen, clear until a flash
    engine::Ref<engine::Object> objectBumpCoin;         // grows for a moment with each coin (the counter's plate)
    engine::Ref<engine::ParticleSystem> parSpeedLines;  // streaks that thicken with speed
    engine::Ref<engine::AudioSource> audioWind;         // a wind loop that swells with speed
    float timeShake = 0.35f, sizeShake = 0.3f;          // seconds, world units at the start
    float timeFlash = 0.3f, alphaFlashCrash = 0.55f, alphaFlashReborn = 0.45f;
    float timeSlow = 0.45f, scaleSlow = 0.3f;  // real seconds at this time scale
    float timeBump = 0.2f, sizeBump = 0.3f;    // seconds, extra scale at the peak
    float addFieldOfView = 9;                  // degrees wider at the top speed
    float rateSpeedLines = 40;                 // streaks per second at the top speed
    float volumeWind = 0.6f;                   // the wind's volume at the top speed

    template <class V>
    void Fields(V& v) {
        v("imageFlash", imageFlash);
        v("objectBumpCoin", objectBumpCoin);
        v("parSpeedLines", parSpeedLines);
        v("timeShake", timeShake);
        v("sizeShake", sizeShake);
        v("timeFlash", timeFlash);
        v("alphaFlashCrash", alphaFlashCrash);
        v("alphaFlashReborn", alphaFlashReborn);
        v("timeSlow", timeSlow);
        v("scaleSlow", scaleSlow);
        v("timeBump", timeBump);
        v("sizeBump", sizeBump);
        v("addFieldOfView", addFieldOfView);
        v("rateSpeedLines", rateSpeedLines);
        v("audioWind", audioWind);
        v("volumeWind", volumeWind);
    }

    void Start() override;
    void LateUpdate() override;

    // 0 at the speed a run starts with, 1 at the top speed.
    static float SpeedShare();

private:
    void WatchGame(float dt);
    void RunShake(float dt);
    void RunFlash(float dt);
    void RunSlow(float dt);
    void RunBump(float dt);
    void RunSpeed(float dt);
    void RunWind(float share);
    void Flash(float alpha);

    engine::Camera* camera_ = nullptr;
    float baseFieldOfView_ = 60;
    StatusGame oldStatus_ = StatusGame::menu;
    int oldCoins_ = 0;
    float shakeLeft_ = 0, flashLeft_ = 0, flashAlpha_ = 0, slowLeft_ = 0, bumpLeft_ = 0;
    engine::Vec3 shakeOffset_, bumpScale_{1, 1, 1};
    unsigned shakeSeed_ = 1;
};

}  // namespace trombel
