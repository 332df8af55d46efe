#pragma once
// One row of the language list: a click chooses its language.
#include "engine/core/reflect.h"

namespace trombel {

class ButtonLanguage : public engine::Component {
    ENGINE_COMPONENT(ButtonLanguage)

public:
    int indexLang = 0;
    // The list dialog that receives the choice.
    engine::Ref<engine::Object> listLanguageBox;

    template <class V>
    void Fields(V& v) {
        v("indexLang", indexLang);
        v("listLanguageBox", listLanguageBox);
    }
    static void Methods(engine::MethodTable<ButtonLanguage>& m);

    void ClickButton();
};

}  // namespace trombel
