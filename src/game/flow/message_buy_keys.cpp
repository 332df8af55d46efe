/*
 * Shows the price of a revive next to the owned keys, and turns the player's answer into a revive
 * or the end of the offer. Either button then hides the dialog and plays the click sound.
 */
#include "game/flow/message_buy_keys.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/message_save_me.h"
#include "game/flow/page_main_game.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MessageBuyKeys)

void MessageBuyKeys::Methods(engine::MethodTable<MessageBuyKeys>& m) {
    m("StartShowMessage", &MessageBuyKeys::StartShowMessage);
    m("ButtonApply", &MessageBuyKeys::ButtonApply);
    m("ButtonCancel", &MessageBuyKeys::ButtonCancel);
}

void MessageBuyKeys::StartShowMessage() {
    if (auto* page = world().FindComponent<PageMainGame>()) {
        // The price comes from MessageSaveMe, so both dialogs quote the same one.
        page->UpdateNeedKeys(MessageSaveMe::PriceNow());
        page->UpdateKeys();
    }
}

void MessageBuyKeys::ButtonApply() {
    // When the revive does not go through, the offer ends just as it does on cancel.
    if (!Modules::HandleReborn()) MessageSaveMe::EndOffer(false);
    object().SetActive(false);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

void MessageBuyKeys::ButtonCancel() {
    MessageSaveMe::EndOffer(false);
    object().SetActive(false);
    Modules::PlayAudioClipFree(Modules::audioButton, false);
}

}  // namespace trombel
