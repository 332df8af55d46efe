/*
 * Sets the object's turn about y every frame from the screen's width-to-height ratio, within fixed
 * limits.
 */
#include "game/scenery/rotate_particle_speed.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace trombel {
namespace {
constexpr float kMinAngle = -135, kMaxAngle = -110, kBase = -120, kPerRatio = 1.6666666f;
}

ENGINE_REGISTER_COMPONENT(RotateParticleSpeed)

void RotateParticleSpeed::Update() {
    const engine::Screen& screen = world().screen();
    // Whole ratios only: every portrait screen reads 0.
    const int r = screen.height == 0 ? 0 : screen.width / screen.height;
    // Ratio 0 gives -120 - 15 = -135; ratio 1 adds 15 * 1.6666666, about 25, reaching -110, where
    // wider screens are clamped.
    const float angle =
        std::clamp((kBase - numChange) + numChange * static_cast<float>(r) * kPerRatio, kMinAngle, kMaxAngle);
    transform().SetLocalEulerAngles({0, angle, 0});
}

}  // namespace trombel
