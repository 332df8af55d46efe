#pragma once
// Plays its clip as an effect every time its object is shown, as PlayAudioOnEnable does for the bonus
// texts but with an authored clip (the new-high-score page's fanfare), so the effects switch mutes it.
#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"

namespace trombel {

class PlayClipOnEnable : public engine::Component {
    ENGINE_COMPONENT(PlayClipOnEnable)
public:
    engine::AudioClipRef audioPlay;

    template <class V>
    void Fields(V& v) {
        v("audioPlay", audioPlay);
    }

protected:
    void OnEnable() override;
};

}  // namespace trombel
