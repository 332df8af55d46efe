#pragma once
// The notice scene shown first at every start: channels that want a notice see it for a moment, the
// others go straight on to the loading scene. It also seeds the two-language builds' language.
#include "engine/core/reflect.h"

namespace trombel {

class Health : public engine::Component {
    ENGINE_COMPONENT(Health)
public:
    // The notice panel; its children "vivo" and "oppo" are those channels' variants.
    engine::Ref<engine::Object> health;

    static constexpr const char* kLoadingScene = "LoadData";
    static constexpr float kNoticeSeconds = 3;

    template <class V>
    void Fields(V& v) {
        v("health", health);
    }
    static void Methods(engine::MethodTable<Health>& m) { m("DownHealth", &Health::DownHealth); }

    void DownHealth();

protected:
    void Awake() override;
};

}  // namespace trombel
