/*
 * Runs the game against a local server that hands out the country's scores, one
 * "name;picture;score" row per line. Starting the game asks for them and fills three parallel
 * lists in Modules, where one index stands for one rival. The run's panel then shows a rival with
 * the downloaded picture, and a card appears when the runner's score goes past it. Replies and the
 * player's own score are set before StartGame, as that is when the request is made.
 */
#include "game/pursuit/load_list_enemy.h"

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/online/online_fixture.h"

namespace trombel {
namespace {

using namespace std::chrono_literals;

constexpr const char* kRivalPanel = "ContainMainGame/Canvas/UIPlay/PanelHighScoreNow";
constexpr const char* kPasses = "ContainMainGame/Canvas/UIPlay/ContainEffectAvatar";

class LoadListEnemyTest : public test::OnlineFixture {
protected:
    void TearDown() override {
        // One test switches the rivals off, and the value is static, so it is switched on again
        // here.
        Modules::countryEnemy = 1;
        OnlineFixture::TearDown();
    }
    void Play() {
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    engine::Object* Panel() { return game->Find(kRivalPanel); }
    const engine::Sprite& PanelPicture() { return Panel()->GetComponentInChild<engine::UiImage>("Avatar")->sprite; }
    std::string PanelName() { return Panel()->GetComponentInChild<engine::UiText>("TextHighScore")->text; }
};

TEST_F(LoadListEnemyTest, TheLadderKeepsTheCountrysScoresAtOrAboveTheBestInTheServicesOrder) {
    Modules::totalScore = 100;
    Modules::fbName = "Me";
    // With a best of 100, A, B and C stay, C because an equal score counts. The empty line is
    // skipped, D with 80 is too low, and F is not reached after the x of E, although 600 would
    // qualify.
    SetReply("GetScoreCountryQX.php",
             "A;Null;500\nB;http://h/b.png;300\n\nMe;Null;100\nC;Null;100\nD;Null;80\nE;Null;x\nF;Null;600\n");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !Modules::fbHighScore.empty(); }));
    EXPECT_EQ(Modules::fbNameEnemy, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(Modules::fbHighScore, (std::vector<float>{500, 300, 100}));
    EXPECT_EQ(Modules::fbAvatarEnemy, (std::vector<std::string>{"Null", "http://h/b.png", "Null"}))
        << "the player's own row is no rival; a score that is no number ends the list";
    Modules::fbName = "Null";
    EXPECT_EQ(Got("GetScoreCountryQX.php").size(), 1u);
}

TEST_F(LoadListEnemyTest, WithRivalsSwitchedOffNothingIsAskedAndTheLadderStaysEmpty) {
    Modules::countryEnemy = 0;
    SetReply("GetScoreCountryQX.php", "A;Null;500\n");
    StartGame();
    // That nothing is sent can only be seen by giving a request time to arrive.
    RunFor(800ms);
    EXPECT_TRUE(Modules::fbHighScore.empty());
    EXPECT_TRUE(Got("PostScoreQX.php").empty());
    EXPECT_TRUE(Got("GetScoreCountryQX.php").empty());
}

TEST_F(LoadListEnemyTest, TheRunsPanelShowsTheRivalsPictureAndPassesItWithACard) {
    Modules::totalScore = 100;
    SetReply("GetScoreCountryQX.php", "Mika;" + server.Url("/avatar.png") + ";150\n");
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return !Modules::fbHighScore.empty(); }));
    Play();
    // An empty path marks the downloaded picture, which has an image in memory and no asset file
    // behind it.
    ASSERT_TRUE(RunUntil([&] { return Panel()->ActiveInHierarchy() && PanelPicture().path.empty(); }, 8000ms));
    EXPECT_EQ(PanelName(), "MIKA");
    ASSERT_TRUE(PanelPicture().image);
    EXPECT_EQ(PanelPicture().image->width, 128);
    EXPECT_EQ(Modules::totalScoreNow, 150);
    // One point above the rival's 150 is enough to pass it.
    Modules::scorePlayer = 151;
    game->Frames(2);
    engine::Object* passes = game->Find(kPasses);
    ASSERT_EQ(passes->ChildCount(), 1u);
    engine::Object* card = passes->Child(0);
    EXPECT_EQ(card->GetComponentInChild<engine::UiText>("TextHighScore")->text, "MIKA");
    EXPECT_EQ(card->GetComponentInChild<engine::UiImage>("Avatar")->sprite.image, PanelPicture().image);
    EXPECT_FALSE(Panel()->ActiveInHierarchy()) << "the last rival passed ends the ladder";
}

}  // namespace
}  // namespace trombel
