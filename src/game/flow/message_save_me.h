#pragma once
// The revive offer after a crash: for a few seconds the player may pay keys to run on. The countdown counts
// physics steps, so it stands still while the game clock does.
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessageSaveMe : public engine::Component {
    ENGINE_COMPONENT(MessageSaveMe)
    using TextRef = engine::Ref<engine::UiText>;

public:
    // Its fill is the time left, 1 full to 0 empty.
    engine::Ref<engine::UiImage> iconCooldown;
    // This revive's price, and the keys owned.
    TextRef textKey, totalTextKey;
    int timeCooldown = 3;
    // The offer is open; once false it cannot fire again.
    bool mesShow = false;
    // The countdown's length and progress, in physics steps.
    int totalTime = 0, tunTime = 0;
    // Always shown disabled.
    engine::Ref<engine::Object> butShareVideo;
    TextRef textSaveMe, textButUpVideo;
    // The pay button (with a ButtonStatus) looks disabled, and the note says why, while the keys owned
    // do not cover the price.
    engine::Ref<engine::Object> butSaveMe;
    TextRef textNotEnough;

    template <class V>
    void Fields(V& v) {
        v("iconCooldown", iconCooldown);
        v("textKey", textKey);
        v("totalTextKey", totalTextKey);
        v("timeCooldown", timeCooldown);
        v("mesShow", mesShow);
        v("totalTime", totalTime);
        v("tunTime", tunTime);
        v("butShareVideo", butShareVideo);
        v("textSaveMe", textSaveMe);
        v("textButUpVideo", textButUpVideo);
        v("butSaveMe", butSaveMe);
        v("textNotEnough", textNotEnough);
    }
    static void Methods(engine::MethodTable<MessageSaveMe>& m);

    void StartShowMessage();
    // The captions in the player's language. The page sets them with the language too, so the dialog's
    // words are made ready with the scene rather than when it first opens in a run.
    void UpdateLanguages();
    // Pays and revives, or ends the offer when the keys do not suffice.
    void ButtonSaveMeClick();
    // Declines.
    void PanelOutsideClick();

    // The run ends without a revive: a fresh profile's first reward comes first. report adds the log line
    // and the screen code the offer's own endings send.
    static void EndOffer(bool report);
    // 2^timeSaveMe keys.
    static int PriceNow();

protected:
    void FixedUpdate() override;

private:
    void ShowAffordable();
};

}  // namespace trombel
