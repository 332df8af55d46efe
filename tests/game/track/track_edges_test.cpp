// The sides of the track: a swipe past an edge lane is stopped and bounced back on every piece.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "support/game_harness.h"

namespace trombel::test {
namespace {

// For each piece, and for each side, the runner goes from the middle lane to the edge lane, swipes
// outward once more, must come back to the edge lane, and returns to the middle. The next side or
// piece therefore starts from lane 0 again.
TEST(TrackEdgesTest, ASwipeOutwardFromAnEdgeLaneBouncesBackOnEveryPieceOfEveryScene) {
    Modules::gameGuide = "NO";
    GameHarness game("MainGame", 3);
    auto* track = engine::Camera::Main(game.world())->object().GetComponent<TerrainController>();
    game.Tap(540, 960);
    ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    HeroController& hero = *Modules::mainCharacter->GetComponent<HeroController>();
    const auto& scenes = CreatePoolTerrains::Instance->listSceneTerrain;
    for (int scene = 0; scene < static_cast<int>(scenes.size()); ++scene) {
        for (int index = 0; index < static_cast<int>(scenes[scene].listTerrain.size()); ++index) {
            const std::string code = scenes[scene].listTerrain[index];
            // The piece laid around the runner, with no obstacle near it, and the world stopped.
            Modules::indexTypeTerrain = scene;
            Modules::indexRunTerrain = index;
            Modules::pointRunTerrain = 0;
            // With no stored codes left over, scene and index decide which piece is laid first;
            // the assert on the front piece confirms it.
            Modules::listCodeTerrain.clear();
            Modules::statusGame = StatusGame::menu;
            track->ResetTerrain();
            Modules::statusGame = StatusGame::play;
            // Set after ResetTerrain, so a speed left by the reset cannot carry the piece away
            // from under the runner.
            Modules::speedGame = 0;
            ASSERT_EQ(track->listShowTerrain.front()->codeTerrain, code);
            for (int side : {-1, 1}) {
                SCOPED_TRACE(code + (side < 0 ? " left" : " right"));
                // Set again for each side, so that whatever the previous bounce did to it does not
                // carry over.
                Modules::distanceEnemy = 2;
                if (side < 0) hero.MoveLeft(false);
                else hero.MoveRight(false);
                // The lane number alone is not enough: the sideways move must be finished too, so
                // that the next swipe starts from rest in the edge lane.
                ASSERT_TRUE(game.Until(
                    [&] { return hero.NumberLane() == side && Dump(hero)["doneMoveLeftRight"].get<bool>(); }, 1));
                if (side < 0) hero.MoveLeft(false);
                else hero.MoveRight(false);
                float farthest = 0;
                // The condition also records the widest x on each check. The edge lane lies at 5
                // or -5, so the limit of 7.6 allows less than 2.6 units of overshoot.
                bool back = game.Until(
                    [&] {
                        farthest = std::max(farthest, std::abs(Modules::mainCharacter->transform().Position().x));
                        return Dump(hero)["doneBackHero"].get<bool>() && Dump(hero)["doneMoveLeftRight"].get<bool>() &&
                               std::abs(Modules::mainCharacter->transform().Position().x - 5.0f * side) < 0.01f;
                    },
                    1);
                EXPECT_TRUE(back) << "not bounced back into the lane";
                EXPECT_LT(farthest, 7.6f);
                // The bounce must not end the game, or the remaining pieces would be tried with a
                // runner that is no longer playing.
                ASSERT_EQ(Modules::statusGame, StatusGame::play);
                if (side < 0) hero.MoveRight(false);
                else hero.MoveLeft(false);
                ASSERT_TRUE(game.Until(
                    [&] { return hero.NumberLane() == 0 && Dump(hero)["doneMoveLeftRight"].get<bool>(); }, 1));
            }
        }
    }
    // gameGuide is static and outlives the harness, so it is set again for the tests that follow
    // in this process.
    Modules::gameGuide = "YES";
}

}  // namespace
}  // namespace trombel::test
