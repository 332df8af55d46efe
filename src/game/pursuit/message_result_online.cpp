/*
 * Fills the result box with the localized button caption and the player's rounded score, and when
 * the button is pressed closes the box, ends the match and resets the page.
 */
#include "game/pursuit/message_result_online.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"
#include "game/pursuit/race_match.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MessageResultOnline)

void MessageResultOnline::Methods(engine::MethodTable<MessageResultOnline>& m) {
    m("ShowMessageBox", &MessageResultOnline::ShowMessageBox);
    m("ButtonOkayClick", &MessageResultOnline::ButtonOkayClick);
}

void MessageResultOnline::ShowMessageBox() {
    ShowCaption(textButtonOkay.get(), AllLanguages::playBonusButton);
    if (!textScore) return;
    UseLanguageFont(textScore.get());
    // nearbyint rounds halves to the even number in the default rounding mode, so 12.5 shows as 12
    // and 13.5 as 14.
    textScore->text = AllLanguages::topScore[Modules::indexLanguage] + " " +
                      std::to_string(static_cast<int>(std::nearbyint(Modules::scorePlayer)));
}

void MessageResultOnline::ButtonOkayClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    Modules::KeepRunResult();
    object().SetActive(false);
    if (Modules::parentResultOnline) Modules::parentResultOnline->SetActive(false);
    if (Modules::panelTextEffectWinLose) Modules::panelTextEffectWinLose->SetActive(false);
    // EndRace comes before the page reset, so after a result InRace() already answers false while
    // ResetGame runs.
    if (RaceMatch* match = RaceMatch::Find(world())) match->EndRace();
    Modules::statusGame = StatusGame::over;
    if (auto* page = world().FindComponent<PageMainGame>()) page->ResetGame();
}

}  // namespace trombel
