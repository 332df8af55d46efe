/*
 * Follows the main game scene from the home page through the start animation and the run to its
 * end, and back by a reset. A tap starts the path menu, start, play, and a fall leads on to over;
 * the tests wait for these values of Modules::statusGame before they look at the scene. The
 * choices that shape a run, such as the guide, the character and the board, are static values in
 * Modules. They must be set before the tap or reset that reads them, and they outlast a harness.
 */
#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "game/core/modules.h"
#include "game/economy/skis_controller.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "game/track/terrain_controller.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

// The game is built by the member initialiser, so the scene already exists when SetUp turns the
// guide off. A test that wants the guide turns it on again before its tap.
class PageMainGameTest : public ::testing::Test {
protected:
    void SetUp() override { Modules::gameGuide = "NO"; }
    // These values are static and would carry over into the next test.
    void TearDown() override {
        Modules::gameGuide = "YES";
        Modules::startViewOnline = false;
    }
    // Looked up on each call because some tests replace the game halfway, which would leave a
    // stored reference behind.
    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    engine::Vec3 HeroAt() { return Modules::mainCharacter->transform().Position(); }
    bool Shown(const char* path) { return game->Find(path)->ActiveInHierarchy(); }
    // Returns false when the time runs out, so a caller that depends on the state has to assert
    // the result.
    bool Reach(StatusGame s, float seconds = 5) {
        return game->Until([s] { return Modules::statusGame == s; }, seconds);
    }
    void TapToPlay() { game->Tap(540, 960); }

    std::unique_ptr<test::GameHarness> game = std::make_unique<test::GameHarness>();
};

TEST_F(PageMainGameTest, StartReachesMenuWithTheRunnerAboveTheTrackInItsMenuClip) {
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    ASSERT_TRUE(Modules::mainCharacter);
    EXPECT_EQ(Modules::mainCharacter->Parent(), Modules::containMainGame.get());
    engine::Vec3 p = HeroAt();
    EXPECT_FLOAT_EQ(p.x, 0);
    EXPECT_FLOAT_EQ(p.y, Modules::pointHeroTerrain + 0.3f);
    EXPECT_FLOAT_EQ(p.z, 0);
    EXPECT_TRUE(Hero().aniHero->IsPlaying(Hero().aniActionMenu.name));
    EXPECT_TRUE(Shown("ContainMainGame/Canvas/UIMenu"));
    EXPECT_FALSE(Shown("ContainMainGame/Canvas/UIPlay"));
    EXPECT_TRUE(Page().createEnemyLeft);
    // A second would be enough for a fall to show, so the runner is held 0.3 above the track
    // height while in the menu.
    game->Seconds(1);
    EXPECT_FLOAT_EQ(HeroAt().y, Modules::pointHeroTerrain + 0.3f) << "the menu pose holds";
}

TEST_F(PageMainGameTest, AStoredCharacterCodeThatNamesNoCharacterRunsAsTheFirstOne) {
    // The reset builds the runner from this code. When no character matches, it takes "001" and
    // also writes that back, so the unknown code does not stay in use.
    Modules::codeHeroUse = "999";
    Page().ResetGame();
    ASSERT_TRUE(Modules::mainCharacter) << "a run without a runner";
    EXPECT_EQ(Hero().idHero, "001");
    EXPECT_EQ(Modules::codeHeroUse, "001");
}

TEST_F(PageMainGameTest, ATapPlaysTheStartAnimationThenStartsTheRunWithThePlayControls) {
    TapToPlay();
    // The home page is already hidden while the status still says menu, so the status alone does
    // not tell whether that page is visible.
    EXPECT_EQ(Modules::statusGame, StatusGame::menu) << "the camera moves first";
    EXPECT_FALSE(Shown("ContainMainGame/Canvas/UIMenu"));
    ASSERT_TRUE(Reach(StatusGame::start));
    EXPECT_TRUE(Page().mesAniStart);
    EXPECT_TRUE(Hero().aniHero->IsPlaying(Hero().aniOhNoMenu.name));
    EXPECT_LT(HeroAt().z, -1) << "jumped back to the start marker";
    ASSERT_TRUE(Reach(StatusGame::play, 2));
    EXPECT_TRUE(Shown("ContainMainGame/Canvas/UIPlay"));
    EXPECT_FLOAT_EQ(HeroAt().z, 0);
    EXPECT_EQ(Hero().aniHero->IsPlaying(Hero().aniRunNormal.name), true);
    // Camera minus runner: a positive y is above and a negative z is behind.
    engine::Vec3 behind = game->Find("CameraRig/Main Camera")->transform().Position() - HeroAt();
    EXPECT_NEAR(behind.y, 5.0f, 0.5f) << "the camera follows from behind and above";
    EXPECT_NEAR(behind.z, -9.6f, 0.5f);
    game->Seconds(2);
    // The tolerance of 0.05 is tighter than the menu's lift of 0.3, so a runner still in the menu
    // pose would fail.
    EXPECT_NEAR(HeroAt().y, Modules::pointHeroTerrain, 0.05f) << "stands on the track";
    // The runner stays at z 0 while running, so its position does not tell how far the run has
    // gone.
    EXPECT_FLOAT_EQ(HeroAt().z, 0);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
}

TEST_F(PageMainGameTest, TheBackKeyOpensSettingsOnTheHomePageAndNothingDuringTheStart) {
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::start));
    game->Key(engine::Key::escape);
    EXPECT_TRUE(Page().CheckNoMessageShow());

    // The new harness is built before the assignment destroys the old one, so both exist for a
    // moment. The new game starts on the home page.
    game = std::make_unique<test::GameHarness>();
    game->Key(engine::Key::escape);
    EXPECT_TRUE(Page().mesSetting->ActiveInHierarchy());
    EXPECT_FALSE(Page().CheckNoMessageShow());
}

TEST_F(PageMainGameTest, WithADialogOpenTheBackKeyLeavesItToTheDialog) {
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    // Opened directly and not through its button, as the test needs just a visible dialog. The
    // page must then leave the back key alone.
    Page().mesSetting->SetActive(true);
    game->Key(engine::Key::escape);
    EXPECT_FALSE(Page().mesPauseGame->ActiveInHierarchy());
    Page().mesSetting->SetActive(false);
    game->Key(engine::Key::escape);
    EXPECT_TRUE(Page().mesPauseGame->ActiveInHierarchy()) << "in play the back key pauses";
}

TEST_F(PageMainGameTest, FallingOffTheWorldEndsTheRunOnlyInPlay) {
    // Below the height of -50 that a falling runner has passed by the end of a run in the test
    // without track. In the menu it must change nothing.
    Modules::mainCharacter->transform().SetPosition({0, -60, 0});
    game->Frames(2);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);

    game = std::make_unique<test::GameHarness>();
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    Modules::mainCharacter->transform().SetPosition({0, -60, 0});
    game->Frames(2);
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
}

TEST_F(PageMainGameTest, WithoutTrackTheRunnerFallsAndTheRunEnds) {
    // Hides the pieces on show before the run starts, so the runner has nothing to stand on.
    for (auto& piece : TerrainController::OnMainCamera()->listShowTerrain) piece->object().SetActive(false);
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    // A second more than the default wait, since the runner has to fall the whole way.
    EXPECT_TRUE(Reach(StatusGame::over, 6));
    EXPECT_LT(HeroAt().y, -50);
}

TEST_F(PageMainGameTest, TheFirstRunShowsTheGuideAndLocksTheHeadStart) {
    // Set after the scene was loaded and still obeyed, which shows that the start of the run reads
    // it.
    Modules::gameGuide = "YES";
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    EXPECT_TRUE(Modules::panelGameGuide->ActiveInHierarchy());
    EXPECT_EQ(Modules::panelGameGuide->FindChild("TextGuide")->GetComponent<engine::UiText>()->text, "Swipe left");
    EXPECT_FALSE(Modules::allowUseHoverbike);
    EXPECT_EQ(Modules::distanceEnemy, 2);
}

TEST_F(PageMainGameTest, AWatchedOnlineRunHasNoGuideAndNoPause) {
    Modules::gameGuide = "YES";
    // Watching wins over the guide: the value set to YES above reads NO once the run has started.
    Modules::startViewOnline = true;
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_FALSE(Modules::panelGameGuide->ActiveInHierarchy());
    EXPECT_FALSE(Page().buttonPause->GetComponent<engine::Button>()->interactable);
    // Called directly, past the disabled button, so the handler has to refuse the pause by itself.
    Page().ButtonPauseGameClick();
    EXPECT_FALSE(Page().mesPauseGame->ActiveInHierarchy());
}

TEST_F(PageMainGameTest, TheChosenBoardIsTheOneOnTheHomePageAndRiddenInTheNextRun) {
    // Every part of the model under the runner named "Skis" comes from the board's own look.
    auto lookOf = [] {
        engine::Object* board = Modules::GetChildObject(Modules::mainCharacter.get(), "Skis");
        if (!board) return std::string("no board");
        auto* skis = board->GetComponent<SkisController>();
        std::vector<engine::MeshRenderer*> parts;
        board->GetComponentsInChildren(parts, true);
        // rfind with position 0 tests for a prefix, so a part passes when its mesh name begins
        // with the board's model file.
        for (engine::MeshRenderer* part : parts)
            if (part->mesh.rfind("models/skis_002.glb#", 0) != 0) return "a part of " + part->mesh;
        return (skis ? skis->idSkis : std::string("no id")) + " with " + std::to_string(parts.size()) + " parts";
    };
    // Must come before the reset, which gives the new runner its board.
    Modules::codeSkisUse = "002";
    Page().ResetGame();
    EXPECT_EQ(lookOf(), "002 with 8 parts") << "on the home page";
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    // Gives the run boards to spend, so that the space key can put one under the runner.
    Modules::totalSkis = 3;
    game->Key(engine::Key::space);
    ASSERT_TRUE(Modules::useSkis);
    EXPECT_EQ(lookOf(), "002 with 8 parts") << "ridden";
    EXPECT_EQ(Modules::GetChildObject(Modules::mainCharacter.get(), "Skis")->Parent()->name, "BoardMount");
    // TearDown does not restore this value, so the test does it itself.
    Modules::codeSkisUse = "001";
}

TEST_F(PageMainGameTest, ResetFromARunReturnsToTheMenuWithANewRunnerAndTheMenuCamera) {
    TapToPlay();
    ASSERT_TRUE(Reach(StatusGame::play));
    // Kept for comparing addresses and never dereferenced, because the reset replaces the runner.
    engine::Object* oldRunner = Modules::mainCharacter.get();
    Page().ResetGame();
    game->Seconds(0.2f);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_NE(Modules::mainCharacter.get(), oldRunner);
    EXPECT_TRUE(Shown("ContainMainGame/Canvas/UIMenu"));
    EXPECT_FALSE(Shown("ContainMainGame/Canvas/UIPlay"));
    EXPECT_TRUE(Page().object().GetComponent<engine::Animator>()->IsInState("CameraMenu"));
    EXPECT_NEAR(Page().object().transform().Position().z, 6.5f, 0.01f);
}

TEST_F(PageMainGameTest, AResetAskedForByAnotherPageStartsTheRunWithoutATap) {
    // The reset uses the request up, so the flag is false again at once and a later reset stays on
    // the home page.
    Modules::autoTapPlay = true;
    Page().ResetGame();
    EXPECT_FALSE(Modules::autoTapPlay);
    EXPECT_TRUE(Reach(StatusGame::play));
}

TEST_F(PageMainGameTest, TheModulesResetClearsTheLastRunsButtonsAndPanels) {
    // The lines up to the reset leave traces of a finished run: a multiplier label, an item timer,
    // a hidden arrow and a guide at step 3.
    Modules::textXPointPlay->text = "x7";
    game->world().CreateObject("OldTimer", Modules::containMesItems.get());
    Modules::panelGameGuide->SetActive(true);
    Modules::panelGameGuide->FindChild("ArrowGuide")->SetActive(false);
    Modules::gameGuide = "YES";
    Modules::stepGuide = 3;
    Modules::ResetGame();
    // The children are counted after a frame, which gives the removal of the old timer time to
    // take effect.
    game->Frames(1);
    EXPECT_EQ(Modules::textXPointPlay->text, "x1");
    EXPECT_EQ(Modules::containMesItems->ChildCount(), 0u);
    EXPECT_EQ(Modules::stepGuide, 0);
    EXPECT_TRUE(Modules::panelGameGuide->FindChild("ArrowGuide")->ActiveSelf());
}

}  // namespace
}  // namespace trombel
