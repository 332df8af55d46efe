#pragma once
// Points the speed-line particles so that they stream past the screen's edges in portrait and landscape.
#include "engine/core/reflect.h"

namespace trombel {

class RotateParticleSpeed : public engine::Component {
    ENGINE_COMPONENT(RotateParticleSpeed)

protected:
    void Update() override;

private:
    float numChange = 15;
};

}  // namespace trombel
