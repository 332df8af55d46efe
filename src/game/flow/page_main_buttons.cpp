// The page's buttons, its dialogs and the operations it shares with the other pages.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr float kRateBoxAfter = 1;
constexpr float kHideChallengeAfter = 2;
constexpr int kRateAfterStarts = 3;
constexpr int kScreenSettings = 3, kScreenShop = 6, kScreenPaused = 8;

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }
}  // namespace

// True when none of the listed dialogs is visible. A reference that is not set counts as closed,
// and so does a dialog whose parent is hidden. A new dialog has to be added to this list, or it
// will not be noticed here.
bool PageMainGame::CheckNoMessageShow() const {
    const ObjectRef* dialogs[] = {&mesSetting,  &mesPauseGame,    &mesSaveMeBox, &mesNotEnoughKey, &getSkisBox,
                                  &getKeysBox,  &missionsBox,     &challengeBox, &listLanguageBox, &mesCountTime,
                                  &rateBox,     &shareFBBox,      &inviteFBBox,  &networkBox,      &roomBox,
                                  &findOpponentsBox, &bonusFirstBox, &resultOnlineBox};
    return std::none_of(std::begin(dialogs), std::end(dialogs),
                        [](const ObjectRef* d) { return *d && (*d)->ActiveInHierarchy(); });
}

// Missions and challenge are handled apart, so either panel can show without the other. Each has
// its values refreshed before it appears, and one without data is not opened.
void PageMainGame::ShowMissionsChallenge() {
    if (!Modules::dataMissionsUse.empty()) {
        Modules::UpdateValueMissions();
        if (panelMissions) panelMissions->SetActive(true);
    }
    if (!Modules::dataChallengeUse.empty()) {
        Modules::UpdateValueChallenge();
        if (panelChallenge) panelChallenge->SetActive(true);
        // Invoke finds the method by its name, so this string must keep the same spelling as
        // AudoHideChallenge.
        Invoke("AudoHideChallenge", kHideChallengeAfter);
    }
}

void PageMainGame::AudoHideChallenge() {
    if (panelChallenge) panelChallenge->SetActive(false);
}

void PageMainGame::CheckTapNow() {
    if (Modules::autoTapPlay) {
        // Cleared before the run starts, so the request is used once and a later call does not
        // start another run.
        Modules::autoTapPlay = false;
        ClickPlayGame(false);
        return;
    }
    if (Modules::totalUseGame >= kRateAfterStarts && Modules::clickRate == 0) Invoke("ShowRateBox", kRateBoxAfter);
}

// The home page is idle here; the game does not ask for ratings, so nothing opens.
void PageMainGame::ShowRateBox() {}

void PageMainGame::UpdateKeys() {
    if (textTotalKeySave) textTotalKeySave->text = std::to_string(Modules::totalKey);
}

// The caption is set first because the number is appended to it: a total of 3 adds " 3" to the end
// of the text.
void PageMainGame::UpdateNeedKeys(int total) {
    ShowCaption(textNeedKeys.get(), AllLanguages::playKeyNeed);
    if (textNeedKeys) textNeedKeys->text += engine::Cat(" ", total);
}

// The shared way to open a dialog: it is made active first and then told to play its opening. Null
// is accepted, so callers need a check of their own only when they go on to use the dialog.
void PageMainGame::OpenDialog(engine::Object* dialog) {
    if (!dialog) return;
    dialog->SetActive(true);
    if (auto* animator = dialog->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
}

// A page's controller sits on its child "MainCamera" and starts with CallStart.
void PageMainGame::OpenPage(engine::Object* page) {
    // Returns before the main page is hidden, so a page that is not set leaves the player where
    // they were instead of on an empty screen.
    if (!page) return;
    if (containMainGame) containMainGame->SetActive(false);
    page->SetActive(true);
    if (engine::Object* controller = page->FindChild("MainCamera")) controller->SendMessage("CallStart");
}

void PageMainGame::ButtonPauseGameClick() {
    PlayButtonSound();
    PauseRun();
}

// Kept apart from the button handler, so a pause can be started without the click sound. It does
// nothing while startViewOnline is set.
void PageMainGame::PauseRun() {
    if (Modules::startViewOnline || !mesPauseGame) return;
    OpenDialog(mesPauseGame);
    mesPauseGame->SendMessage("ShowMessageBox");
    engine::log::Info("pause");
    Constant::ReportScreen(kScreenPaused);
}

void PageMainGame::ButtonSettingClick() {
    PlayButtonSound();
    if (!mesSetting) return;
    OpenDialog(mesSetting);
    // Sent once the dialog is active; StartShowMessage is the dialog's own set-up.
    mesSetting->SendMessage("StartShowMessage");
    engine::log::Info("settings");
    Constant::ReportScreen(kScreenSettings);
}

void PageMainGame::ButtonRankingClick() {
    PlayButtonSound();
    OpenPage(containAchievement);
}

void PageMainGame::ButtonHeroClick() {
    PlayButtonSound();
    OpenPage(containHeroConstruct);
}

void PageMainGame::ButtonShopClick() {
    PlayButtonSound();
    OpenPage(containShopItem);
    engine::log::Info("shop");
    Constant::ReportScreen(kScreenShop);
}

void PageMainGame::ButtonOnlineClick() {
    PlayButtonSound();
    if (!findOpponentsBox) return;
    OpenDialog(findOpponentsBox);
    findOpponentsBox->SendMessage("CallStart");
}

void PageMainGame::ButtonMainMenuClick() {
    PlayButtonSound();
    world().LoadScene("LoadData");
}

// With isReward false the button only tells how many hoverboards are owned; with it true it offers
// a video for a reward.
void PageMainGame::ButtonSkisMenuClick() {
    PlayButtonSound();
    if (!isReward) {
        Constant::ShowTip(engine::Cat(AllLanguages::menuTipHoverboards[Modules::indexLanguage], " ", Modules::totalSkis));
        return;
    }
    if (!Constant::instance) return;
    // The callback captures nothing and works through static members, so it does not need this
    // page to exist when the video ends.
    Constant::instance->openVideo([] {
        engine::log::Info("video watched: hoverboards");
        // Names the reward before RewardKeysSkis is called; the keys button calls the same method
        // with "Key".
        Modules::itemBonusViewAds = "Skis";
        Modules::RewardKeysSkis();
    });
}

void PageMainGame::ButtonKeyMenuClick() {
    PlayButtonSound();
    if (!isReward) {
        Constant::ShowTip(engine::Cat(AllLanguages::menuTipKeys[Modules::indexLanguage], " ", Modules::totalKey));
        return;
    }
    if (!Constant::instance) return;
    Constant::instance->openVideo([] {
        engine::log::Info("video watched: keys");
        Modules::itemBonusViewAds = "Key";
        Modules::RewardKeysSkis();
    });
}

// Tries the box first and goes to its parent only when SendMessage returns false, so a controller
// may sit on either one. It climbs a single level and ignores the parent's answer.
void PageMainGame::SendToBoxController(engine::Object* box, std::string_view method, std::string_view argument) {
    if (!box || box->SendMessage(method, argument)) return;
    if (box->Parent()) box->Parent()->SendMessage(method, argument);
}

void PageMainGame::ButtonMissionsClick() {
    PlayButtonSound();
    // Goes out before OpenDialog, so the request for new captions comes before the box is shown.
    SendToBoxController(missionsBox.get(), "UpdateLanguage");
    OpenDialog(missionsBox);
}

void PageMainGame::ButtonChallengeClick() {
    PlayButtonSound();
    SendToBoxController(challengeBox.get(), "UpdateLanguage");
    OpenDialog(challengeBox);
}

void PageMainGame::ButtonShareFacebook() {
    PlayButtonSound();
    const auto& unlocked = Modules::listHeroUnlock;
    // A player who already has the reward character hears the click but gets no dialog.
    if (std::find(unlocked.begin(), unlocked.end(), Modules::codeHeroReward) != unlocked.end()) return;
    if (!shareFBBox) return;
    // The box is made active ahead of its set-up message; OpenDialog then repeats that harmlessly
    // and plays the opening.
    shareFBBox->SetActive(true);
    shareFBBox->SendMessage("StartShowMessage");
    OpenDialog(shareFBBox);
}

void PageMainGame::ButtonInviteFacebook() {
    PlayButtonSound();
    if (!inviteFBBox) return;
    inviteFBBox->SetActive(true);
    inviteFBBox->SendMessage("StartShowMessage");
    OpenDialog(inviteFBBox);
}

}  // namespace trombel
