/*
 * Writes a measured content size into the rectangle's sizeDelta on the axes set to preferredSize.
 * An enabled layout group on the same object is measured first, and a text only when there is no
 * such group.
 */
#include "engine/ui/content_size_fitter.h"

#include "engine/core/object.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"

namespace engine {

void ContentSizeFitter::Fit(RectTransform& rect) {
    if (horizontalFit == FitMode::unconstrained && verticalFit == FitMode::unconstrained) return;
    // Starting from the current size means that with nothing to measure, a fitted axis keeps its
    // sizeDelta and only loses its stretch.
    Vec2 size = rect.sizeDelta;
    if (auto* group = object().GetComponent<LayoutGroup>(); group && group->Enabled()) {
        size = group->PreferredSize();
    } else if (auto* text = object().GetComponent<UiText>(); text && text->Enabled()) {
        size = text->Layout().extent;
    }
    // The fitted axis is sized by sizeDelta alone, so its anchors must not stretch.
    if (horizontalFit == FitMode::preferredSize) {
        rect.anchorMax.x = rect.anchorMin.x;
        rect.sizeDelta.x = size.x;
    }
    if (verticalFit == FitMode::preferredSize) {
        rect.anchorMax.y = rect.anchorMin.y;
        rect.sizeDelta.y = size.y;
    }
}

ENGINE_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace engine
