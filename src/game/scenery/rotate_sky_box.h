#pragma once
// Turns the sky with the game clock; still at the lowest effects level.
#include "engine/core/reflect.h"
#include "engine/render/material.h"

namespace trombel {

class RotateSkyBox : public engine::Component {
    ENGINE_COMPONENT(RotateSkyBox)
public:
    // The scene's own sky when not authored.
    engine::MaterialRef myMatSky;
    float speed = 1;  // degrees per second

    template <class V>
    void Fields(V& v) {
        v("myMatSky", myMatSky);
        v("speed", speed);
    }

protected:
    void Start() override;
    void Update() override;
};

}  // namespace trombel
