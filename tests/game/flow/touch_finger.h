#pragma once
// One finger on the harness's world, in screen pixels: each call is one frame that starts with the
// finger's event, as a touch screen reports it.
#include "engine/app/loop.h"
#include "engine/app/scripted_backend.h"
#include "engine/audio/audio_source.h"
#include "game/core/modules.h"
#include "support/game_harness.h"

namespace trombel::test {

class TouchFinger {
public:
    explicit TouchFinger(GameHarness& game) : game_(game) {}

    void Down(engine::Vec2 at) {
        at_ = at;
        Frame([at](engine::InputState& in) { in.PressPointer(at); });
    }
    // The finger travels by (dx, dy) from where it went down.
    void Move(float dx, float dy) {
        engine::Vec2 to{at_.x + dx, at_.y + dy};
        Frame([to](engine::InputState& in) { in.MovePointer(to); });
    }
    void Up() {
        Frame([](engine::InputState& in) { in.ReleasePointer(in.pointer.position); });
    }
    void Tap(engine::Vec2 at) {
        Down(at);
        Up();
    }

private:
    template <class A>
    void Frame(A action) {
        backend_.Schedule(0, [action](engine::World& w) { action(w.input()); });
        engine::RunLoop(game_.world(), backend_, 1);
    }

    GameHarness& game_;
    engine::Vec2 at_;
    engine::HeadlessBackend headless_{GameHarness::kFramesPerSecond};
    engine::ScriptedBackend backend_{headless_};
};

// Whether one of the effect players is sounding clip.
inline bool EffectPlaying(const engine::AudioClipRef& clip) {
    for (auto& player : Modules::audioSource)
        if (player && player->clip == clip && player->IsPlaying()) return true;
    return false;
}

}  // namespace trombel::test
