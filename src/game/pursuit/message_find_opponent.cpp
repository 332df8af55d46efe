/*
 * Drives the box through a search and a countdown. CallStart resets the display and asks RaceMatch
 * to join at random; ShowOpponent switches the same widgets to the count, and RunCountTime re-arms
 * itself each second until it reports CountDone to the match. The match is looked up afresh at
 * each use and may be absent, in which case only the display changes.
 */
#include "game/pursuit/message_find_opponent.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/core/modules.h"
#include "game/localization/localized_caption.h"
#include "game/pursuit/race_match.h"
#include "protocol/race_message.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MessageFindOpponent)

void MessageFindOpponent::Methods(engine::MethodTable<MessageFindOpponent>& m) {
    // Invoke and SendMessage reach methods by these strings, so RunCountTime must stay listed
    // under the name it passes to Invoke.
    m("CallStart", &MessageFindOpponent::CallStart);
    m("ButtonCloseBox", &MessageFindOpponent::ButtonCloseBox);
    m("ButtonRooms", &MessageFindOpponent::ButtonRooms);
    m("RunCountTime", &MessageFindOpponent::RunCountTime);
    m("UpdateAvatarEnemy", &MessageFindOpponent::UpdateAvatarEnemy);
}

void MessageFindOpponent::CallStart() {
    engine::KeyValueStore::Default().DeleteKey(kBestRegionKey);
    // Cleared before UpdateAvatarEnemy runs below, which then falls back to iconAvatarNull instead
    // of showing the last opponent.
    Modules::fbEnemyAvatar = {};
    if (myAvatar) myAvatar->sprite = Modules::fbMyAvatar ? Modules::fbMyAvatar : Modules::iconAvatarNull;
    UpdateAvatarEnemy();
    if (iconLoading) iconLoading->SetActive(true);
    if (numLoading) numLoading->object().SetActive(false);
    countTime = protocol::kRaceCount;
    randomRoom = false;
    isClose = false;
    if (buttonClose) buttonClose->SetActive(true);
    if (buttonRooms) buttonRooms->SetActive(true);
    ShowTexts();
    if (textEnemyName) textEnemyName->text = "?";
    RaceMatch* match = RaceMatch::Find(world());
    if (!match) return;
    // Finding an opponent is joining any waiting room, or waiting in a room of one's own for the next.
    randomRoom = true;
    match->JoinRandom(Modules::namePlayOnline);
}

void MessageFindOpponent::ShowTexts() {
    ShowCaption(textTitle.get(), AllLanguages::menuFindOpponents);
    ShowCaption(textStatus.get(), AllLanguages::raceFinding);
    ShowCaption(textRooms.get(), AllLanguages::raceRooms);
    ShowCaption(textClose.get(), AllLanguages::menuCancel);
    if (textMyName) textMyName->text = Modules::namePlayOnline;
}

void MessageFindOpponent::UpdateAvatarEnemy() {
    if (enemyAvatar) enemyAvatar->sprite = Modules::fbEnemyAvatar ? Modules::fbEnemyAvatar : Modules::iconAvatarNull;
}

void MessageFindOpponent::ShowOpponent(const std::string& name) {
    if (!object().ActiveSelf()) {
        object().SetActive(true);
        if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        ShowTexts();
        if (myAvatar) myAvatar->sprite = Modules::fbMyAvatar ? Modules::fbMyAvatar : Modules::iconAvatarNull;
    }
    // Closing the network dialog through its own handler also stops its room polling and hides its
    // quick message, which merely deactivating it here would leave undone.
    if (networkBox && networkBox->ActiveSelf()) networkBox->SendMessage("ButtonCloseBox");
    UpdateAvatarEnemy();
    if (textEnemyName) textEnemyName->text = name;
    // Has to come after ShowTexts, which writes the finding caption into the same label.
    ShowCaption(textStatus.get(), AllLanguages::playRaceStartsIn);
    if (iconLoading) iconLoading->SetActive(false);
    if (buttonClose) buttonClose->SetActive(false);
    if (buttonRooms) buttonRooms->SetActive(false);
    // One more than the count, because RunCountTime subtracts before it shows: with a kRaceCount
    // of 3, the 4 set here shows 3 at once, then 2 and 1 a second apart, and reaching 0 after
    // three seconds closes the box.
    countTime = protocol::kRaceCount + 1;
    // Drops a count already under way, so that two chains do not decrement countTime together.
    CancelInvoke();
    RunCountTime();
}

void MessageFindOpponent::ShowStatus(const std::string& text) {
    if (!textStatus) return;
    // The text arrives ready made rather than as a caption, so the font is set here.
    UseLanguageFont(textStatus.get());
    textStatus->text = text;
}

void MessageFindOpponent::RunCountTime() {
    countTime -= 1;
    if (numLoading) {
        numLoading->object().SetActive(true);
        numLoading->text = std::to_string(countTime);
    }
    if (countTime > 0) {
        Invoke("RunCountTime", 1);
        return;
    }
    CancelInvoke();
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    isClose = true;
    if (RaceMatch* match = RaceMatch::Find(world())) match->CountDone();
}

void MessageFindOpponent::ButtonCloseBox() {
    CancelInvoke();
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    isClose = true;
    // Gives up only a room that still waits for an opponent; in any other phase the box closes and
    // the match is left as it is.
    if (RaceMatch* match = RaceMatch::Find(world()); match && match->phase() == RaceMatch::Phase::waiting)
        match->Leave();
}

void MessageFindOpponent::ButtonRooms() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!networkBox) return;
    networkBox->SetActive(true);
    if (auto* animator = networkBox->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    networkBox->SendMessage("CallStart");
}

}  // namespace trombel
