#pragma once
// Scripts speak in reference pixels of the portrait canvas (0..1080, 0..1920 from the bottom left), so a
// script means the same on every window size.
#include "engine/core/input_state.h"
#include "engine/core/math.h"

namespace trombel {

inline constexpr float kReferenceWidth = 1080, kReferenceHeight = 1920;

inline engine::Vec2 ReferenceToScreen(const engine::Screen& screen, engine::Vec2 reference) {
    return {reference.x * screen.width / kReferenceWidth, reference.y * screen.height / kReferenceHeight};
}

inline engine::Vec2 ScreenToReference(const engine::Screen& screen, engine::Vec2 pixels) {
    return {pixels.x * kReferenceWidth / screen.width, pixels.y * kReferenceHeight / screen.height};
}

}  // namespace trombel
