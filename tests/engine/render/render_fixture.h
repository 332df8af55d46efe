#pragma once
// A hidden 540 x 960 window with a GL ES context (on a virtual screen when there is none) and a fresh
// world with a renderer for each test. No context means a failed test, never a skipped one.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "engine/app/sdl_backend.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "support/virtual_screen.h"

namespace trombel::test {

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 540, kHeight = 960;

    static void SetUpTestSuite() {
        std::string error;
        ASSERT_TRUE(VirtualScreen::Ensure(error)) << error;
        // A freshly started screen can refuse its first clients for a moment on a busy machine.
        for (int attempt = 0;; ++attempt) {
            backend_ =
                new engine::SdlBackend({.width = kWidth, .height = kHeight, .hidden = true, .capFrameRate = false});
            if (backend_->Ok() || !backend_->NoDisplay() || attempt == 50) break;
            delete backend_;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        ASSERT_TRUE(backend_->Ok()) << backend_->Error();
    }
    static void TearDownTestSuite() {
        delete backend_;
        backend_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(backend_ && backend_->Ok()) << "no window with a GL ES 3.0 context";
        world = std::make_unique<engine::World>();
        renderer = world->AddSystem<engine::Renderer>(*world);
        ASSERT_TRUE(renderer->Ok()) << renderer->Error();
    }
    void TearDown() override { world.reset(); }

    // Runs frames and returns the window's picture (rows from the top).
    engine::Image Draw(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            world->input().BeginFrame();
            backend_->BeginFrame(*world);
            world->Frame(1.0f / 60);
        }
        return renderer->ReadScreen();
    }

    // Where a world point lands in the picture (x from the left, y from the top).
    static engine::Vec2 ToPixel(const engine::Camera& camera, engine::Vec3 p) {
        engine::Mat4 m = camera.ProjectionMatrix(static_cast<float>(kWidth) / kHeight) * camera.ViewMatrix();
        float x = m.at(0, 0) * p.x + m.at(0, 1) * p.y + m.at(0, 2) * p.z + m.at(0, 3);
        float y = m.at(1, 0) * p.x + m.at(1, 1) * p.y + m.at(1, 2) * p.z + m.at(1, 3);
        float w = m.at(3, 0) * p.x + m.at(3, 1) * p.y + m.at(3, 2) * p.z + m.at(3, 3);
        return {(x / w * 0.5f + 0.5f) * kWidth, (0.5f - y / w * 0.5f) * kHeight};
    }
    static engine::Color At(const engine::Image& image, engine::Vec2 pixel) {
        return image.Get(static_cast<int>(pixel.x), static_cast<int>(pixel.y));
    }

    std::unique_ptr<engine::World> world;
    engine::Renderer* renderer = nullptr;
    static inline engine::SdlBackend* backend_ = nullptr;
};

// Colours compared the way a picture can be: each channel within a tolerance.
inline ::testing::AssertionResult Near(engine::Color actual, engine::Color expected, float tolerance = 0.06f) {
    if (std::fabs(actual.r - expected.r) <= tolerance && std::fabs(actual.g - expected.g) <= tolerance &&
        std::fabs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "colour (" << actual.r << ", " << actual.g << ", " << actual.b
                                         << ") is not near (" << expected.r << ", " << expected.g << ", " << expected.b
                                         << ")";
}

}  // namespace trombel::test
