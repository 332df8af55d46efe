#pragma once
// The root of an interface tree. Its rectangle is the window measured in reference units: the scale
// factor blends the width ratio (match 0) and the height ratio (match 1) geometrically, so a canvas made
// for 1080 x 1920 keeps its proportions on other windows.
#include "engine/core/reflect.h"

namespace engine {

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    // Canvases draw in this order, lowest first; equal orders keep the order they were enabled in.
    int sortingOrder = 0;

    template <class V>
    void Fields(V& v) {
        v("referenceResolution", referenceResolution);
        v("matchWidthOrHeight", matchWidthOrHeight);
        v("sortingOrder", sortingOrder);
    }

    // Window pixels per reference unit.
    float ScaleFactor(int width, int height) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
