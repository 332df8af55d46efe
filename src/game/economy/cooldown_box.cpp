/*
 * Runs the wait between free rewards and pays through a rewarded video. ShowMessageBox opens the
 * box and starts a repeating UpdateTime, which compares the stored claim time with the device
 * clock and sets allowClick. ButtonViewAdsClick relies on that flag, restarts the wait and opens
 * the video, whose callback reaches CallReward. The subclasses supply the texts and, through Item,
 * the key prefix, reward name and counter.
 */
#include "game/economy/cooldown_box.h"

#include <algorithm>
#include <chrono>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/store/key_value_store.h"
#include "game/core/modules.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(CooldownKey)
ENGINE_REGISTER_COMPONENT(CooldownSkis)

namespace {
constexpr float kUpdateEvery = 1;

template <class T>
void CooldownMethods(engine::MethodTable<T>& m) {
    m("ShowMessageBox", &T::ShowMessageBox);
    m("UpdateTime", &T::UpdateTime);
    m("ButtonViewAdsClick", &T::ButtonViewAdsClick);
    m("ButtonCloseClick", &T::ButtonCloseClick);
    m("CallReward", &T::CallReward);
}

// Counts seconds from the start of 1970 on the calendar, with no time zone applied. From 23:59:50
// on 31 January to 00:00:05 on 1 February the day count grows by one, so the difference is 86400 +
// 5 - 86390 = 15 seconds.
long long SecondsOf(const engine::LocalDateTime& t) {
    using namespace std::chrono;
    // Stored parts may be anything; a clamped date still orders sensibly.
    year_month_day date{year{std::clamp(t.year, 1, 9999)}, month{static_cast<unsigned>(std::clamp(t.month, 1, 12))},
                        day{static_cast<unsigned>(std::clamp(t.day, 1, 28))}};
    auto days = sys_days{date}.time_since_epoch().count();
    // The day itself counts as given, past the 28th too.
    days += std::clamp(t.day, 1, 31) - std::clamp(t.day, 1, 28);
    return days * 86400LL + t.hour * 3600LL + t.minute * 60LL + t.second;
}
}  // namespace

void CooldownKey::Methods(engine::MethodTable<CooldownKey>& m) { CooldownMethods(m); }
void CooldownSkis::Methods(engine::MethodTable<CooldownSkis>& m) { CooldownMethods(m); }

long long SecondsBetween(const engine::LocalDateTime& earlier, const engine::LocalDateTime& later) {
    return SecondsOf(later) - SecondsOf(earlier);
}

// The total is passed as a pointer to the counter, so UpdateTime reads its current value on each
// run.
CooldownBox::Kind CooldownKey::Item() const { return {"GetKey", "Key", &Modules::totalKey, &Modules::SaveKey}; }
CooldownBox::Kind CooldownSkis::Item() const { return {"GetSkis", "Skis", &Modules::totalSkis, &Modules::SaveSkis}; }

void CooldownKey::ShowTexts() {
    ShowCaption(textTitle.get(), AllLanguages::menuGetKeys);
    ShowCaption(textInfo.get(), AllLanguages::menuNoteKeys, LanguageFont::B);
}

void CooldownSkis::ShowTexts() {
    ShowCaption(textTitle.get(), AllLanguages::menuGetHoverboard);
    ShowCaption(textInfo.get(), AllLanguages::menuNoteHoverboard, LanguageFont::B);
}

void CooldownBox::ShowMessageBox() {
    if (messageBox) {
        messageBox->SetActive(true);
        if (auto* animator = messageBox->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    }
    ShowTexts();
    UseLanguageFont(textStatus.get(), LanguageFont::A);
    // Stops a repeat left from an earlier opening, so reopening doesn't stack timers. The direct
    // call then fills the bar at once instead of a second later.
    CancelInvoke("UpdateTime");
    UpdateTime();
    InvokeRepeating("UpdateTime", kUpdateEvery, kUpdateEvery);
}

void CooldownBox::UpdateTime() {
    const Kind item = Item();
    engine::LocalDateTime now = engine::Device::Current().Now();
    // A claim time never written reads as now on every read: the wait would never end. It starts here.
    if (engine::KeyValueStore::Default().GetInt(std::string(item.claimPrefix) + "Year", -1) < 0)
        Modules::SaveNewDateTime(item.claimPrefix);
    long long elapsed = SecondsBetween(Modules::LoadOldDateTime(item.claimPrefix), now);
    if (elapsed < 0) {
        // The clock went back (or a time zone changed): the wait starts again, and nothing owned is taken.
        engine::log::Info(engine::Cat("cooldown ", item.claimPrefix, ": the clock is before the last claim; waiting again"));
        Modules::SaveNewDateTime(item.claimPrefix);
        elapsed = 0;
    }
    // With a wait of 15 seconds, 6 elapsed give 0.4 and the button stays locked; 15 give 1 and
    // unlock it; 30 give 2, which the bar caps at 1. A wait of zero or less counts as over and
    // avoids dividing by zero.
    float fraction = secondsCooldown > 0 ? static_cast<float>(elapsed) / static_cast<float>(secondsCooldown) : 1.f;
    allowClick = fraction >= 1;
    if (runProgress) runProgress->fillAmount = std::min(fraction, 1.f);
    if (textStatus) textStatus->text = (allowClick ? AllLanguages::menuClickView : AllLanguages::menuPleaseWait)[Modules::indexLanguage];
    if (textNumMenu) textNumMenu->text = std::to_string(*item.total);
}

void CooldownBox::ButtonViewAdsClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (!allowClick) return;
    const Kind item = Item();
    // The claim time is saved before the video opens, and the UpdateTime below then locks the
    // button again for any positive wait. A second press during the video therefore does nothing.
    Modules::SaveNewDateTime(item.claimPrefix);
    // RewardKeysSkis takes no argument, so the item to pay must be named here before the video can
    // call back.
    Modules::itemBonusViewAds = item.reward;
    UpdateTime();
    // The callback may run after this box is gone, so it holds a Ref it can test rather than a
    // bare this.
    engine::Ref<CooldownBox> self(this);
    if (Constant::instance)
        Constant::instance->openVideo([self] {
            if (self) self->CallReward(true);
        });
}

// A false result pays nothing. After a payout, UpdateTime runs at once so that the home page's
// count shows the new total.
void CooldownBox::CallReward(bool obj) {
    if (!obj) return;
    Modules::RewardKeysSkis();
    UpdateTime();
}

void CooldownBox::ButtonCloseClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    CancelInvoke("UpdateTime");
    if (!messageBox) return;
    // With an animator the box stays active here, so that the closing animation can play; without
    // one it is hidden directly.
    if (auto* animator = messageBox->GetComponent<engine::Animator>())
        animator->SetTrigger("TriClose");
    else
        messageBox->SetActive(false);
}

void CooldownBox::Update() {
    // Escape takes the same path as the close button, so it also stops the repeating update.
    if (world().input().KeyPressed(engine::Key::escape)) ButtonCloseClick();
}

}  // namespace trombel
