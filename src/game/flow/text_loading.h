#pragma once
// A "Loading" label whose dots count up, one more each second.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class TextLoading : public engine::Component {
    ENGINE_COMPONENT(TextLoading)
public:
    engine::Ref<engine::UiText> textLoading;
    std::string originText = "Loading";
    int numDots = 0;

    template <class V>
    void Fields(V& v) {
        v("textLoading", textLoading);
        v("originText", originText);
        v("numDots", numDots);
    }
    static void Methods(engine::MethodTable<TextLoading>& m);

    void CallStart();
    void UpdateText();

protected:
    void OnEnable() override { CallStart(); }
};

}  // namespace trombel
