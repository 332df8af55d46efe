#pragma once
// A band over every page that tells the player, once in the life of the process and in their language,
// that progress cannot be saved and why: the store keeps this run's changes in memory meanwhile.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class StoreNotice : public engine::Component {
    ENGINE_COMPONENT(StoreNotice)
public:
    // The band, hidden until there is something to tell, and its text.
    engine::Ref<engine::Object> panelNotice;
    engine::Ref<engine::UiText> textNotice;
    float timeShow = 8;

    template <class V>
    void Fields(V& v) {
        v("panelNotice", panelNotice);
        v("textNotice", textNotice);
        v("timeShow", timeShow);
    }

    // Whether this process has told the player already (a scene reload must not tell it again).
    static inline bool told = false;

protected:
    void Update() override;

private:
    float timeLeft = 0;
};

}  // namespace trombel
