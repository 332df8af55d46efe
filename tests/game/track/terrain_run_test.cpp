/*
 * Checks how the track moves while the game runs: distance turned into score, the knock-back after
 * a crash, the rise in speed and the bonus road. The tests set the static Modules fields, step the
 * world by hand, and read the result from the controller's queue and from the same fields. Frame
 * lengths differ between tests because some rules count frames and others follow the time step.
 */
#include "game/track/track_score.h"
#include "track_fixture.h"

namespace trombel::test {
namespace {

class RunTest : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        for (int i = 0; i < 6; ++i) Piece({Code("N", i)});
        for (int i = 0; i < 12; ++i) Piece({Code("B", i)});
        std::vector<std::string> bonus;
        for (int i = 0; i < 12; ++i) bonus.push_back(Code("B", i));
        Build({{"N0", "N1", "N2", "N3", "N4", "N5"}, bonus}, {0}, {1});
        engine::Object* hud = world.CreateObject("Score");
        // Set after TrackFixture::SetUp, which clears this pointer.
        Modules::textScorePlay = hud->AddComponent<engine::UiText>();
    }
};

TEST_F(RunTest, TheWorldMovesAtTheEditedSpeedAndTheScoreFollowsTheDistance) {
    Modules::statusGame = StatusGame::play;
    Modules::xPointPlayer = 2;
    track->pointBySpeed = 0.5f;
    track->ResetTerrain();
    float z0 = QueueZ().front();
    // The track moves once per fixed step.
    const float step = world.time().fixedDeltaTime;
    world.Frame(step);
    // 60 is the fixture's numEditSpeed and 0.78 the speed after a reset. The factors 0.5 and 2
    // cancel out, so the score equals the distance: a step of 0.02 would give 0.936, shown as 1.
    float d = 60 * 0.78f * step;
    EXPECT_NEAR(QueueZ().front(), z0 - d, 1e-4);
    EXPECT_NEAR(Modules::scorePlayer, d * 0.5f * 2, 1e-4);
    EXPECT_EQ(Modules::textScorePlay->text, "0000001");
}

TEST_F(RunTest, TheScoreTextRoundsHalvesToEvenAndPadsToSevenDigits) {
    struct Case {
        float score;
        const char* text;
    };
    // 1234.5 and 2.5 go down to an even number, 3.5 goes up to one. Seven digits is a minimum
    // width, so an eight-digit score is not cut.
    for (Case c : {Case{1234, "0001234"}, Case{1234.5f, "0001234"}, Case{2.5f, "0000002"}, Case{3.5f, "0000004"},
                   Case{0, "0000000"}, Case{12345678, "12345678"}})
        EXPECT_EQ(ScoreText(c.score), c.text) << c.score;
}

TEST_F(RunTest, AFatalCrashKnocksTheWorldBackThreeUnitsAQuarterPerFrame) {
    track->ResetTerrain();
    Modules::statusGame = StatusGame::over;
    float z0 = QueueZ().front();
    int frames = 0;
    // Twelve frames give exactly 3 units, which is not yet past the limit; the thirteenth gives
    // 3.25 and ends it. The cap of 100 keeps the loop finite if the effect never starts.
    while (!Modules::runGameOverEffect && frames < 100) {
        world.Frame(kFrame);
        ++frames;
    }
    EXPECT_EQ(frames, 13) << "the first z past 3 units back";
    EXPECT_NEAR(QueueZ().front(), z0 + 13 * 0.25f, 1e-4);
    Frames(5);
    EXPECT_NEAR(QueueZ().front(), z0 + 13 * 0.25f, 1e-4) << "the knock-back ends there";
}

TEST_F(RunTest, TheSpeedRiseStopsForGoodPastTheMaximumUntilTheNextReset) {
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
    // Close enough to the maximum for thirty frames to reach it; the exact comparison shows that
    // the speed ends on the maximum, not above it.
    Modules::speedGame = Modules::maxSpeedGame - 0.0015f;
    for (int i = 0; i < 30; ++i) world.Frame(0.1f);
    EXPECT_EQ(Modules::speedGame, Modules::maxSpeedGame);
    Modules::speedGame = 1;
    for (int i = 0; i < 30; ++i) world.Frame(0.1f);
    EXPECT_EQ(Modules::speedGame, 1) << "the rise is not armed again";
    track->ResetTerrain();
    for (int i = 0; i < 30; ++i) world.Frame(0.1f);
    EXPECT_GT(Modules::speedGame, 1.02f);
}

TEST_F(RunTest, ABonusRoadScrollsBackWithoutScoreThenRunsItsPiecesForwards) {
    Modules::statusGame = StatusGame::play;
    Modules::useBonus = true;
    track->ResetTerrain();
    // A marker: any write of the score text during the backward scroll would replace it.
    Modules::textScorePlay->text = "before";
    track->SetBonusScene();
    EXPECT_EQ(QueueCodes(), (std::vector<std::string>{"B11", "B10", "B9", "B8", "B7"}));
    EXPECT_EQ(QueueZ(), (std::vector<float>{0, -10, -20, -30, -40}));
    EXPECT_EQ(Modules::speedGame, 0);
    // RunFront reaches 1 when the road turns to run forwards; 600 frames are ten seconds at most.
    for (int i = 0; i < 600 && track->RunFront() < 1; ++i) world.Frame(kFrame);
    ASSERT_EQ(track->RunFront(), 1);
    EXPECT_EQ(Modules::scorePlayer, 0) << "no score while the road scrolls backwards";
    EXPECT_EQ(Modules::textScorePlay->text, "before");
    EXPECT_TRUE(Modules::startBonusRoad);
    EXPECT_FLOAT_EQ(Modules::speedGame, 0.78f);
    EXPECT_EQ(QueueCodes(), (std::vector<std::string>{"B0", "B1", "B2", "B3", "B4"}));
    std::vector<std::string> laid;
    // Five of the twelve pieces are already laid, so seven changes of the front piece bring in B5
    // to B11. An eighth change only removes B7.
    for (int i = 0; i < 7; ++i) laid.push_back(RunToNextPiece());
    EXPECT_EQ(laid, (std::vector<std::string>{"B5", "B6", "B7", "B8", "B9", "B10", "B11"}));
    EXPECT_GT(Modules::scorePlayer, 0);
    RunToNextPiece();
    EXPECT_EQ(QueueCodes(), (std::vector<std::string>{"B8", "B9", "B10", "B11"})) << "laying stops at the end";
}

}  // namespace
}  // namespace trombel::test
