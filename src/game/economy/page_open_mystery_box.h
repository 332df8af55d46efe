#pragma once
// The mystery-box page: a tap bursts the box and a prize shows with its amount and description; box after
// box while any are in stock, then back to the results or the shop.
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class PageOpenMysteryBox : public engine::Component {
    ENGINE_COMPONENT(PageOpenMysteryBox)
    using TextRef = engine::Ref<engine::UiText>;
    using ObjectRef = engine::Ref<engine::Object>;

public:
    // One prize template per reward kind, in kind order.
    std::vector<ObjectRef> listItemBonus;
    // Where the prize shows; animated.
    ObjectRef containItemBonus;
    // Templates: the box, its burst (may be absent) and the glow behind it.
    ObjectRef mysteryBox, effectExplosion, effectAura;
    TextRef textKey, textCoin, textBox, textStatus, textTitleItem, textNoteItem;
    float timeCreateItem = 0.5f;
    bool openDone = false;
    bool allowTap = true;
    ObjectRef mysteryBoxUse, effectAuraUse;
    std::vector<ObjectRef> itemBonus;

    template <class V>
    void Fields(V& v) {
        v("listItemBonus", listItemBonus);
        v("containItemBonus", containItemBonus);
        v("mysteryBox", mysteryBox);
        v("effectExplosion", effectExplosion);
        v("effectAura", effectAura);
        v("textKey", textKey);
        v("textCoin", textCoin);
        v("textBox", textBox);
        v("textStatus", textStatus);
        v("textTitleItem", textTitleItem);
        v("textNoteItem", textNoteItem);
        v("timeCreateItem", timeCreateItem);
        v("openDone", openDone);
        v("allowTap", allowTap);
        v("mysteryBoxUse", mysteryBoxUse);
        v("effectAuraUse", effectAuraUse);
        v("itemBonus", itemBonus);
    }
    static void Methods(engine::MethodTable<PageOpenMysteryBox>& m);

    // Readies the page for the next box.
    void CallStart();
    // A tap anywhere on the page, or the back key.
    void TapScene();
    void CreateItemBonus();
    void AllowClickTap();
    void DestroyBox();

    // The kind a roll of 0..99 gives: 40 % coins, 20 % keys, 15 % hoverboards, 15 % head starts, 10 % boosters.
    static int KindOfRoll(int roll);
    // Coins come in hundreds, at least one hundred.
    static int RoundCoinPrize(int amount);

protected:
    void Update() override;

private:
    void Leave();
    void PayPrize(int kind, int amount);
    engine::Object* Page();
};

}  // namespace trombel
