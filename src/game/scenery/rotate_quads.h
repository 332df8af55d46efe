#pragma once
// Turns its object about its own z axis: fans, wheels, signs.
#include "engine/core/reflect.h"

namespace trombel {

class RotateQuads : public engine::Component {
    ENGINE_COMPONENT(RotateQuads)
public:
    float speedRotate = 100;  // degrees per second

    template <class V>
    void Fields(V& v) {
        v("speedRotate", speedRotate);
    }

protected:
    void FixedUpdate() override;
};

}  // namespace trombel
