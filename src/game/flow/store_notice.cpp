/*
 * Asks the default store for its condition every frame until that is something other than saving,
 * then shows the matching sentence in the band and starts a countdown that hides it again.
 */
#include "game/flow/store_notice.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/localization/localized_caption.h"

namespace trombel {
namespace {
// The sentence of each condition in the language tables' menuNoSave, in this order.
int NoticeIndex(engine::StoreCondition condition) {
    switch (condition) {
        case engine::StoreCondition::diskFull: return 0;
        case engine::StoreCondition::readOnly: return 1;
        case engine::StoreCondition::busy: return 2;
        case engine::StoreCondition::noIdentifier: return 3;
        // Any other condition takes sentence 4, so menuNoSave must hold at least five.
        default: return 4;
    }
}
}  // namespace

ENGINE_REGISTER_COMPONENT(StoreNotice)

void StoreNotice::Update() {
    if (timeLeft > 0) {
        // Unscaled time, so the band still goes away while the game is paused.
        timeLeft -= world().time().unscaledDeltaTime;
        if (timeLeft <= 0 && panelNotice) panelNotice->SetActive(false);
        return;
    }
    if (told) return;
    engine::KeyValueStore* store = engine::KeyValueStore::DefaultIfOpen();
    // A store that is not open yet leaves told false, so the next frame asks again.
    if (!store || store->Condition() == engine::StoreCondition::saving) return;
    told = true;
    const std::string& sentence = AllLanguages::menuNoSave[NoticeIndex(store->Condition())].at(Modules::indexLanguage);
    if (textNotice) {
        UseLanguageFont(textNotice.get(), LanguageFont::B);
        textNotice->text = sentence;
    }
    if (panelNotice) panelNotice->SetActive(true);
    timeLeft = timeShow;
    engine::log::Info("store notice: " + sentence);
}

}  // namespace trombel
