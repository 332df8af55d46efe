// The end of a crash: a paid revive, the first run's welcome gift, or the end of the run with its pages.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/process_memory.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/message_save_me.h"
#include "game/flow/page_main_game.h"
#include "game/flow/result_pages.h"
#include "game/persistence/save_load_data.h"
#include "game/publisher/constant.h"
#include "game/pursuit/enemy_controller.h"
#include "game/pursuit/race_match.h"
#include "game/runner/hero_controller.h"
#include "game/track/track_clearing.h"

namespace trombel {
namespace {
constexpr int kBonusCoins = 5000;
constexpr int kFarEnemy = 2;
constexpr int kScreenBonusFirst = 11;

PageMainGame* MainPage() {
    engine::World* world = engine::World::Current();
    return world ? world->FindComponent<PageMainGame>() : nullptr;
}
}  // namespace

void Modules::HandleGameOver() {
    // What the run freed goes back to the system while its pages show, rather than staying resident.
    engine::ReleaseFreeMemory();
    // A race's run ends into the race: its coins and best are kept when its result box is closed.
    if (engine::World* world = engine::World::Current())
        if (RaceMatch* match = RaceMatch::Find(*world); match && match->InRace()) return match->RunEnded();
    showScorePlay = true;
    if (KeepRunResult()) {
        OpenResultPage(containHighScore.get(), containMainGame.get());
        return;
    }
    OpenPageAfterScore(containMainGame.get());
}

bool Modules::KeepRunResult() {
    auto together = SaveLoadData::SaveTogether();
    UpdateIndexRunTerrain();
    totalCoin += coinPlayer;
    SaveCoin();
    if (scorePlayer <= totalScore) return false;
    totalScore = scorePlayer;
    SaveScore();
    return true;
}

bool Modules::HandleReborn() {
    const int price = MessageSaveMe::PriceNow();
    if (totalKey < price) return false;
    totalKey -= price;
    SaveKey();
    HeroController* hero = mainCharacter ? mainCharacter->GetComponent<HeroController>() : nullptr;
    if (hero) hero->ResetItemUse();
    RebornGame();
    if (hero) hero->ReStart();
    PlaySaveEffect(parReborn.get(), audioParReborn);
    if (engine::World* world = engine::World::Current(); world && mainCharacter)
        ClearTrackAround(*world, mainCharacter->transform().Position(), rangeReborn * speedGame);
    if (PageMainGame* page = MainPage())
        if (EnemyController* enemy = page->Enemy()) enemy->ReStart(false);
    // ReStart has put the runner back to running.
    return true;
}

void Modules::RebornGame() {
    statusGame = StatusGame::play;
    speedAddMoreUse = 1;
    useSkis = usePower = useMagnet = useRocket = useJumper = useXPoint = useCable = useBonus = false;
    distanceEnemy = kFarEnemy;
    timeSaveMe += 1;
    if (panelCrackGlass) panelCrackGlass->SetActive(false);
    runGameOverEffect = false;
    getPointFirst = false;
}

void Modules::ShowBonusFirst() {
    {
        // The gift and its flag: a crash between them would pay it again at the next run.
        auto together = SaveLoadData::SaveTogether();
        totalCoin += kBonusCoins;
        SaveCoin();
        if (std::find(listSkisUnlock.begin(), listSkisUnlock.end(), codeSkisReward) == listSkisUnlock.end()) {
            listSkisUnlock.push_back(codeSkisReward);
            SaveListSkisUnlock();
        }
        bonusFirst = 1;
        SaveBonusWinFirst();
    }
    engine::Object* box = bonusFirstBox.get();
    // Closing the dialog ends the run; without it the run ends here.
    if (!box) return HandleGameOver();
    box->SetActive(true);
    if (auto* animator = box->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
    engine::log::Info("welcome gift: coins and a hoverboard");
    Constant::ReportScreen(kScreenBonusFirst);
}

}  // namespace trombel
