#pragma once
// A one-shot effect: plays its sound when shown and, unless timeMore is negative, removes itself once its
// particles are done.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"

namespace trombel {

class DestroyParticle : public engine::Component {
    ENGINE_COMPONENT(DestroyParticle)
public:
    engine::AudioClipRef sound;
    std::vector<engine::AudioClipRef> listSound;  // one is drawn at random when not empty
    float timeMore = 0;

    template <class V>
    void Fields(V& v) {
        v("sound", sound);
        v("listSound", listSound);
        v("timeMore", timeMore);
    }
    static void Methods(engine::MethodTable<DestroyParticle>& m);
    void DestroySelf();

protected:
    void OnEnable() override;
};

}  // namespace trombel
