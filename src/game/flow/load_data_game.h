#pragma once
// The loading scene's first step: counts the start, starts the free rewards' first waits on a first
// start, loads the saved profile and publishes the resource holder.
#include "engine/core/reflect.h"

namespace trombel {

class LoadDataGame : public engine::Component {
    ENGINE_COMPONENT(LoadDataGame)
public:
    // The authored resource holder (fonts, icons, sounds).
    engine::Ref<engine::Object> listResources;

    static constexpr const char* kUseGameKey = "SaveTotalUseGame";
    static constexpr int kMaxUseGame = 1000;

    template <class V>
    void Fields(V& v) {
        v("listResources", listResources);
    }

protected:
    void Awake() override;
};

}  // namespace trombel
