/*
 * Resolves anchors, pivot and offsets into a local rectangle and a map to the parent's units, and
 * converts between local units and window pixels. Place does not touch the screen map: the corner
 * and bounds queries use whatever SetScreenMap or Drive stored last, so they are current only
 * after that step. Animated properties are matched by name here and written by SetUiProperty.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/ui/ui_property.h"

namespace engine {

Affine2 RectTransform::Place(const UiRect& parentRect, bool mirrored) {
    Vec2 aMin = anchorMin, aMax = anchorMax, piv = pivot;
    const float side = mirrored ? -1.0f : 1.0f;
    if (mirrored) {
        // Flipping also swaps the two ends, so the minimum stays below the maximum: anchors 0.1 to
        // 0.4 become 0.6 to 0.9.
        aMin.x = 1 - anchorMax.x;
        aMax.x = 1 - anchorMin.x;
        piv.x = 1 - pivot.x;
    }
    Vec2 parentSize{parentRect.width, parentRect.height};
    Vec2 lo{parentRect.x + parentSize.x * aMin.x, parentRect.y + parentSize.y * aMin.y};
    Vec2 hi{parentRect.x + parentSize.x * aMax.x, parentRect.y + parentSize.y * aMax.y};
    // Anchors 0 to 1 in a parent 400 wide with a sizeDelta of -20 give a width of 380.
    Vec2 size = hi - lo + sizeDelta;
    Vec2 reference{lo.x + (hi.x - lo.x) * piv.x, lo.y + (hi.y - lo.y) * piv.y};

    Transform& t = transform();
    Vec3 local = t.LocalPosition();
    // A local position that differs from the last one written here was set from outside, so it is
    // turned back into an offset, with side undoing the mirroring. Without placed_, the first
    // layout would overwrite the configured anchoredPosition.
    if (placed_ && (local.x != writtenPosition_.x || local.y != writtenPosition_.y))
        anchoredPosition = {side * (local.x - reference.x), local.y - reference.y};
    Vec2 position{reference.x + side * anchoredPosition.x, reference.y + anchoredPosition.y};
    Vec3 wanted{position.x, position.y, local.z};
    if (!(wanted == local)) t.SetLocalPosition(wanted);
    writtenPosition_ = wanted;
    placed_ = true;

    // The origin is the pivot: a width of 100 with pivot 0.25 spans -25 to 75.
    rect_ = {-piv.x * size.x, -piv.y * size.y, size.x, size.y};
    Vec3 scale = t.LocalScale();
    // Applied right to left: scale, then rotation, then the move to the pivot's place.
    return Affine2::Translate(position) * Affine2::Rotate(t.LocalEulerAngles().z) * Affine2::Scale({scale.x, scale.y});
}

void RectTransform::ScreenCorners(Vec2 out[4]) const {
    out[0] = toScreen_.Apply(rect_.Min());
    out[1] = toScreen_.Apply({rect_.x + rect_.width, rect_.y});
    out[2] = toScreen_.Apply(rect_.Max());
    out[3] = toScreen_.Apply({rect_.x, rect_.y + rect_.height});
}

UiRect RectTransform::ScreenBounds() const {
    Vec2 c[4];
    ScreenCorners(c);
    // Rotation or negative scale can put any corner at an extreme, so all four are compared.
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

ENGINE_REGISTER_COMPONENT(RectTransform)

bool RectTransform::Animates(std::string_view property) const {
    static constexpr std::string_view kProperties[] = {"anchoredPosition", "sizeDelta", "localScale",
                                                       "color",            "alpha",     "fillAmount"};
    for (std::string_view p : kProperties)
        if (p == property) return true;
    return false;
}

void RectTransform::SetAnimatedProperty(std::string_view property, const float* values, int count) {
    SetUiProperty(object(), property, values, count);
}

}  // namespace engine
