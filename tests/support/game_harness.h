#pragma once
// The real game, headless: a world over the real content, a seeded random, silent audio and a scripted
// backend for touches and keys; any scene loads through it by name.
#include <chrono>
#include <memory>
#include <string_view>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/app/backend.h"
#include "engine/app/scripted_backend.h"
#include "engine/core/input_state.h"
#include "engine/core/world.h"

namespace trombel::test {

// The game's content and a silent audio device, for tests that build objects from templates themselves.
void UseGameContent();

// A component's fields by name, as its field list writes them (enumerations by name).
nlohmann::json Dump(const engine::Component& component);

// The content folders, the silent audio and the unreachable score service every harness uses; for a
// test that reads the profile (and so the language tables) before its first harness.
void AddContentRoots();

class GameHarness {
public:
    static constexpr float kFramesPerSecond = 60;

    // Loads the scene and runs its first frame (every object awake and started).
    explicit GameHarness(std::string_view scene = "MainGame", uint64_t seed = 1);
    ~GameHarness();

    engine::World& world() { return *world_; }
    // Queues input for coming frames, as a window would report it.
    engine::ScriptedBackend& backend() { return backend_; }
    void Frames(int n);
    void Seconds(float s);
    // A press and release at a point in reference pixels (0..1080, 0..1920 from the bottom left).
    void Tap(float x, float y);
    // A press at from, moved evenly to to over the given frames, then released (reference pixels).
    void Drag(engine::Vec2 from, engine::Vec2 to, int frames);
    // A key pressed for one frame; the arrows also stand for their swipes, as on the desktop.
    void Key(engine::Key key);
    engine::Object* Find(std::string_view path) const { return world_->Find(path); }
    // Frames until pred holds, at most seconds long; false when it never did.
    template <class P>
    bool Until(P pred, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
            if (pred()) return true;
            Frames(1);
        }
        return pred();
    }
    // Frames until pred holds, at most limit of wall time; for answers that come from another thread or process.
    template <class P>
    bool UntilReal(P pred, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        const auto start = std::chrono::steady_clock::now();
        while (!pred()) {
            if (std::chrono::steady_clock::now() - start > limit) return false;
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    engine::Vec2 ToPixels(engine::Vec2 reference) const;
    std::unique_ptr<engine::World> world_;
    engine::HeadlessBackend headless_{kFramesPerSecond};
    engine::ScriptedBackend backend_{headless_};
};

}  // namespace trombel::test
