#pragma once
// The buy button of an upgrade row (two levels below the row): raises the level when the coins suffice.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class ButtonUpgradesItem : public engine::Component {
    ENGINE_COMPONENT(ButtonUpgradesItem)
    using TextRef = engine::Ref<engine::UiText>;

public:
    int codeItem = 0;
    // The row's level bar, hidden while a message shows in its place.
    engine::Ref<engine::Object> progressBox;
    TextRef textCost, textNote, textCoin;
    engine::Color colorError{1, 0, 0, 1};

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
        v("progressBox", progressBox);
        v("textCost", textCost);
        v("textNote", textNote);
        v("textCoin", textCoin);
        v("colorError", colorError);
    }
    static void Methods(engine::MethodTable<ButtonUpgradesItem>& m);

    void ButtonClick();
    // Puts the bar back after a message.
    void HideNote();

protected:
    void OnEnable() override;

private:
    void ShowNote(const std::string& message);
    engine::Color colorNote = engine::Color::White();
    // A page left during a message comes back with its bar, not a stale message in the error colour.
    bool noteShown = false;
};

}  // namespace trombel
