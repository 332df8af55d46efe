/*
 * Sets the background's width from the text's character count every frame, then makes the text's
 * own rectangle narrower by the difference measured when the component was enabled.
 */
#include "game/scenery/auto_scale_ui_label.h"

#include "engine/core/object.h"
#include "engine/text/utf8.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(AutoScaleUILabel)

void AutoScaleUILabel::OnEnable() {
    text = object().GetComponent<engine::UiText>();
    auto* own = object().GetComponent<engine::RectTransform>();
    if (background && own) widthDifference = background->sizeDelta.x - own->sizeDelta.x;
}

void AutoScaleUILabel::Update() {
    auto* own = object().GetComponent<engine::RectTransform>();
    if (!text || !background || !own) return;
    // With the defaults, ten characters give 100 + 10 * 7 = 170.
    const float width = widthStart + static_cast<float>(engine::Utf8Length(text->text)) * widthPerUnit;
    background->sizeDelta.x = width;
    own->sizeDelta.x = width - widthDifference;
}

}  // namespace trombel
