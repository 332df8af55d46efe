#pragma once
// The pause dialog: while it is open, and until the resume count ends, the game clock stands still;
// the run itself stays in play. Home ends the run without results, keeping its coins and a better score.
#include "engine/core/reflect.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class MessagePauseGame : public engine::Component {
    ENGINE_COMPONENT(MessagePauseGame)
    using TextRef = engine::Ref<engine::UiText>;

public:
    // The countdown panel (with a MessageTimeCount) and the count it shows.
    engine::Ref<engine::Object> countTimeResume, effectCount;
    // Always shown disabled.
    engine::Ref<engine::Object> butShareVideo;
    TextRef textSetting, textGoHome, textButUpVideo, textMainMenu;

    template <class V>
    void Fields(V& v) {
        v("countTimeResume", countTimeResume);
        v("effectCount", effectCount);
        v("butShareVideo", butShareVideo);
        v("textSetting", textSetting);
        v("textGoHome", textGoHome);
        v("textButUpVideo", textButUpVideo);
        v("textMainMenu", textMainMenu);
    }
    static void Methods(engine::MethodTable<MessagePauseGame>& m);

    // The dialog was just opened: stops the game clock.
    void ShowMessageBox();
    // Resume: closes the dialog, then starts the count, which restarts the clock when it ends.
    void ButtonCloseClick();
    void ButtonHomeClick();
    void UpdateLanguages();

protected:
    void Update() override;
    void OnDisable() override;

private:
    bool Resuming() const;
    // Resume was pressed: the count starts when the dialog has closed.
    bool resumeAfterClose = false;
    // The back key that opened the dialog must not close it in the same frame.
    int frameOpened = -1;
};

}  // namespace trombel
