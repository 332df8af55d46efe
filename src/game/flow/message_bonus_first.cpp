/*
 * Closes the welcome gift and hands over to the game-over handling, then plays the button sound
 * and reports the screen.
 */
#include "game/flow/message_bonus_first.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr int kScreenGameOver = 10;
}

ENGINE_REGISTER_COMPONENT(MessageBonusFirst)

void MessageBonusFirst::Methods(engine::MethodTable<MessageBonusFirst>& m) {
    m("ButtonCloseBox", &MessageBonusFirst::ButtonCloseBox);
}

void MessageBonusFirst::ButtonCloseBox() {
    // The box is hidden first, so it is already gone when HandleGameOver runs.
    object().SetActive(false);
    Modules::HandleGameOver();
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    engine::log::Info("welcome gift closed, game over");
    Constant::ReportScreen(kScreenGameOver);
}

}  // namespace trombel
