#pragma once
// The curved-world look: while its object is active the scene's render settings carry its bend, and the
// world is drawn straight while it is hidden. The curved-world setting hides it at start.
#include "engine/core/reflect.h"

namespace trombel {

class CurvedWorldBend : public engine::Component {
    ENGINE_COMPONENT(CurvedWorldBend)

public:
    // As the render settings read them: sideways and upward bend, and where each begins.
    float xBend = 0, yBend = 0, xBias = 0, yBias = 0;

    template <class V>
    void Fields(V& v) {
        v("xBend", xBend);
        v("yBend", yBend);
        v("xBias", xBias);
        v("yBias", yBias);
    }

    // Hands the values to the scene's look (the wandering bend changes them every step).
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace trombel
