#pragma once
// The language list: one row per supported language, each name in its own script's font. The container
// holds one authored row, "Item"; the other rows are copies of it made at each opening.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageListLanguage : public engine::Component {
    ENGINE_COMPONENT(MessageListLanguage)

public:
    // The settings and pause dialogs, whose texts switch with the language even while hidden.
    engine::Ref<engine::Object> settingBox, pauseBox;
    // The rows' parent; its first child is the authored row.
    engine::Ref<engine::Object> contentList;
    engine::Ref<engine::UiText> textTitle;

    template <class V>
    void Fields(V& v) {
        v("settingBox", settingBox);
        v("pauseBox", pauseBox);
        v("contentList", contentList);
        v("textTitle", textTitle);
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
