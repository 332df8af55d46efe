// Sampling cost of the clip player. Target: a frame of 60 characters, each playing a looping clip of
// 20 animated children (position and rotation), stays under 0.5 ms in a release build.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/core/world.h"

namespace {

// With two tracks for each child this comes to 60 * 20 * 2 = 2400 tracks in play per frame.
constexpr int kCharacters = 60;
constexpr int kBones = 20;

// Builds a clip one second long with five keys a quarter of a second apart on each track. Child b
// is addressed by the path "Bone" + b, the same name AnimateCharacters gives its objects; the two
// must stay alike for the tracks to have something to move.
engine::ClipPtr RunClip() {
    auto clip = std::make_shared<engine::AnimationClip>();
    clip->name = "Run";
    clip->length = 1;
    for (int b = 0; b < kBones; ++b) {
        engine::ClipTrack position;
        position.path = "Bone" + std::to_string(b);
        position.times = {0, 0.25f, 0.5f, 0.75f, 1};
        // Three numbers per key, 15 in all: y climbs 0, 0.1, 0.2, 0.3, 0.4 while x and z stay 0.
        for (int k = 0; k < 5; ++k) position.values.insert(position.values.end(), {0, k * 0.1f, 0});
        // Copied for its path and key times. The values have to be cleared below, or the
        // quaternions would follow the 15 position numbers.
        engine::ClipTrack rotation = position;
        rotation.property = engine::ClipProperty::rotation;
        rotation.components = 4;
        rotation.values.clear();
        for (int k = 0; k < 5; ++k) {
            // The keys turn about x by 0, 10, 20, 30 and 40 degrees, stored as four numbers each
            // to match `components`.
            engine::Quat q = engine::Quat::Euler(k * 10.0f, 0, 0);
            rotation.values.insert(rotation.values.end(), {q.x, q.y, q.z, q.w});
        }
        clip->tracks.push_back(position);
        clip->tracks.push_back(rotation);
    }
    return clip;
}

void AnimateCharacters(benchmark::State& state) {
    engine::World world;
    engine::ClipPtr clip = RunClip();
    for (int c = 0; c < kCharacters; ++c) {
        engine::Object* hero = world.CreateObject("Hero");
        for (int b = 0; b < kBones; ++b) world.CreateObject("Bone" + std::to_string(b), hero);
        auto* anim = hero->AddComponent<engine::Animation>();
        anim->AddClip(clip);
        anim->Play("Run", engine::WrapMode::loop);
    }
    // Only this loop is timed, not the building of the world. It measures the whole World::Frame,
    // so the engine's other work per frame is in the figure too.
    for (auto _ : state) world.Frame(1.0f / 60);
}
BENCHMARK(AnimateCharacters)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
