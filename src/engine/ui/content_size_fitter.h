#pragma once
// Sizes its own rectangle to what it holds: a list layout's preferred size, or a text's extent.
// Scroll contents grow with their rows this way.
#include "engine/core/reflect.h"

namespace engine {

class RectTransform;

enum class FitMode { unconstrained, preferredSize };

template <>
struct EnumNames<FitMode> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"unconstrained", "preferredSize"};
};

class ContentSizeFitter : public Component {
    ENGINE_COMPONENT(ContentSizeFitter)
public:
    FitMode horizontalFit = FitMode::unconstrained;
    FitMode verticalFit = FitMode::unconstrained;

    template <class V>
    void Fields(V& v) {
        v("horizontalFit", horizontalFit);
        v("verticalFit", verticalFit);
    }

    // Sets the size before the rectangle is placed; the interface calls it at each layout.
    void Fit(RectTransform& rect);
};

}  // namespace engine
