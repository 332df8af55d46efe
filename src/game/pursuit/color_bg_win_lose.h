#pragma once
// The race result's backdrop, tinted for a win or a loss: the renderer's material colour ("_Color"), or
// the image's colour when the backdrop is a picture of the interface.
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace trombel {

class ColorBGWinLose : public engine::Component {
    ENGINE_COMPONENT(ColorBGWinLose)
public:
    engine::Color loseBackground{0.45f, 0.12f, 0.16f, 1}, winBackground{0.1f, 0.42f, 0.2f, 1};

    template <class V>
    void Fields(V& v) {
        v("loseBackground", loseBackground);
        v("winBackground", winBackground);
    }

    void SetColor(bool win);
};

}  // namespace trombel
