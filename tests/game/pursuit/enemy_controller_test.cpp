/*
 * Runs the guard behind the runner in the real game and measures where it is, how fast it moves
 * and what it sounds like. The guard repeats the runner's path after a delay, and moves between a
 * near and a far point as Modules::distanceEnemy changes: 1 is near, 2 is far, and 0, being
 * caught, starts no move. That value, the game status and the sounds are shared through Modules,
 * so the tests write them directly and then run a frame for the guard to notice. The dump of the
 * guard's state shows whether a move is under way.
 */
#include "engine/core/world.h"
#include "pursuit_fixture.h"

namespace trombel::test {
namespace {

class EnemyControllerTest : public PursuitFixture {
protected:
    double Now() { return game->world().time().time; }
    nlohmann::json State() { return Dump(Enemy()); }
    // Runs until the guard's distance move is over.
    bool Arrive(float seconds = 3) {
        return game->Until([this] { return !State()["mesMoveNearFar"].get<bool>(); }, seconds);
    }
    // z speed of the guard over a few frames, positive forward.
    float ZSpeed() {
        float z0 = EnemyAt().z;
        double t0 = Now();
        // Six frames are long enough to average over, and the move has to last through them or the
        // speed comes out too low. The elapsed time is read from the world's clock and not
        // assumed.
        game->Frames(6);
        return static_cast<float>((EnemyAt().z - z0) / (Now() - t0));
    }
};

TEST_F(EnemyControllerTest, TheGuardReplaysALaneChangeItsDelayLaterAndEndsInTheRunnersLane) {
    for (int delay : {10, 25}) {
        SCOPED_TRACE(delay);
        game = std::make_unique<GameHarness>();
        // Set before the run starts, so that the whole run is followed with this delay.
        Enemy().timeDelayFollow = delay;
        StartRun();
        game->Seconds(1);
        EXPECT_NEAR(EnemyAt().x, 0, 1e-4);
        game->Key(engine::Key::left);
        // A time of -1 means not seen yet. Both characters are looked at before the frame is run,
        // so the two times are at most a frame off.
        double heroLeft = -1, guardLeft = -1;
        for (int i = 0; i < 120 && guardLeft < 0; ++i) {
            if (heroLeft < 0 && HeroAt().x < -0.01f) heroLeft = Now();
            if (EnemyAt().x < -0.01f) guardLeft = Now();
            game->Frames(1);
        }
        ASSERT_GT(heroLeft, 0);
        ASSERT_GT(guardLeft, 0);
        const double tick = 0.02, frame = 1.0 / 60;
        // The delay counts ticks of 0.02 s. A delay of 10 allows 0.175 to about 0.222 s, and 25
        // allows 0.475 to about 0.522 s: one tick less at the low end, one frame more at the high
        // end.
        EXPECT_GE(guardLeft - heroLeft, (delay - 1) * tick - 0.005);
        EXPECT_LE(guardLeft - heroLeft, delay * tick + frame + 0.005);
        ASSERT_TRUE(game->Until([this] { return HeroAt().x <= -5; }, 3));
        // Half a second is 25 ticks, the longer of the two delays, so the guard has had time to
        // replay the end of the lane change.
        game->Seconds(0.5f);
        EXPECT_NEAR(EnemyAt().x, -5, 0.01f);
        EXPECT_NEAR(EnemyAt().y, HeroAt().y, 0.01f);
    }
}

TEST_F(EnemyControllerTest, TheRunStartsNearThenTheGuardFallsBackWithTheFarSoundAndHidesOnArrival) {
    for (bool playAudio : {true, false}) {
        SCOPED_TRACE(playAudio);
        game = std::make_unique<GameHarness>();
        // The framework calls SetUp once for the whole test, so it is called again by hand for the
        // new game of this pass.
        SetUp();
        Enemy().playAudio = playAudio;
        StartRun();
        EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZNear);
        EXPECT_TRUE(EnemyShown());
        ASSERT_TRUE(game->Until([] { return Modules::distanceEnemy == 2; }, 6)) << "the runner's own timer";
        game->Frames(1);
        EXPECT_NEAR(ZSpeed(), -Enemy().speedMoveNearFar * Modules::speedGame, 0.05f);
        EXPECT_TRUE(EnemyShown()) << "seen falling back";
        EXPECT_EQ(Sounding(Modules::audioPoFar), playAudio ? 1 : 0);
        EXPECT_EQ(Sounding(Modules::audioPoNear), 0);
        ASSERT_TRUE(Arrive());
        EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZFar);
        EXPECT_FALSE(EnemyShown());
        game->Seconds(1);
        EXPECT_FALSE(EnemyShown()) << "a finished clip does not bring the model back";
        EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZFar);
        // Still the same count a second after arrival: the sound belongs to the change of distance
        // and is not repeated while the guard stays far.
        EXPECT_EQ(Sounding(Modules::audioPoFar), playAudio ? 1 : 0);
    }
}

TEST_F(EnemyControllerTest, AStumbleBringsTheGuardForwardWithTheNearSoundAndAChangeMidMoveTurnsItAround) {
    StartRun();
    // Set by hand, so that the test need not wait for the runner's own timer.
    Modules::distanceEnemy = 2;
    ASSERT_TRUE(game->Until([this] { return EnemyAt().z <= Enemy().pointZFar; }, 3));
    game->Frames(1);

    Modules::distanceEnemy = 1;
    game->Frames(1);
    EXPECT_TRUE(EnemyShown()) << "shown as it sets off";
    EXPECT_NEAR(ZSpeed(), Enemy().speedMoveNearFar * Modules::speedGame, 0.05f);
    EXPECT_EQ(Sounding(Modules::audioPoNear), 1);

    Modules::distanceEnemy = 2;
    game->Frames(1);
    EXPECT_LT(ZSpeed(), 0) << "turned around at once";
    // The counts add up over the run: the first fall back gave one far sound, this turn gives the
    // second.
    EXPECT_EQ(Sounding(Modules::audioPoFar), 2);
    Modules::distanceEnemy = 1;
    game->Frames(1);
    EXPECT_GT(ZSpeed(), 0);
    EXPECT_EQ(Sounding(Modules::audioPoNear), 2);
    ASSERT_TRUE(Arrive());
    EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZNear);
    EXPECT_TRUE(EnemyShown());
}

TEST_F(EnemyControllerTest, BeingCaughtStartsNoMoveTheRunnerPutsTheGuardAtTheNearPointInItsLane) {
    StartRun();
    Modules::distanceEnemy = 2;
    game->Frames(1);
    ASSERT_TRUE(Arrive());
    game->Key(engine::Key::right);
    ASSERT_TRUE(game->Until([this] { return EnemyAt().x >= 4.99f; }, 3));
    // Taken before the catch, so that the later comparison shows the catch itself added no sound.
    int farSounds = Sounding(Modules::audioPoFar);

    Modules::distanceEnemy = 0;
    game->Seconds(0.5f);
    EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZFar);
    EXPECT_FALSE(State()["mesMoveNearFar"].get<bool>());
    EXPECT_EQ(Sounding(Modules::audioPoNear), 0);
    EXPECT_EQ(Sounding(Modules::audioPoFar), farSounds);

    // Called by hand in the runner's place. It changes the distance and shows the model, and
    // leaves x alone.
    Enemy().SetNearFarPoint(false);
    EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZNear);
    EXPECT_NEAR(EnemyAt().x, 5, 0.01f) << "its own lane";
    EXPECT_TRUE(EnemyShown());
}

TEST_F(EnemyControllerTest, AReviveRestartsTheGuardFarBehindRunningAndForgetsThePathBeforeTheCrash) {
    StartRun();
    game->Key(engine::Key::left);
    ASSERT_TRUE(game->Until([this] { return EnemyAt().x <= -4.99f; }, 3));
    Modules::statusGame = StatusGame::over;
    game->Seconds(1);
    EXPECT_TRUE(State()["overGame"].get<bool>());
    EXPECT_NEAR(EnemyAt().x, -5, 0.01f) << "it stays in the lane of the crash";

    // What a paid revive does: play again, the guard far behind, both characters restarted.
    Modules::statusGame = StatusGame::play;
    Modules::distanceEnemy = 2;
    Hero().ReStart();
    Enemy().ReStart(false);
    EXPECT_FALSE(State()["overGame"].get<bool>());
    EXPECT_NEAR(EnemyAt().x, Enemy().pointX, 1e-4);
    EXPECT_FLOAT_EQ(EnemyAt().z, Enemy().pointZFar);
    EXPECT_FALSE(EnemyShown());
    EXPECT_TRUE(Enemy().aniEnemy->IsPlaying(Enemy().aniRun.name));
    // Looked at in each frame, because an old step replayed for a moment could be over again by
    // the time of a single check at the end.
    for (int i = 0; i < 30; ++i) {
        game->Frames(1);
        ASSERT_NEAR(EnemyAt().x, HeroAt().x, 0.01f) << "no step recorded before the revive replays, frame " << i;
    }
    game->Key(engine::Key::right);
    ASSERT_TRUE(game->Until([this] { return HeroAt().x >= 5; }, 3));
    game->Seconds(0.5f);
    EXPECT_NEAR(EnemyAt().x, 5, 0.01f);
    EXPECT_TRUE(Enemy().aniEnemy->IsPlaying(Enemy().aniRun.name));
}

TEST_F(EnemyControllerTest, ThePauseFreezesTheGuardAndRecordsNothing) {
    StartRun();
    game->Seconds(0.5f);
    game->world().time().timeScale = 0;  // what the pause dialog does
    Modules::mainCharacter->transform().SetPosition({-5, HeroAt().y, 0});
    game->Seconds(1);
    EXPECT_NEAR(EnemyAt().x, 0, 1e-4);
    game->world().time().timeScale = 1;
    // No frame runs between restoring the time scale and moving the runner back, so no tick sees
    // it at -5. A recorded pause would show within the next half second.
    Modules::mainCharacter->transform().SetPosition({0, HeroAt().y, 0});
    game->Seconds(0.5f);
    EXPECT_NEAR(EnemyAt().x, 0, 1e-4) << "the moment of the pause was never recorded";
}

}  // namespace
}  // namespace trombel::test
