#pragma once
// The buy button of a single-use row: hoverboards, head starts and score boosters up to their caps, and the
// mystery box, opened at once on its own page.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class ButtonBuyItem : public engine::Component {
    ENGINE_COMPONENT(ButtonBuyItem)
    using TextRef = engine::Ref<engine::UiText>;

public:
    // A ShopItemCode.
    int codeItem = 0;
    // The price is the authored text of this label.
    TextRef textCost;
    // The row's total line, which shows a refusal for a second.
    TextRef textNote;
    TextRef textCoin;
    engine::Color colorNotCoin{1, 0, 0, 1};

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
        v("textCost", textCost);
        v("textNote", textNote);
        v("textCoin", textCoin);
        v("colorNotCoin", colorNotCoin);
    }
    static void Methods(engine::MethodTable<ButtonBuyItem>& m);

    void ButtonClick();
    // The row's total line again, in its own colour.
    void HideNote();

protected:
    void OnEnable() override;

private:
    void BuyStock(int price, int& stock, int cap, void (*save)());
    void BuyMysteryBox(int price);
    void ShowNote(const std::string& message);
    engine::Color colorNote = engine::Color::White();
    bool noteShown = false;
};

}  // namespace trombel
