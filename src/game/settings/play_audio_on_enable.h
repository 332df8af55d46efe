#pragma once
// Plays the bonus text sound every time its object is shown (authored on the bonus texts).
#include "engine/core/reflect.h"

namespace trombel {

class PlayAudioOnEnable : public engine::Component {
    ENGINE_COMPONENT(PlayAudioOnEnable)
protected:
    void OnEnable() override;
};

}  // namespace trombel
