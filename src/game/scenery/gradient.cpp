#include "game/scenery/gradient.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(Gradient)

// Written every frame, as others change EndColor while the text shows.
void Gradient::LateUpdate() {
    auto* text = object().GetComponent<engine::UiText>();
    if (!text) return;
    text->gradient =
        gradientType == GradientType::Vertical ? engine::TextGradient::vertical : engine::TextGradient::horizontal;
    text->gradientStart = engine::Lerp(startColor, endColor, std::clamp(offset, 0.0f, 1.0f));
    text->gradientEnd = endColor;
}

}  // namespace trombel
