/*
 * Fills the settings dialog from the static values in Modules and writes the player's changes back
 * there. The switch handlers play the click, change their value, redraw the labels through
 * ShowValues and save; the sensitivity slider instead marks its change unsaved and leaves the save
 * to SaveDraggedSensitivity. Choosing a run key spans several frames: ButtonKeyClick records the
 * awaited move, then Update lets TakeKey look at the input before the back key is considered.
 * StartShowMessage belongs to each opening, as it stamps the opening frame and ends a wait left
 * from before.
 */
#include "game/settings/message_setting.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"
#include "game/online/score_service.h"
#include "game/publisher/constant.h"
#include "game/settings/run_keys.h"

namespace trombel {
namespace {
// Numbers handed to Constant::ReportScreen when the dialog closes.
constexpr int kScreenHome = 2, kScreenPaused = 8;
// The stored number runs against the wording: 0 is shown as high and 2 as low.
constexpr int kEffectsLow = 2, kEffectsMedium = 1, kEffectsHigh = 0;

void PlayButtonSound() { Modules::PlayAudioClipFree(Modules::audioButton, false); }

void ShowOnOff(engine::UiText* label, int value) {
    ShowCaption(label, value == 1 ? AllLanguages::menuOn : AllLanguages::menuOff);
}

// Levels other than 1 and 2 read as high, so a stored 7 still gets a caption.
const AllLanguages::Texts& EffectLevelText(int level) {
    if (level == kEffectsLow) return AllLanguages::menuLow;
    if (level == kEffectsMedium) return AllLanguages::menuMedium;
    return AllLanguages::menuHigh;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(MessageSetting)

void MessageSetting::Methods(engine::MethodTable<MessageSetting>& m) {
    m("StartShowMessage", &MessageSetting::StartShowMessage);
    m("ButtonLanguageClick", &MessageSetting::ButtonLanguageClick);
    m("ButtonVolumeBGClick", &MessageSetting::ButtonVolumeBGClick);
    m("ButtonVolumeATClick", &MessageSetting::ButtonVolumeATClick);
    m("ButtonReducedEffects", &MessageSetting::ButtonReducedEffects);
    m("SliderSensitivity", &MessageSetting::SliderSensitivity);
    m("SliderSensitivityRelease", &MessageSetting::SliderSensitivityRelease);
    m("ButtonCountryEnemy", &MessageSetting::ButtonCountryEnemy);
    m("ButtonCurvedWorld", &MessageSetting::ButtonCurvedWorld);
    m("ButtonCloseMessage", &MessageSetting::ButtonCloseMessage);
    m("ButtonPrivacyPolicy", &MessageSetting::ButtonPrivacyPolicy);
    m("ButtonPrivacyClose", &MessageSetting::ButtonPrivacyClose);
    m("ButtonQuitGame", &MessageSetting::ButtonQuitGame);
    m("ButtonQuitApply", &MessageSetting::ButtonQuitApply);
    m("ButtonQuitCancel", &MessageSetting::ButtonQuitCancel);
    m("ButtonKeyClick", &MessageSetting::ButtonKeyClick);
}

void MessageSetting::StartShowMessage() {
    frameOpened = world().time().frameCount;
    const auto& flags = AllLanguages::listIconLang;
    // A negative index turns into a huge size_t, so the single upper-bound test below rejects it
    // as well and the flag keeps its picture.
    size_t language = static_cast<size_t>(Modules::indexLanguage);
    if (iconFlag && language < flags.size()) iconFlag->sprite = engine::Sprite::Load(flags[language]);
    ShowCaption(textTitle.get(), AllLanguages::menuSetting);
    ShowCaption(textLanguage.get(), AllLanguages::menuLanguage);
    ShowCaption(textBGMusic.get(), AllLanguages::menuBGMusic);
    ShowCaption(textAGMusic.get(), AllLanguages::menuActionSound);
    ShowCaption(textLevelEffect.get(), AllLanguages::menuLevelEffect);
    ShowCaption(textSkyEffect.get(), AllLanguages::menuSkyEffect);
    ShowCaption(textSensitivity.get(), AllLanguages::menuSensitivity);
    ShowCaption(textCompetitor.get(), AllLanguages::menuCompititor);
    ShowCaption(textCurvedWorld.get(), AllLanguages::menuCurvedWorld);
    ShowCaption(textButtonPrivacyPolicy.get(), AllLanguages::menuPrivacyPolicy);
    ShowCaption(textButtonQuitGame.get(), AllLanguages::menuQuitGame);
    ShowCaption(textKeys.get(), AllLanguages::menuKeys);
    // Must come before ShowValues: its ShowKeys would otherwise draw "..." for a move whose wait
    // was left over from an earlier showing.
    waitingKey = -1;
    ShowValues();
    // Set directly: showing is not changing, and SetValue would tell the dialog it changed.
    if (sliderSensitivity)
        sliderSensitivity->value = std::clamp(static_cast<float>(Modules::valueSensitivity) / 100.0f, 0.0f, 1.0f);
}

// Redraws all the value labels from Modules, not just the changed one, so a handler has to change
// its value before calling this.
void MessageSetting::ShowValues() {
    size_t language = static_cast<size_t>(Modules::indexLanguage);
    if (valueLanguage && language < AllLanguages::listLangShort.size())
        valueLanguage->text = AllLanguages::listLangShort[language];
    ShowOnOff(valueVolumeBG.get(), Modules::volumeBackground);
    ShowOnOff(valueVolumeAT.get(), Modules::volumeAction);
    ShowOnOff(valueSkyEffect.get(), Modules::skyEffect);
    ShowOnOff(valueCurvedWorld.get(), Modules::curvedWorld);
    ShowCaption(valueReducedEffect.get(), EffectLevelText(Modules::reducedEffect));
    ShowCaption(valueCountryEnemy.get(), Modules::countryEnemy == 1 ? AllLanguages::menuCountry : AllLanguages::menuFriend);
    ShowKeys();
}

void MessageSetting::ShowKeys() {
    // Same order as RunKeys::keys, because one index picks both the label and the key.
    engine::UiText* labels[RunKeys::count] = {valueKeyLeft.get(), valueKeyRight.get(), valueKeyUp.get(),
                                              valueKeyDown.get(), valueKeySkis.get()};
    for (int i = 0; i < RunKeys::count; ++i)
        if (labels[i]) labels[i]->text = i == waitingKey ? "..." : RunKeys::keys[i];
}

// The move arrives as a single digit: "3" gives '3' - '0' = 3, the roll key. Empty or longer text
// gives -1 and "7" gives 7; both fail the range test and leave an earlier wait untouched.
void MessageSetting::ButtonKeyClick(const std::string& move) {
    PlayButtonSound();
    int index = move.size() == 1 ? move[0] - '0' : -1;
    if (index < 0 || index >= RunKeys::count) return;
    waitingKey = index;
    // The Enter or click that chose the button is not the key.
    frameWaiting = world().time().frameCount;
    ShowKeys();
}

// Runs one frame of the wait. It also returns true in the frame that ends the wait, so that Update
// does not read the same Escape again as the back key.
bool MessageSetting::TakeKey() {
    if (waitingKey < 0) return false;
    if (frameWaiting == world().time().frameCount) return true;
    const engine::InputState& input = world().input();
    // Nothing pressed yet, so the wait goes on. Escape is tested apart from the names, so it ends
    // the wait even when no name came with it.
    if (input.keyNames.empty() && !input.KeyPressed(engine::Key::escape)) return true;
    // Only the first key named this frame counts. When Assign refuses it, nothing is applied or
    // saved, but the wait ends all the same.
    if (!input.keyNames.empty() && RunKeys::Assign(waitingKey, input.keyNames.front())) {
        // Assign changes only RunKeys::keys; the input's gesture keys follow through this call.
        RunKeys::Apply(world().input());
        Modules::SaveSettingValue();
    }
    waitingKey = -1;
    ShowKeys();
    return true;
}

void MessageSetting::ButtonLanguageClick() {
    PlayButtonSound();
    if (!listLanguages) return;
    listLanguages->SetActive(true);
    if (auto* animator = listLanguages->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    listLanguages->SendMessage("StartShowMessage");
}

void MessageSetting::ButtonVolumeBGClick() {
    PlayButtonSound();
    // Any value but 1 becomes 1, so an odd stored 5 turns to on at the first click and to off at
    // the next.
    Modules::volumeBackground = Modules::volumeBackground == 1 ? 0 : 1;
    ShowValues();
    // PlayAudioClipLoop reads volumeBackground when it starts the clip, so it must run after the
    // flip. Off is volume 0 with the loop still playing. With no PageMainGame in the world the
    // choice is just stored.
    if (auto* page = world().FindComponent<PageMainGame>())
        Modules::PlayAudioClipLoop(Modules::audioBackgrond, &page->object());
    Modules::SaveSettingValue();
}

void MessageSetting::ButtonVolumeATClick() {
    PlayButtonSound();
    // PlayAudioClipFree reads this at each call, so nothing else needs telling. The click above
    // was judged by the old value: switching effects off still clicks, switching them on is
    // silent.
    Modules::volumeAction = Modules::volumeAction == 1 ? 0 : 1;
    ShowValues();
    Modules::SaveSettingValue();
}

void MessageSetting::ButtonReducedEffects() {
    PlayButtonSound();
    // Out-of-range stored levels rejoin the cycle at low.
    Modules::reducedEffect = Modules::reducedEffect == kEffectsLow      ? kEffectsMedium
                             : Modules::reducedEffect == kEffectsMedium ? kEffectsHigh
                                                                        : kEffectsLow;
    ShowValues();
    Modules::SaveSettingValue();
}

void MessageSetting::SliderSensitivity(float value) {
    // Kept as a whole percentage: 0.374 becomes 37. In the default rounding mode nearbyint takes
    // halves to the even number, so 0.125 gives 12.
    Modules::valueSensitivity = static_cast<int>(std::nearbyint(value * 100.0f));
    Modules::UpdateValueSensitivity();
    // Each save is a durable commit of all eight settings: once per drag, not once per frame of it.
    sensitivityUnsaved = true;
}

// The final value is applied first, which also raises the unsaved flag, so a release saves even if
// no drag step came before it.
void MessageSetting::SliderSensitivityRelease(float value) {
    SliderSensitivity(value);
    SaveDraggedSensitivity();
}

// Shared by the release and OnDisable. The flag lets only the first of them save, so a drag
// released and then hidden is stored once.
void MessageSetting::SaveDraggedSensitivity() {
    if (!sensitivityUnsaved) return;
    sensitivityUnsaved = false;
    Modules::SaveSettingValue();
}

void MessageSetting::OnDisable() { SaveDraggedSensitivity(); }

void MessageSetting::ButtonCountryEnemy() {
    PlayButtonSound();
    Modules::countryEnemy = Modules::countryEnemy == 0 ? 1 : 0;
    ShowValues();
    Modules::SaveSettingValue();
}

void MessageSetting::ButtonCurvedWorld() {
    PlayButtonSound();
    Modules::curvedWorld = Modules::curvedWorld == 1 ? 0 : 1;
    if (curvedWorld) curvedWorld->SetActive(Modules::curvedWorld == 1);
    ShowValues();
    Modules::SaveSettingValue();
}

void MessageSetting::ButtonCloseMessage() {
    PlayButtonSound();
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    // In play, the dialog counts as opened from the pause screen; with any other status, home is
    // reported.
    int screen = Modules::statusGame == StatusGame::play ? kScreenPaused : kScreenHome;
    Constant::ReportScreen(screen);
}

void MessageSetting::ButtonPrivacyPolicy() {
    PlayButtonSound();
    std::string url = ScoreService::PrivacyUrl();
    if (!url.empty()) {
        engine::Application::OpenUrl(url);
        return;
    }
    ShowCaption(textPrivacyTitle.get(), AllLanguages::menuPrivacyPolicy);
    ShowCaption(textPrivacy.get(), AllLanguages::menuPrivacyText, LanguageFont::B);
    OpenBox(privacyBox.get());
}

void MessageSetting::ButtonPrivacyClose() {
    PlayButtonSound();
    CloseBox(privacyBox.get());
}

// StartShowMessage leaves this box's texts alone, so they are set here at each opening, in the
// language current at the click.
void MessageSetting::ButtonQuitGame() {
    PlayButtonSound();
    ShowCaption(textQuitAsk.get(), AllLanguages::menuQuitAsk);
    ShowCaption(textQuitApply.get(), AllLanguages::menuQuitGame);
    ShowCaption(textQuitCancel.get(), AllLanguages::menuCancel);
    OpenBox(quitBox.get());
}

void MessageSetting::ButtonQuitApply() {
    PlayButtonSound();
    engine::Application::Quit();
}

void MessageSetting::ButtonQuitCancel() {
    PlayButtonSound();
    CloseBox(quitBox.get());
}

void MessageSetting::OpenBox(engine::Object* box) {
    if (!box) return;
    box->SetActive(true);
    if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
}

// With an Animator only the trigger is set, and the box is still active on return; OpenInnerBox
// finds it until it goes inactive. Without one it is hidden at once.
void MessageSetting::CloseBox(engine::Object* box) {
    if (!box || !box->ActiveSelf()) return;
    if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    else box->SetActive(false);
}

// The quit box is looked at first, so it is the one Escape closes if both are active.
engine::Object* MessageSetting::OpenInnerBox() const {
    for (engine::Object* box : {quitBox.get(), privacyBox.get()})
        if (box && box->ActiveSelf()) return box;
    return nullptr;
}

// The order of the tests decides who gets Escape: an awaited key, then the language list, then an
// inner box, and the dialog itself last.
void MessageSetting::Update() {
    // Escape while a key is awaited gives up the wait; it does not also close the dialog.
    if (TakeKey()) return;
    if (frameOpened == world().time().frameCount) return;
    // The language list sits above this dialog and takes the back key while it is open.
    if (listLanguages && listLanguages->ActiveInHierarchy()) return;
    if (!world().input().KeyPressed(engine::Key::escape)) return;
    if (engine::Object* box = OpenInnerBox()) {
        PlayButtonSound();
        CloseBox(box);
        return;
    }
    ButtonCloseMessage();
}

}  // namespace trombel
