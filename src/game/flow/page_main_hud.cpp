// The page's counters and panels: the home page's hoverboard and key gains, and the rival panel of a run.
#include <algorithm>
#include <string>

#include "engine/core/math.h"
#include "engine/text/utf8.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/online/score_service.h"

namespace trombel {
namespace {
// How long a counter's gain shows before the counter itself catches up.
constexpr float kGainShown = 0.3f;
constexpr float kRetryRivalsAfter = 1;
}  // namespace

void PageMainGame::EffectAddSkisKeys() {
    if (Modules::statusGame != StatusGame::menu) return;
    if (Modules::totalSkis != oldValueSkis) {
        Modules::ShowPanelEffectAddPoint(Modules::totalSkis - oldValueSkis, {}, parentSkis.get(), kGainShown);
        Invoke("UpdateNewTotalSkis", kGainShown);
        oldValueSkis = Modules::totalSkis;
    }
    if (Modules::totalKey != oldValueKeys) {
        Modules::ShowPanelEffectAddPoint(Modules::totalKey - oldValueKeys, {}, parentKey.get(), kGainShown);
        Invoke("UpdateNewTotalKey", kGainShown);
        oldValueKeys = Modules::totalKey;
    }
}

void PageMainGame::UpdateNewTotalSkis() {
    if (textSkis) textSkis->text = std::to_string(Modules::totalSkis);
}

void PageMainGame::UpdateNewTotalKey() {
    if (textKey) textKey->text = std::to_string(Modules::totalKey);
}

void PageMainGame::CheckAvatarEnemy() {
    // A run left for the home page before the list came has nothing to show any more.
    if (Modules::statusGame == StatusGame::menu) {
        Runtime = 0;
        return;
    }
    if (Modules::fbHighScore.empty() && Runtime < maxTime) {
        ++Runtime;
        Invoke("CheckAvatarEnemy", kRetryRivalsAfter);
        return;
    }
    Runtime = 0;
    UpdateAvatarEnemy();
}

void PageMainGame::UpdateAvatarEnemy() {
    if (Modules::startViewOnline) {
        if (panelViewEnemy) {
            panelViewEnemy->SetActive(true);
            panelViewEnemy->SendMessage("ResetView");
        }
    } else if (panelHighScoreNow) {
        panelHighScoreNow->SetActive(true);
    }
    Modules::totalScoreNow = Modules::totalScore;
    engine::Object* panel = panelHighScoreNow.get();
    auto* avatar = panel ? panel->GetComponentInChild<engine::UiImage>("Avatar") : nullptr;
    auto* name = panel ? panel->GetComponentInChild<engine::UiText>("TextHighScore") : nullptr;
    const auto& rivals = Modules::fbHighScore;
    if (rivals.empty()) {
        bool ownPicture = static_cast<bool>(Modules::fbMyAvatar);
        if (avatar) avatar->sprite = ownPicture ? Modules::fbMyAvatar : Modules::iconAvatarNull;
        if (name)
            name->text = ownPicture ? engine::ToUpperUtf8(Modules::fbName)
                                    : AllLanguages::playHighScore[Modules::indexLanguage];
    } else {
        // The null icon stands in while the rival's picture comes.
        if (avatar) avatar->sprite = Modules::iconAvatarNull;
        if (name)
            name->text = Modules::fbNameEnemy.empty() ? std::string() : engine::ToUpperUtf8(Modules::fbNameEnemy.back());
        if (!Modules::fbAvatarEnemy.empty()) LoadImage(Modules::fbAvatarEnemy.back());
        Modules::totalScoreNow = rivals.back();
    }
    // The ladder step keeps the missing points up to date from here on.
    if (Modules::textHighScore)
        Modules::textHighScore->text =
            std::to_string(engine::RoundToInt(std::max(0.0f, Modules::totalScoreNow - Modules::scorePlayer)));
}

void PageMainGame::LoadImage(const std::string& url) { StartTask(ScoreService::ShowRivalPicture(url)); }

}  // namespace trombel
