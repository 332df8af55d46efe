#pragma once
// The rectangle of an interface object inside its parent's: anchors (fractions of the parent's rectangle),
// pivot (fraction of its own), the pivot's offset from the anchors and the size beyond the anchors' span.
// The object's local scale and z rotation apply about the pivot. The rectangle is recomputed at every
// layout; the object's local position follows the pivot (relative to the parent's pivot), and a local
// position set from outside after a layout moves anchoredPosition to match.
#include "engine/core/animated_properties.h"
#include "engine/core/reflect.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

// Clips animate an interface object's properties through its rectangle (see SetUiProperty).
class RectTransform : public Component, public AnimatedProperties {
    ENGINE_COMPONENT(RectTransform)
public:
    bool Animates(std::string_view property) const override;
    void SetAnimatedProperty(std::string_view property, const float* values, int count) override;

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    // Covers the whole window, beyond a letterboxed canvas, whatever the anchors say: a dialog's dim.
    bool coverScreen = false;
    // While the interface reads right to left, this object's children (and theirs) lay out mirrored:
    // anchors, pivots and offsets flip left for right, texts swap left and right alignment.
    bool mirrorRightToLeft = false;

    template <class V>
    void Fields(V& v) {
        v("anchorMin", anchorMin);
        v("anchorMax", anchorMax);
        v("pivot", pivot);
        v("anchoredPosition", anchoredPosition);
        v("sizeDelta", sizeDelta);
        v("coverScreen", coverScreen);
        v("mirrorRightToLeft", mirrorRightToLeft);
    }

    // Own rectangle in local units with the pivot at the origin, as of the last layout.
    const UiRect& rect() const { return rect_; }
    const Affine2& LocalToScreen() const { return toScreen_; }
    Vec2 ScreenToLocal(Vec2 screen) const { return toScreen_.Inverse().Apply(screen); }
    // Corners in window pixels: bottom left, bottom right, top right, top left.
    void ScreenCorners(Vec2 out[4]) const;
    UiRect ScreenBounds() const;
    bool ContainsScreenPoint(Vec2 screen) const { return rect_.Contains(ScreenToLocal(screen)); }

    // Layout: places the rectangle in the parent's and returns the map from local to parent units;
    // mirrored, as if its horizontal anchors, pivot and offset were flipped.
    Affine2 Place(const UiRect& parentRect, bool mirrored = false);
    void SetScreenMap(const Affine2& toScreen) { toScreen_ = toScreen; }
    // A canvas's own rectangle is the window's, not placed by anchors.
    void Drive(const UiRect& rect, const Affine2& toScreen) {
        rect_ = rect;
        toScreen_ = toScreen;
    }

private:
    UiRect rect_;
    Affine2 toScreen_;
    Vec3 writtenPosition_;
    bool placed_ = false;
};

}  // namespace engine
