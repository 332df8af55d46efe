#pragma once
#include "engine/core/reflect.h"

namespace trombel {

// Restarts the sparks at one edge of the board (a wall ride starts).
class PlaySparksSkis : public engine::Component {
    ENGINE_COMPONENT(PlaySparksSkis)
public:
    engine::Ref<engine::Object> parLeft, parRight;

    template <class V>
    void Fields(V& v) {
        v("parLeft", parLeft);
        v("parRight", parRight);
    }

    void PlayParticle(bool leftSide);
};

}  // namespace trombel
