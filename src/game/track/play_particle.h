#pragma once
// A pooled collect effect: a sound and the particle systems of its direct children.
#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"

namespace trombel {

class PlayParticle : public engine::Component {
    ENGINE_COMPONENT(PlayParticle)
public:
    engine::AudioClipRef audioPlay;

    template <class V>
    void Fields(V& v) {
        v("audioPlay", audioPlay);
    }

    // Whether the particle system of its first child is still playing.
    bool IsPlay() const;
    // isCoins plays the sound as a coin sound (rising pitch).
    void Play(bool isCoins);
};

}  // namespace trombel
