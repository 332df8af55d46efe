#include "game/online/page_achievement.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/effect_up_score.h"
#include "game/flow/page_main_game.h"
#include "game/localization/localized_caption.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PageAchievement)

void PageAchievement::Methods(engine::MethodTable<PageAchievement>& m) {
    m("CallStart", &PageAchievement::CallStart);
    m("ButtonHomeClick", &PageAchievement::ButtonHomeClick);
}

// Opened from the home page's ranking button, it shows the last run's values.
void PageAchievement::CallStart() {
    ShowCaption(textTitleScore.get(), AllLanguages::topScore);
    ShowCaption(textTitleCoin.get(), AllLanguages::playCoins);
    ShowCaption(textTitleBest.get(), AllLanguages::playHighScore);
    ShowCaption(textButHome.get(), AllLanguages::playGoHome);
    if (textScore) {
        textScore->text = std::to_string(engine::RoundToInt(Modules::scorePlayer));
        if (auto* effect = textScore->object().GetComponent<EffectUpScore>()) effect->StartEffect(Modules::scorePlayer);
    }
    if (textCoin) textCoin->text = std::to_string(Modules::coinPlayer);
    if (textBestScore) textBestScore->text = std::to_string(engine::RoundToInt(Modules::totalScore));
}

void PageAchievement::ButtonHomeClick() {
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (auto* page = world().FindComponent<PageMainGame>()) page->ResetGame();
}

void PageAchievement::Update() {
    // After this frame's ticks: the home page must not take the same key press as its own back key.
    if (world().input().KeyPressed(engine::Key::escape)) Invoke("ButtonHomeClick", 0);
}

}  // namespace trombel
