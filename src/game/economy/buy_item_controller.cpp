/*
 * Builds the total line of a shop item in the current language and writes it into a label.
 * ShopTotalLine is shared with ButtonBuyItem, so both word the line alike. LoadDataNow writes the
 * text once, so it has to run again after a total changes.
 */
#include "game/economy/buy_item_controller.h"

#include "engine/core/log.h"
#include "game/core/modules.h"
#include "game/localization/localized_caption.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(BuyItemController)

void BuyItemController::Methods(engine::MethodTable<BuyItemController>& m) {
    m("LoadDataNow", &BuyItemController::LoadDataNow);
}

std::string ShopTotalLine(int codeItem) {
    int i = Modules::indexLanguage;
    int total = 0;
    switch (codeItem) {
        case kShopCoins: total = Modules::totalCoin; break;
        case kShopKeys: total = Modules::totalKey; break;
        case kShopHoverboard: total = Modules::totalSkis; break;
        case kShopMysteryBox: return AllLanguages::shopUseRight[i];
        case kShopHeadStart: total = Modules::totalHeadStart; break;
        case kShopScoreBooster: total = Modules::totalScoreBooster; break;
        // An unknown code gives an empty string, which blanks the label.
        default: return {};
    }
    return engine::Cat(AllLanguages::shopTotal[i], " ", total);
}

void BuyItemController::LoadDataNow() {
    if (!textTotal) return;
    UseLanguageFont(textTotal.get(), LanguageFont::B);
    textTotal->text = ShopTotalLine(codeItem);
}

}  // namespace trombel
