// The end of a run: where the track stands, the run's coins and a new best are saved at once.
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"

namespace trombel {
namespace {
// Until the result pages exist the home page comes back by itself, after a moment to see the crash.
constexpr float kBackHomeAfter = 2.5f;
}  // namespace

void Modules::HandleGameOver() {
    UpdateIndexRunTerrain();
    showScorePlay = true;
    totalCoin += coinPlayer;
    SaveCoin();
    if (scorePlayer > totalScore) {
        totalScore = scorePlayer;
        SaveScore();
    }
    engine::World* world = engine::World::Current();
    if (PageMainGame* page = world ? world->FindComponent<PageMainGame>() : nullptr)
        page->Invoke("ResetGame", kBackHomeAfter);
}

}  // namespace trombel
