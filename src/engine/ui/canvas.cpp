#include "engine/ui/canvas.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace engine {

float Canvas::ScaleFactor(int width, int height) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || width <= 0 || height <= 0) return 1;
    float byWidth = std::log2(static_cast<float>(width) / referenceResolution.x);
    float byHeight = std::log2(static_cast<float>(height) / referenceResolution.y);
    return std::exp2(Lerp(byWidth, byHeight, matchWidthOrHeight));
}

void Canvas::OnEnable() { world().GetOrAddSystem<UiSystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    if (auto* ui = world().GetSystem<UiSystem>()) ui->RemoveCanvas(*this);
}

ENGINE_REGISTER_COMPONENT(Canvas)

}  // namespace engine
