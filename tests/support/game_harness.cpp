/*
 * Runs the game world without a window. The constructor prepares content, random and scene; after
 * that, time passes only through Frames, which the other calls use too. Tap, Drag and Key turn
 * input into events scheduled by frame on the scripted backend, then run frames to play them.
 */
#include "support/game_harness.h"

#include <cstdlib>

#include "engine/app/loop.h"
#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/random.h"
#include "engine/core/type_info.h"

namespace trombel::test {
namespace {
constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;
}  // namespace

void AddContentRoots() {
    // A static's initializer runs once, so the roots are not added again for each harness. The 0
    // given to setenv keeps a host already set in the environment.
    static const bool added = [] {
        engine::Assets::AddRoot(TROMBEL_BUILD_ASSETS);
        engine::Assets::AddRoot(TROMBEL_SOURCE_ASSETS);
        engine::AudioDevice::Choose(true);
        // Nothing listens on port 1: a test never posts to a score service a player runs on this machine.
        setenv("TROMBEL_SCORE_SERVICE_HOST", "http://127.0.0.1:1", 0);
        return true;
    }();
    (void)added;
}

namespace {

// The result counts only when has comes back true; for other keys swipeLeft is a mere filler.
engine::KeyGesture GestureOf(engine::Key key, bool& has) {
    has = true;
    switch (key) {
        case engine::Key::left: return engine::KeyGesture::swipeLeft;
        case engine::Key::right: return engine::KeyGesture::swipeRight;
        case engine::Key::up: return engine::KeyGesture::swipeUp;
        case engine::Key::down: return engine::KeyGesture::swipeDown;
        case engine::Key::space: return engine::KeyGesture::doubleTap;
        default: has = false; return engine::KeyGesture::swipeLeft;
    }
}
}  // namespace

void UseGameContent() { AddContentRoots(); }

nlohmann::json Dump(const engine::Component& component) {
    nlohmann::json out;
    component.Type().dump(component, out);
    return out;
}

GameHarness::GameHarness(std::string_view scene, uint64_t seed) {
    AddContentRoots();
    // Seeded before the scene loads, so that random draws made while loading repeat as well.
    engine::Random::Global().Seed(seed);
    world_ = std::make_unique<engine::World>();
    world_->LoadScene(scene);
    Frames(1);
}

GameHarness::~GameHarness() = default;

void GameHarness::Frames(int n) { engine::RunLoop(*world_, backend_, n); }

// Rounds to the nearest frame: 0.33 s is 19.8 frames and runs 20, where plain truncation would
// give 19.
void GameHarness::Seconds(float s) { Frames(static_cast<int>(s * kFramesPerSecond + 0.5f)); }

engine::Vec2 GameHarness::ToPixels(engine::Vec2 reference) const {
    const engine::Screen& screen = world_->screen();
    // On a 720 by 1280 screen the reference point (540, 960) becomes (360, 640), the middle of
    // both.
    return {reference.x * screen.width / kReferenceWidth, reference.y * screen.height / kReferenceHeight};
}

// With frames = 4 the press falls in frame 0, the moves in 1 to 4, the last exactly on the end
// point, and the release in 5: six frames, hence frames + 2. With frames = 0 there is no move and
// no division.
void GameHarness::Drag(engine::Vec2 from, engine::Vec2 to, int frames) {
    const engine::Vec2 a = ToPixels(from), b = ToPixels(to);
    backend_.Schedule(0, [a](engine::World& w) { w.input().PressPointer(a); });
    for (int i = 1; i <= frames; ++i) {
        engine::Vec2 at = a + (b - a) * (static_cast<float>(i) / static_cast<float>(frames));
        backend_.Schedule(i, [at](engine::World& w) { w.input().MovePointer(at); });
    }
    backend_.Schedule(frames + 1, [b](engine::World& w) { w.input().ReleasePointer(b); });
    Frames(frames + 2);
}

void GameHarness::Tap(float x, float y) {
    engine::Vec2 at = ToPixels({x, y});
    backend_.Schedule(0, [at](engine::World& w) { w.input().PressPointer(at); });
    backend_.Schedule(1, [at](engine::World& w) { w.input().ReleasePointer(at); });
    Frames(2);
}

void GameHarness::Key(engine::Key key) {
    bool hasGesture = false;
    engine::KeyGesture gesture = GestureOf(key, hasGesture);
    backend_.Schedule(0, [=](engine::World& w) {
        w.input().PressKey(key);
        if (hasGesture) w.input().gestures.push_back(gesture);
    });
    backend_.Schedule(1, [key](engine::World& w) { w.input().ReleaseKey(key); });
    // Only the press is played here; the release waits for the next frame the test runs.
    Frames(1);
}

}  // namespace trombel::test
