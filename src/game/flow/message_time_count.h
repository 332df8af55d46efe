#pragma once
// The resume countdown panel: "Resume in" over a count that runs on unscaled time.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageTimeCount : public engine::Component {
    ENGINE_COMPONENT(MessageTimeCount)
public:
    // The count to copy (it carries an UpdateCountTime).
    engine::Ref<engine::Object> effectTimeShow;
    engine::Vec3 pointShow{0, -35, 0};
    int numberBegin = 3;
    engine::Ref<engine::UiText> textStartIn;

    template <class V>
    void Fields(V& v) {
        v("effectTimeShow", effectTimeShow);
        v("pointShow", pointShow);
        v("numberBegin", numberBegin);
        v("textStartIn", textStartIn);
    }
    static void Methods(engine::MethodTable<MessageTimeCount>& m);

    void StartCount();
    // "Resume in" in the player's language; the page sets it with the language (see MessageSaveMe).
    void UpdateLanguages();
};

}  // namespace trombel
