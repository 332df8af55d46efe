#pragma once
// The settings dialog. Every value lives in the game record and is stored at once, all settings together.
#include "engine/core/reflect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageSetting : public engine::Component {
    ENGINE_COMPONENT(MessageSetting)
    using TextRef = engine::Ref<engine::UiText>;

public:
    // The labels that show each setting's current value.
    TextRef valueLanguage, valueVolumeBG, valueVolumeAT, valueReducedEffect, valueSkyEffect, valueCountryEnemy,
        valueCurvedWorld;
    engine::Ref<engine::UiImage> iconFlag;
    engine::Ref<engine::Slider> sliderSensitivity;
    // The language list dialog (a MessageListLanguage).
    engine::Ref<engine::Object> listLanguages;
    // The object that bends the world; hidden, the world is drawn straight.
    engine::Ref<engine::Object> curvedWorld;
    TextRef textTitle, textLanguage, textBGMusic, textAGMusic, textLevelEffect, textSkyEffect, textSensitivity,
        textCompetitor, textCurvedWorld, textButtonPrivacyPolicy, textButtonQuitGame;
    // The run keys' row: its caption and the key of each move (left, right, jump, roll, hoverboard).
    TextRef textKeys, valueKeyLeft, valueKeyRight, valueKeyUp, valueKeyDown, valueKeySkis;
    // The quit button asks first, in this box: its question and its two buttons' captions.
    engine::Ref<engine::Object> quitBox;
    TextRef textQuitAsk, textQuitApply, textQuitCancel;
    // The privacy text the game ships, shown here when no score service serves it.
    engine::Ref<engine::Object> privacyBox;
    TextRef textPrivacyTitle, textPrivacy;

    template <class V>
    void Fields(V& v) {
        v("valueLanguage", valueLanguage);
        v("valueVolumeBG", valueVolumeBG);
        v("valueVolumeAT", valueVolumeAT);
        v("valueReducedEffect", valueReducedEffect);
        v("valueSkyEffect", valueSkyEffect);
        v("valueCountryEnemy", valueCountryEnemy);
        v("valueCurvedWorld", valueCurvedWorld);
        v("iconFlag", iconFlag);
        v("sliderSensitivity", sliderSensitivity);
        v("listLanguages", listLanguages);
        v("curvedWorld", curvedWorld);
        v("textTitle", textTitle);
        v("textLanguage", textLanguage);
        v("textBGMusic", textBGMusic);
        v("textAGMusic", textAGMusic);
        v("textLevelEffect", textLevelEffect);
        v("textSkyEffect", textSkyEffect);
        v("textSensitivity", textSensitivity);
        v("textCompetitor", textCompetitor);
        v("textCurvedWorld", textCurvedWorld);
        v("textButtonPrivacyPolicy", textButtonPrivacyPolicy);
        v("textButtonQuitGame", textButtonQuitGame);
        v("textKeys", textKeys);
        v("valueKeyLeft", valueKeyLeft);
        v("valueKeyRight", valueKeyRight);
        v("valueKeyUp", valueKeyUp);
        v("valueKeyDown", valueKeyDown);
        v("valueKeySkis", valueKeySkis);
        v("quitBox", quitBox);
        v("textQuitAsk", textQuitAsk);
        v("textQuitApply", textQuitApply);
        v("textQuitCancel", textQuitCancel);
        v("privacyBox", privacyBox);
        v("textPrivacyTitle", textPrivacyTitle);
        v("textPrivacy", textPrivacy);
    }
    static void Methods(engine::MethodTable<MessageSetting>& m);

    // Fills every caption and value label in the current language; also run after a language change.
    void StartShowMessage();
    void ButtonLanguageClick();
    // Music on or off; the loop restarts at the new volume.
    void ButtonVolumeBGClick();
    void ButtonVolumeATClick();
    // Low, medium, high, low again.
    void ButtonReducedEffects();
    // The slider's new value, 0..1: the swipes follow at once, the save waits for the drag's end.
    void SliderSensitivity(float value);
    void SliderSensitivityRelease(float value);
    // Rivals from the player's country or none; read when the rival ladder next loads.
    void ButtonCountryEnemy();
    void ButtonCurvedWorld();
    // Also the back key while the dialog is shown.
    void ButtonCloseMessage();
    // The score service's privacy page in the browser when a service is set, else the game's own text.
    void ButtonPrivacyPolicy();
    void ButtonPrivacyClose();
    // Asks whether to quit; the box's quit button quits.
    void ButtonQuitGame();
    void ButtonQuitApply();
    void ButtonQuitCancel();
    // The move's key button ("0" left ... "4" hoverboard): the next key pressed becomes its key; Escape,
    // or a key the interface owns, leaves it as it was.
    void ButtonKeyClick(const std::string& move);
    // The move whose key is awaited, or -1.
    int WaitingKey() const { return waitingKey; }

protected:
    void Update() override;
    // A dialog hidden during a drag still keeps what was dragged.
    void OnDisable() override;

private:
    void ShowValues();
    void ShowKeys();
    // A key for the awaited move, from the keys pressed this frame; true while one is awaited.
    bool TakeKey();
    void SaveDraggedSensitivity();
    void OpenBox(engine::Object* box);
    void CloseBox(engine::Object* box);
    // The quit or privacy box while one is open: the back key closes it first.
    engine::Object* OpenInnerBox() const;
    bool sensitivityUnsaved = false;
    // The back key that opened the dialog on the home page must not close it in the same frame.
    int frameOpened = -1;
    int waitingKey = -1;
    int frameWaiting = -1;
};

}  // namespace trombel
