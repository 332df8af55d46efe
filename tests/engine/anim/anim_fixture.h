#pragma once
// A headless world with a fresh content folder for files the test writes.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/animator_graph.h"
#include "engine/anim/clip_library.h"
#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "support/temp_dir.h"

namespace trombel::test {

inline constexpr float kFrame = 1.0f / 60;

class AnimFixture : public ::testing::Test {
protected:
    AnimFixture() {
        engine::Assets::AddRoot(dir.path());
        // Each test writes its files afresh under the same names.
        engine::ClipLibrary::Clear();
        engine::AnimatorGraph::ClearCache();
    }
    void Frames(int count, float dt = kFrame) {
        for (int i = 0; i < count; ++i) world.Frame(dt);
    }
    // Frames until about seconds have passed.
    void Seconds(float seconds, float dt = kFrame) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

    TempDir dir;
    engine::World world;
};

}  // namespace trombel::test
