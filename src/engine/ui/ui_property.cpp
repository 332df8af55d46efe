/*
 * Matches the name against one property after another and writes the leading values straight into
 * the component that holds it. Extra values are ignored, and a call that returns false has written
 * nothing. The values are not clamped or checked.
 */
#include "engine/ui/ui_property.h"

#include "engine/core/object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_image.h"

namespace engine {

bool SetUiProperty(Object& object, std::string_view property, const float* v, int count) {
    if (property == "localScale") {
        if (count < 3) return false;
        object.transform().SetLocalScale({v[0], v[1], v[2]});
        return true;
    }
    if (property == "anchoredPosition" || property == "sizeDelta") {
        auto* rt = object.GetComponent<RectTransform>();
        if (!rt || count < 2) return false;
        (property == "sizeDelta" ? rt->sizeDelta : rt->anchoredPosition) = {v[0], v[1]};
        return true;
    }
    if (property == "fillAmount") {
        auto* image = object.GetComponent<UiImage>();
        if (!image || count < 1) return false;
        image->fillAmount = v[0];
        return true;
    }
    // What is left needs a graphic. An unknown name, or "color" with three values, passes both
    // tests below and ends in the final false.
    auto* graphic = object.GetComponent<UiGraphic>();
    if (!graphic) return false;
    if (property == "color" && count >= 4) {
        graphic->color = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (property == "alpha" && count >= 1) {
        graphic->color.a = v[0];
        return true;
    }
    return false;
}

}  // namespace engine
