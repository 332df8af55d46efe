/*
 * Walks the first-run guide through its lessons: left, right, up, down, board, head start. The
 * tests call the runner's moves directly, then compare the step counter, the panel's text, arrow
 * and icon, and the saved flag. The state lives in static Modules fields, so a test can jump
 * straight to a lesson by setting stepGuide, and TearDown has to put the guide flag back for later
 * tests.
 */
#include <gtest/gtest.h>

#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"
#include "game/persistence/save_load_data.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

// The first run of a fresh profile, in play with the guide shown.
class HeroGuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store on the temporary folder is installed before the tap that starts the run, so
        // what the guide saves goes to this profile and LoadData can read it back.
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::gameGuide = "YES";
        Modules::totalSkis = 5;
        Modules::totalHeadStart = 3;
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    void TearDown() override {
        Modules::gameGuide = "YES";
        // The store is dropped here, before the members are destroyed, so it lets go of its
        // database before the folder goes.
        engine::KeyValueStore::UseDefault(nullptr);
    }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    // A side move made while another is under way is queued and does not advance the lesson yet,
    // so tests wait here between lane changes. The flag is read from the runner's dumped state.
    bool Settled() {
        return game.Until([this] { return test::Dump(Hero())["doneMoveLeftRight"].get<bool>(); }, 2);
    }
    engine::Object* Guide(const char* child) { return Modules::panelGameGuide->FindChild(child); }
    std::string Text() { return Guide("TextGuide")->GetComponent<engine::UiText>()->text; }
    float ArrowZ() { return Guide("ArrowGuide")->transform().LocalEulerAngles().z; }
    bool IconShown() { return Guide("IconItemBuy")->GetComponent<engine::UiImage>()->Enabled(); }
    // Picks the text in the current language, so the comparisons do not depend on which language
    // is set.
    const std::string& Say(const AllLanguages::Texts& t) { return t[Modules::indexLanguage]; }

    test::TempDir profile;
    test::GameHarness game;
};

TEST_F(HeroGuideTest, EachLessonAdvancesOnItsOwnActionOnly) {
    Hero().MoveRight(true);
    Hero().UseSkis();
    EXPECT_EQ(Modules::stepGuide, 0) << "right and the board are not the first lesson";
    ASSERT_TRUE(Settled());
    Hero().MoveLeft(true);
    EXPECT_EQ(Modules::stepGuide, 1);
    EXPECT_EQ(Text(), Say(AllLanguages::playSwipeRight));
    EXPECT_NEAR(ArrowZ(), 180, 0.01f);
    ASSERT_TRUE(Settled());

    Hero().MoveUp(true);
    Hero().MoveDown(true);
    EXPECT_EQ(Modules::stepGuide, 1);
    Hero().MoveRight(true);
    EXPECT_EQ(Modules::stepGuide, 2);
    EXPECT_EQ(Text(), Say(AllLanguages::playSwipeUp));
    EXPECT_NEAR(ArrowZ(), 270, 0.01f);
    ASSERT_TRUE(Settled());

    Hero().MoveUp(true);
    EXPECT_EQ(Modules::stepGuide, 3);
    EXPECT_EQ(Text(), Say(AllLanguages::playSwipeDown));
    EXPECT_NEAR(ArrowZ(), 90, 0.01f);
    // The roll follows the jump with no wait between them: up and down advance the guide at the
    // call, without the settling that side moves need.
    Hero().MoveDown(true);
    EXPECT_EQ(Modules::stepGuide, 4);
    EXPECT_EQ(Text(), Say(AllLanguages::playUseHoverboard));
    EXPECT_FALSE(Guide("ArrowGuide")->ActiveSelf());

    Hero().UseSkis();
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_EQ(Text(), Say(AllLanguages::playUseHoverbike));
    EXPECT_TRUE(IconShown());
    // The step is already 5, but with head starts in stock the guide stays on until one is used,
    // so the flag is still YES.
    EXPECT_TRUE(Modules::allowUseHoverbike) << "the head-start button is the last lesson";
    EXPECT_EQ(Modules::gameGuide, "YES");
}

TEST_F(HeroGuideTest, AQueuedMoveAdvancesWhenItStartsNotWhenItIsQueued) {
    Hero().MoveRight(true);
    game.Frames(2);
    Hero().MoveLeft(true);
    EXPECT_EQ(Modules::stepGuide, 0);
    ASSERT_TRUE(game.Until([] { return Modules::stepGuide == 1; }, 2));
    EXPECT_EQ(Hero().NumberLane(), 1) << "the queued left has only just started";
}

TEST_F(HeroGuideTest, AGestureOutsidePlayOrARefusedBoardLeavesTheLesson) {
    Modules::stepGuide = 4;
    Modules::totalSkis = 0;
    Hero().UseSkis();
    EXPECT_EQ(Modules::stepGuide, 4) << "no board to ride";
    // The stock is filled again so that only the game status can be what refuses the board this
    // time.
    Modules::totalSkis = 5;
    Modules::statusGame = StatusGame::over;
    Hero().UseSkis();
    EXPECT_EQ(Modules::stepGuide, 4);
}

TEST_F(HeroGuideTest, WithoutAHeadStartTheBoardEndsTheGuideSavesItAndHidesThePanel) {
    Modules::totalHeadStart = 0;
    Modules::stepGuide = 4;
    Hero().UseSkis();
    EXPECT_EQ(Modules::stepGuide, 5);
    EXPECT_EQ(Text(), Say(AllLanguages::playBeginMove));
    EXPECT_FALSE(IconShown());
    EXPECT_EQ(Modules::gameGuide, "NO");
    EXPECT_EQ(SaveLoadData::LoadData("SaveGameGuide", true), "NO");
    // The panel stays up for about a second to show the closing text: still there at 0.9 seconds,
    // gone by 1.1.
    game.Seconds(0.9f);
    EXPECT_TRUE(Modules::panelGameGuide->ActiveSelf());
    game.Seconds(0.2f);
    EXPECT_FALSE(Modules::panelGameGuide->ActiveSelf());
}

}  // namespace
}  // namespace trombel
