/*
 * Stops the game clock while the pause dialog is open and leads out of it by resuming or going
 * home. Resuming only sets a flag and closes the dialog; OnDisable sees the flag and starts the
 * countdown. Going home leaves the flag unset, so hiding the dialog starts no count.
 */
#include "game/flow/message_pause_game.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/message_time_count.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr int kScreenHome = 2;

}  // namespace

ENGINE_REGISTER_COMPONENT(MessagePauseGame)

void MessagePauseGame::Methods(engine::MethodTable<MessagePauseGame>& m) {
    m("ShowMessageBox", &MessagePauseGame::ShowMessageBox);
    m("ButtonCloseClick", &MessagePauseGame::ButtonCloseClick);
    m("ButtonHomeClick", &MessagePauseGame::ButtonHomeClick);
    m("UpdateLanguages", &MessagePauseGame::UpdateLanguages);
}

void MessagePauseGame::ShowMessageBox() {
    Modules::SetStatusButShareVideo(butShareVideo.get());
    UpdateLanguages();
    world().time().timeScale = 0;
    frameOpened = world().time().frameCount;
}

void MessagePauseGame::UpdateLanguages() {
    ShowCaption(textSetting.get(), AllLanguages::playSetting);
    ShowCaption(textGoHome.get(), AllLanguages::playGoHome);
    ShowCaption(textButUpVideo.get(), AllLanguages::menuUpVideo);
    ShowCaption(textMainMenu.get(), AllLanguages::mainMenu);
}

// True from the resume click until the countdown panel is hidden again; both buttons ignore clicks
// during that time.
bool MessagePauseGame::Resuming() const {
    return resumeAfterClose || (countTimeResume && countTimeResume->ActiveSelf());
}

// The count starts once the dialog has closed, so it never draws over the closing dialog.
void MessagePauseGame::ButtonCloseClick() {
    // A second click during the closing animation would start a second count.
    if (Resuming()) return;
    // Must be set before the dialog is hidden: without an animator, SetActive(false) below leads
    // to OnDisable, which reads it.
    resumeAfterClose = true;
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (auto* animator = object().GetComponent<engine::Animator>()) animator->SetTrigger("TriClose");
    else object().SetActive(false);
}

void MessagePauseGame::OnDisable() {
    if (!resumeAfterClose) return;
    // Cleared first, so a later hiding of the dialog does not start another count.
    resumeAfterClose = false;
    if (!countTimeResume) return;
    countTimeResume->SetActive(true);
    if (auto* count = countTimeResume->GetComponent<MessageTimeCount>()) {
        count->effectTimeShow = effectCount;
        count->StartCount();
    }
}

void MessagePauseGame::ButtonHomeClick() {
    if (Resuming()) return;
    // No countdown runs on this path, so the clock is restarted here.
    world().time().timeScale = 1;
    // The run's result is kept before ResetGame starts the page afresh.
    Modules::KeepRunResult();
    object().SetActive(false);
    Modules::autoTapPlay = false;
    if (auto* page = world().FindComponent<PageMainGame>()) page->ResetGame();
    engine::log::Info("pause: home");
    Constant::ReportScreen(kScreenHome);
}

void MessagePauseGame::Update() {
    // Opened in frame 500, the dialog ignores the escape key in frame 500 and reacts to it from
    // 501 on.
    if (frameOpened == world().time().frameCount) return;
    if (world().input().KeyPressed(engine::Key::escape)) ButtonCloseClick();
}

}  // namespace trombel
