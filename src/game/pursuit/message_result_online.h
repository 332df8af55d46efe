#pragma once
// The race's result box: its okay button ends the race and returns to the home screen.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageResultOnline : public engine::Component {
    ENGINE_COMPONENT(MessageResultOnline)
public:
    engine::Ref<engine::UiText> textButtonOkay, textScore;

    template <class V>
    void Fields(V& v) {
        v("textButtonOkay", textButtonOkay);
        v("textScore", textScore);
    }
    static void Methods(engine::MethodTable<MessageResultOnline>& m);

    void ShowMessageBox();
    // Keeps the run's best and coins, then the return home of a run's end.
    void ButtonOkayClick();
};

}  // namespace trombel
