#pragma once
// The root of an interface tree. Letterboxed (the default), the whole reference canvas is always on
// screen: the scale matches the window's tighter dimension, a window taller than the reference gives
// the canvas more height, and a wider one centres it between empty sides. Matched by width or height,
// the scale factor blends the width ratio (match 0) and the height ratio (match 1) geometrically and
// the canvas takes the whole window.
#include "engine/core/reflect.h"

namespace engine {

enum class ScreenMatchMode { letterbox, matchWidthOrHeight };

template <>
struct EnumNames<ScreenMatchMode> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"letterbox", "matchWidthOrHeight"};
};

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::letterbox;
    float matchWidthOrHeight = 0;
    // Canvases draw in this order, lowest first; equal orders keep the order they were enabled in.
    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("screenMatchMode", screenMatchMode);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }

    // Window pixels per reference unit.
    float ScaleFactor(int width, int height) const;
    // The canvas's size in reference units, centred in the window.
    Vec2 Size(int width, int height) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
