#pragma once
// The master mute of the publisher's menu scene: a plain stored integer "music" (1 on, 0 off) drives the
// engine's master volume and which of the two button looks shows.
#include "engine/core/reflect.h"

namespace trombel {

class MusicManager : public engine::Component {
    ENGINE_COMPONENT(MusicManager)
public:
    engine::Ref<engine::Object> music_on;
    engine::Ref<engine::Object> music_off;

    template <class V>
    void Fields(V& v) {
        v("music_on", music_on);
        v("music_off", music_off);
    }
    static void Methods(engine::MethodTable<MusicManager>& m);

    void setMusic(int num);

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace trombel
