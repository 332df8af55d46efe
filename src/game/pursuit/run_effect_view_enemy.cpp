/*
 * Plays the outcome of a race on the opponent's view panel and leads over to the result box.
 * ResetView readies the panel for a race, then StartView or StartViewLeft starts the effect,
 * updates the counters and works out a milestone bonus. HideEffect later passes that bonus to
 * Modules::ShowMessageWinLose, which pays it, and opens the box with a copy of the hero's idle
 * model. The statusRun flag joins the steps: a second outcome is ignored until the next ResetView.
 */
#include "game/pursuit/run_effect_view_enemy.h"

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/pursuit/color_bg_win_lose.h"
#include "game/pursuit/message_result_online.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {
// One row of the win table. Both ends of the win range belong to it, and bonusBefore must match
// exactly.
struct Milestone {
    int fromWins, toWins, bonusBefore, coins, bonusAfter, titleWins;
};
// Wins from..to, the milestone last paid, the coins, the milestone paid now and the wins the title names.
constexpr Milestone kMilestones[] = {
    {3, 9, 0, 1000, 1, 3},      {10, 29, 0, 6000, 2, 10},   {10, 29, 1, 5000, 2, 10},
    {30, 100, 0, 16000, 3, 30}, {30, 100, 1, 15000, 3, 30}, {30, 100, 2, 10000, 3, 30},
};

std::string WinTitle(int wins) {
    std::string title = AllLanguages::playWinXTimes[Modules::indexLanguage];
    // Only the first '?' is replaced by the number; a text without one is returned unchanged.
    size_t mark = title.find('?');
    if (mark != std::string::npos) title.replace(mark, 1, std::to_string(wins));
    return title;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(RunEffectViewEnemy)

void RunEffectViewEnemy::Methods(engine::MethodTable<RunEffectViewEnemy>& m) {
    m("ResetView", &RunEffectViewEnemy::ResetView);
    m("HideEffect", &RunEffectViewEnemy::HideEffect);
}

// No two rows match the same input, so their order does not matter. At 10 wins, bonusWin 0 pays
// 6000, the skipped 1000 plus 5000, while bonusWin 1 pays 5000. At 12 wins with bonusWin 2 no row
// fits, and the result is 0 coins with bonusWin still 2.
WinMilestone RunEffectViewEnemy::MilestoneFor(int totalWin, int bonusWin) {
    for (const Milestone& m : kMilestones)
        if (totalWin >= m.fromWins && totalWin <= m.toWins && bonusWin == m.bonusBefore)
            return {m.coins, m.bonusAfter, m.titleWins};
    return {0, bonusWin, 0};
}

void RunEffectViewEnemy::ResetView() {
    if (avatarEnemy) avatarEnemy->sprite = Modules::fbEnemyAvatar ? Modules::fbEnemyAvatar : Modules::iconAvatarNull;
    if (auto* animator = object().GetComponent<engine::Animator>()) {
        // Triggers still pending from an earlier result are cleared, so that they cannot fire
        // after the panel closes.
        animator->ResetTrigger("TriWin");
        animator->ResetTrigger("TriLose");
        animator->SetTrigger("TriClose");
    }
    if (imageCheck) imageCheck->sprite = {};
    if (imageLoading) imageLoading->SetActive(true);
    if (textMessage) textMessage->text.clear();
    // Allows StartResult to run again for the next race.
    statusRun = false;
}

void RunEffectViewEnemy::StartView(bool gameWin) { StartResult(gameWin, false); }

void RunEffectViewEnemy::StartViewLeft() { StartResult(false, true); }

void RunEffectViewEnemy::StartResult(bool gameWin, bool failed) {
    // Keeps a second outcome from changing the counters or the bonus again.
    if (statusRun) return;
    statusRun = true;
    auto* animator = object().GetComponent<engine::Animator>();
    if (animator) animator->SetTrigger(gameWin ? "TriWin" : "TriLose");
    if (textMessage) {
        textMessage->text = gameWin ? "YOU\nWIN" : "YOU\nLOSE";
        textMessage->color = gameWin ? colorWin : colorLose;
    }
    mesWin = gameWin;
    if (!gameWin) {
        // A loss raises just one of the two counters; the failed flag has no effect on a win.
        ++(failed ? Modules::failNow : Modules::loseNow);
    } else {
        ++Modules::winNow;
        // Cleared first, so a win without a milestone does not show or pay the previous win's
        // bonus.
        stringTitle.clear();
        bonusCoins = 0;
        // At 100 total wins the total stops and no milestone is looked up, though winNow still
        // rises.
        if (Modules::totalWin < kMaxTotalWin) {
            ++Modules::totalWin;
            WinMilestone m = MilestoneFor(Modules::totalWin, Modules::bonusWin);
            if (m.bonusCoins > 0) {
                // The coins are only remembered here; they join the player's total when HideEffect
                // shows the message.
                bonusCoins = m.bonusCoins;
                Modules::bonusWin = m.bonusWin;
                stringTitle = WinTitle(m.titleWins);
            }
            // Runs for every win that raised the total, whether or not it reached a milestone.
            Modules::SaveBonusWinFirst();
        }
    }
    Modules::PlayAudioClipFree(audioEffect, false);
}

void RunEffectViewEnemy::HideEffect() {
    object().SetActive(false);
    if (Modules::panelHighScoreNow) Modules::panelHighScoreNow->SetActive(true);
    auto* page = world().FindComponent<PageMainGame>();
    if (page && page->containUIPlay) page->containUIPlay->SetActive(false);
    if (!mesWin) {
        Modules::ShowMessageWinLose(1, "", 0);
    } else {
        // A win can arrive while this player is still running, for OnResult does not wait for
        // runEnded, so the hero is stopped here.
        if (Modules::mainCharacter)
            if (auto* hero = Modules::mainCharacter->GetComponent<HeroController>()) hero->SetStopGame();
        Modules::ShowMessageWinLose(0, stringTitle, bonusCoins);
    }
    // Must come before the colouring below, because the backdrop may belong to the model copied
    // here.
    ShowResultModel();
    // The backdrop may be the model's scenery or the box's own panel.
    for (engine::Object* holder : {Modules::parentResultOnline.get(), Modules::resultOnlineBox.get()})
        if (auto* background = holder ? holder->GetComponentInChildren<ColorBGWinLose>(true) : nullptr)
            background->SetColor(mesWin);
    if (engine::Object* parent = Modules::parentResultOnline.get()) parent->SetActive(true);
    if (engine::Object* box = Modules::resultOnlineBox.get()) {
        box->SetActive(true);
        if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
        if (auto* message = box->GetComponent<MessageResultOnline>()) message->ShowMessageBox();
    }
    // Ends the view capture, which checks this flag before each picture.
    Modules::startViewOnline = false;
}

void RunEffectViewEnemy::ShowResultModel() {
    // The previous copy goes first, so at most one result model stands under the parent, and none
    // is left over when no new one can be made.
    if (resultModel) world().Destroy(resultModel.get());
    resultModel = nullptr;
    engine::Object* parent = Modules::parentResultOnline.get();
    auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
    if (!parent || !hero) return;
    engine::Object* model = (mesWin ? hero->modelIdelWin : hero->modelIdelLose).get();
    if (!model) return;
    // The hero's own model is only the source; the copy is what gets placed, shown and later
    // destroyed.
    engine::Object* copy = world().Instantiate(*model, parent);
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(engine::Quat());
    copy->transform().SetLocalScale({1, 1, 1});
    copy->SetActive(true);
    resultModel = copy;
}

}  // namespace trombel
