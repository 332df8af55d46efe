#pragma once
// The language list: one row per supported language, each name in its own script's font. The container
// holds one authored row, "Item"; the other rows are copies of it made at each opening.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageListLanguage : public engine::Component {
    ENGINE_COMPONENT(MessageListLanguage)

public:
    engine::Ref<engine::UiText> textTitle;
    // The rows' parent; its first child is the authored row.
    engine::Ref<engine::Object> container;

    template <class V>
    void Fields(V& v) {
        v("textTitle", textTitle);
        v("container", container);
    }
    static void Methods(engine::MethodTable<MessageListLanguage>& m);

    void StartShowMessage();
    // Switches every shown text to the language, stores it and closes the list.
    void ChangeLanguage(int indexLang);
    void CloseListLanguage();

protected:
    void Update() override;

private:
    void FillRow(engine::Object& row, int language);
    int frameOpened = -1;
};

}  // namespace trombel
