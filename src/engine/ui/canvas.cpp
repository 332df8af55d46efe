/*
 * Turns a window size into a scale and a size in reference units, and keeps the canvas listed with
 * the world's UiSystem while it is enabled. Size divides by the scale that ScaleFactor returns, so
 * the two agree for the same window.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor(int width, int height) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    const float byWidth = static_cast<float>(width) / referenceResolution.x;
    const float byHeight = static_cast<float>(height) / referenceResolution.y;
    if (screenMatchMode == ScreenMatchMode::letterbox) return std::min(byWidth, byHeight);
    // Mixing logarithms makes the blend geometric: ratios 2 and 0.5 at match 0.5 give 1, where a
    // plain average would give 1.25.
    return std::exp2(Lerp(std::log2(byWidth), std::log2(byHeight), matchWidthOrHeight));
}

Vec2 Canvas::Size(int width, int height) const {
    const float s = ScaleFactor(width, height);
    Vec2 size{static_cast<float>(width) / s, static_cast<float>(height) / s};
    // A 1920x1080 window with a 1080x1920 reference scales by 0.5625 and is about 3413 units wide,
    // so the width is cut to 1080.
    if (screenMatchMode == ScreenMatchMode::letterbox && referenceResolution.x > 0)
        size.x = std::min(size.x, referenceResolution.x);
    return size;
}

void Canvas::OnEnable() { world().GetOrAddSystem<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
