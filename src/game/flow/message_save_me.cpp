/*
 * Runs the revive offer from opening to its one outcome. StartShowMessage fills in the price, the
 * keys and the captions, then arms the countdown by setting mesShow last. From there a timeout in
 * FixedUpdate, a press on the pay button or a press outside ends it, and mesShow lets only the
 * first of them through. The price and the key count live in Modules, so a revive paid through
 * Modules::HandleReborn changes what the next offer shows.
 */
#include "game/flow/message_save_me.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/flow/button_status.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr int kScreenRunOn = 7, kScreenGameOver = 10;
}  // namespace

ENGINE_REGISTER_COMPONENT(MessageSaveMe)

void MessageSaveMe::Methods(engine::MethodTable<MessageSaveMe>& m) {
    m("StartShowMessage", &MessageSaveMe::StartShowMessage);
    m("ButtonSaveMeClick", &MessageSaveMe::ButtonSaveMeClick);
    m("PanelOutsideClick", &MessageSaveMe::PanelOutsideClick);
}

// The price doubles with each revive: timeSaveMe 0 costs 1 key, 1 costs 2, 3 costs 8. The clamp
// keeps the shift within what an int holds, so the price stops growing at 2^30.
int MessageSaveMe::PriceNow() { return 1 << std::clamp(Modules::timeSaveMe, 0, 30); }

void MessageSaveMe::EndOffer(bool report) {
    // This path sends no log line and no screen code, even with report true. ShowBonusFirst sets
    // bonusFirst to 1, so a later call goes on to HandleGameOver.
    if (Modules::bonusFirst < 1) {
        Modules::ShowBonusFirst();
        return;
    }
    Modules::HandleGameOver();
    if (!report) return;
    engine::log::Info(engine::Cat("game over at score ", static_cast<int>(Modules::scorePlayer)));
    Constant::ReportScreen(kScreenGameOver);
}

void MessageSaveMe::StartShowMessage() {
    Modules::SetStatusButShareVideo(butShareVideo.get());
    UpdateLanguages();
    if (totalTextKey) totalTextKey->text = std::to_string(Modules::totalKey);
    if (textKey) textKey->text = engine::Cat(static_cast<float>(PriceNow()));
    ShowAffordable();
    if (iconCooldown) iconCooldown->fillAmount = 1;
    // Turned from seconds into steps because FixedUpdate adds one to tunTime at each step.
    totalTime = Modules::SecondsToTimePerFrame(static_cast<float>(timeCooldown));
    tunTime = 0;
    mesShow = true;
}

void MessageSaveMe::UpdateLanguages() {
    ShowCaption(textSaveMe.get(), AllLanguages::playSaveMe);
    ShowCaption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    ShowCaption(textNotEnough.get(), AllLanguages::playNotEnoughKeys);
    UseLanguageFont(totalTextKey.get());
}

void MessageSaveMe::ShowAffordable() {
    const bool enough = Modules::totalKey >= PriceNow();
    if (butSaveMe)
        if (auto* status = butSaveMe->GetComponent<ButtonStatus>()) enough ? status->Enable() : status->Disable();
    if (!textNotEnough) return;
    textNotEnough->object().SetActive(!enough);
}

void MessageSaveMe::FixedUpdate() {
    if (!mesShow) return;
    if (tunTime >= totalTime) {
        // Cleared before EndOffer, so whatever that opens already finds the offer closed.
        mesShow = false;
        EndOffer(true);
        object().SetActive(false);
        return;
    }
    tunTime += 1;
    if (iconCooldown && totalTime > 0)
        iconCooldown->fillAmount = std::clamp(1 - static_cast<float>(tunTime) / totalTime, 0.0f, 1.0f);
}

// Only while the offer is open: after paying, the dialog still shows while it closes.
void MessageSaveMe::ButtonSaveMeClick() {
    if (!mesShow || tunTime >= totalTime) return;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (Modules::HandleReborn()) {
        // HandleReborn has already raised timeSaveMe, so PriceNow gives the next price: after a
        // revive for 1 key this logs 2.
        engine::log::Info(engine::Cat("revive, the next costs ", PriceNow(), " keys"));
        Constant::ReportScreen(kScreenRunOn);
    } else {
        Constant::ShowTip(AllLanguages::playNotEnoughKeys[Modules::indexLanguage]);
        // Needs mesShow still true, or it would return at once and the run would not end; hence
        // mesShow is cleared only at the bottom.
        PanelOutsideClick();
    }
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    tunTime = 0;
    mesShow = false;
}

void MessageSaveMe::PanelOutsideClick() {
    if (!mesShow) return;
    mesShow = false;
    EndOffer(true);
    object().SetActive(false);
}

}  // namespace trombel
