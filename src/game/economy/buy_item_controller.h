#pragma once
// A total label of the shop: what the player owns of one item, or that a box opens at once.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

// Item codes of the shop: 0 coins, 1 keys, 2 hoverboard, 3 mystery box, 4 head start, 5 score booster.
enum ShopItemCode { kShopCoins = 0, kShopKeys, kShopHoverboard, kShopMysteryBox, kShopHeadStart, kShopScoreBooster };

// The line a row shows under its name: "Total: N", or for the box that it opens at once.
std::string ShopTotalLine(int codeItem);

class BuyItemController : public engine::Component {
    ENGINE_COMPONENT(BuyItemController)

public:
    int codeItem = 0;
    engine::Ref<engine::UiText> textTotal;

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
        v("textTotal", textTotal);
    }
    static void Methods(engine::MethodTable<BuyItemController>& m);

    void LoadDataNow();
};

}  // namespace trombel
