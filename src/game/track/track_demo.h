#pragma once
// Drives a demo scene of the track: builds the pool at once, lays the chosen scene of the pool from its
// first piece and lets it run, so that the track can be seen without the rest of the game.
#include "engine/core/reflect.h"

namespace trombel {

class TrackDemo : public engine::Component {
    ENGINE_COMPONENT(TrackDemo)
public:
    int indexScene = 0;  // any scene of the pool, bonus roads included
    bool runTrack = true;

    template <class V>
    void Fields(V& v) {
        v("indexScene", indexScene);
        v("runTrack", runTrack);
    }

protected:
    void Start() override;
};

}  // namespace trombel
