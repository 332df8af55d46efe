/*
 * Sells one unit of a shop item for coins. ButtonClick reads the price from the row's label and
 * lets codeItem choose BuyStock, for counters with a cap, or BuyMysteryBox. Both refuse before
 * they change anything, then update the counters in Modules and save them under one SaveTogether
 * scope. A refusal over coins or the cap goes through ShowNote, which borrows the row's total line
 * until HideNote restores it.
 */
#include "game/economy/button_buy_item.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/economy/buy_item_controller.h"
#include "game/flow/result_pages.h"
#include "game/localization/localized_caption.h"
#include "game/persistence/save_load_data.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonBuyItem)

namespace {
constexpr float kNoteSeconds = 1;
}

void ButtonBuyItem::Methods(engine::MethodTable<ButtonBuyItem>& m) {
    m("ButtonClick", &ButtonBuyItem::ButtonClick);
    m("HideNote", &ButtonBuyItem::HideNote);
}

// The normal colour is read only while no refusal is showing. Read during one, it would store
// colorNotCoin as the colour HideNote restores.
void ButtonBuyItem::OnEnable() {
    if (noteShown) return HideNote();
    if (textNote) colorNote = textNote->color;
}

void ButtonBuyItem::ButtonClick() {
    UseLanguageFont(textNote.get(), LanguageFont::B);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    int price = textCost ? Modules::IntParseFast(textCost->text) : 0;
    switch (codeItem) {
        case kShopHoverboard: return BuyStock(price, Modules::totalSkis, Modules::maxHoverboard, &Modules::SaveSkis);
        case kShopHeadStart:
            return BuyStock(price, Modules::totalHeadStart, Modules::maxHeadstart, &Modules::SaveHeadStart);
        case kShopScoreBooster:
            return BuyStock(price, Modules::totalScoreBooster, Modules::maxScorebooster, &Modules::SaveScoreBooster);
        case kShopMysteryBox: return BuyMysteryBox(price);
        default: return;
    }
}

// Here stock refers to the counter in Modules, so it must grow before save() runs. A price equal
// to the balance is accepted: with 300 coins, a price of 300 and a stock of 2 under a cap of 5,
// the player ends with 0 coins and 3 items.
void ButtonBuyItem::BuyStock(int price, int& stock, int cap, void (*save)()) {
    int i = Modules::indexLanguage;
    if (price > Modules::totalCoin) return ShowNote(AllLanguages::shopNotEnough[i]);
    if (stock >= cap) return ShowNote(AllLanguages::shopMaxNumber[i]);
    // The coins and what they bought reach the disk in one commit, so a kill never keeps only one.
    auto together = SaveLoadData::SaveTogether();
    stock += 1;
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
    save();
    if (textNote) textNote->text = ShopTotalLine(codeItem);
}

void ButtonBuyItem::BuyMysteryBox(int price) {
    if (price > Modules::totalCoin) return ShowNote(AllLanguages::shopNotEnough[Modules::indexLanguage]);
    engine::Object* boxPage = Modules::containOpenBox.get();
    // Until the box page exists the shop hides this row; coins are never taken for a box nobody can open.
    if (!boxPage || !boxPage->FindChild("MainCamera")) {
        engine::log::Warning("shop: no mystery-box page; the box is not sold");
        return;
    }
    auto together = SaveLoadData::SaveTogether();
    Modules::totalCoin -= price;
    Modules::SaveCoin();
    if (textCoin) textCoin->text = std::to_string(Modules::totalCoin);
    // Opening takes a box from the stock: the bought one goes in first, so a collected box is never spent.
    Modules::totalMysteryBox += 1;
    Modules::SaveMysteryBox();
    // Set before the page opens, so that the page to go on to is already named when the box page
    // starts.
    Modules::nextPageOpenBox = "ShopItems";
    OpenResultPage(boxPage, Modules::containShopItem.get());
}

void ButtonBuyItem::ShowNote(const std::string& message) {
    noteShown = true;
    if (textNote) {
        textNote->text = message;
        textNote->color = colorNotCoin;
    }
    // Without this, a refusal repeated after 0.8 seconds would be wiped at 1.0 by the first timer;
    // now it stays until 1.8.
    CancelInvoke("HideNote");
    Invoke("HideNote", kNoteSeconds);
}

void ButtonBuyItem::HideNote() {
    noteShown = false;
    if (!textNote) return;
    textNote->text = ShopTotalLine(codeItem);
    textNote->color = colorNote;
}

}  // namespace trombel
