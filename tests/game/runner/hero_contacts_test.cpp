/*
 * Checks what the runner does on touching an obstacle: land, stumble, crash, be caught or ride a
 * wall. SetUp stops the real track and hides its obstacles, and the tests then place boxes of
 * known size or move them toward the runner. Two things decide many outcomes: where the contact
 * lies, and how far the pursuer is, which Modules::distanceEnemy gives as 2 for far, 1 for near
 * and 0 for caught. A stumble moves the pursuer from far to near, so tests that need a harmless
 * first stumble call PursuerFar before it. A hoverboard changes the result once more, since it
 * takes the crash in the runner's place.
 */
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/flow/panel_show_use_item.h"
#include "game/flow/run_feedback.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/bonus_road_down.h"
#include "game/track/terrain_controller.h"
#include "hero_runner_fixture.h"
#include "support/temp_dir.h"

namespace trombel::test {
namespace {

// Obstacles made in code on a stopped track, so that only they meet the runner.
class HeroContactsTest : public RunnerFixture {
protected:
    void SetUp() override {
        RunnerFixture::SetUp();
        auto* track = engine::Camera::Main(game.world())->object().GetComponent<TerrainController>();
        // With the controller off, the pieces stay where they are and an obstacle moves only when
        // a test moves it.
        track->SetEnabled(false);
        for (auto& piece : track->listShowTerrain) HideObstacles(piece->object());
        // A fatal failure here keeps the test body from running on a runner that never settled.
        ASSERT_TRUE(Settled());
    }
    void TearDown() override {
        // The board flag is static. Left on, it would soften the crashes of the next test.
        Modules::useSkis = false;
        RunnerFixture::TearDown();
    }
    // Walks the whole tree and switches off the objects that carry a BarrierController. The ground
    // has to stay, because the runner stands on it.
    static void HideObstacles(engine::Object& o) {
        if (o.GetComponent<BarrierController>()) o.SetActive(false);
        for (engine::Object* child : o.Children()) HideObstacles(*child);
    }
    // A barrier whose transform scale is its extent, as the authored ones are.
    BarrierInformation& Obstacle(const std::string& name, engine::Vec3 centre, engine::Vec3 scale,
                                 TypeFalling falling = TypeFalling::front) {
        engine::Object* o = Box(name, centre, {1, 1, 1}, "Vex-Barrier");
        // The box is made one unit wide and then scaled, so its world size equals the scale. A
        // centre at y 1 with a scale of 2 puts the top at 2.
        o->transform().SetLocalScale(scale);
        auto* info = o->AddComponent<BarrierInformation>();
        info->typeFalling = falling;
        return *info;
    }
    // Carries the object toward the runner until the runner reacts or it has passed.
    void Approach(engine::Object& o, float speed = 12) {
        // The limit of 120 frames is two seconds, or 24 units at the default speed, which carries
        // an obstacle from z 4 well past the runner.
        for (int i = 0; i < 120 && Modules::statusGame == StatusGame::play; ++i) {
            engine::Vec3 p = o.transform().Position();
            o.transform().SetPosition({p.x, p.y, p.z - speed / GameHarness::kFramesPerSecond});
            game.Frames(1);
            // The runner records the name of what it touched, so obstacles used together need
            // different names.
            if (State()["checkEnterExitCol"] == o.name) return;
        }
    }
    // Past the start, when the pursuer has fallen back.
    void PursuerFar() { ASSERT_TRUE(game.Until([] { return Modules::distanceEnemy == 2; }, 6)); }
    // A lane change to the right until it meets something; false when nothing happened.
    bool GrazeRight() {
        Hero().MoveRight(false);
        // A stumble clears doneBackHero until the runner is back in its lane, and a crash changes
        // the status. Either one ends the wait, so the caller must still check which of them
        // happened.
        return game.Until([this] { return !State()["doneBackHero"].get<bool>() || Modules::statusGame != StatusGame::play; }, 1);
    }
    // False when the runner has not returned within two seconds, as can happen after a crash.
    bool BackInLane() { return game.Until([this] { return State()["doneBackHero"].get<bool>(); }, 2); }
};

TEST_F(HeroContactsTest, ALowContactNearAnObstaclesTopIsALandingAndFarBelowItAFrontalCrash) {
    struct Case {
        const char* name;
        float y, scaleY;
        const char* kind;
        StatusGame status;
    };
    // The collider is a slab low on the runner's body; the transform's scale gives the top the rule reads.
    for (Case c : {Case{"NearTop", 0, 2, "bottom", StatusGame::play}, Case{"FarBelow", 0.3f, 4, "front", StatusGame::over}}) {
        // The crash has to come second, because it leaves the run over and Approach moves nothing
        // unless the game is in play.
        SCOPED_TRACE(c.name);
        BarrierInformation& info = Obstacle(c.name, {0, c.y, 4}, {2, c.scaleY, 1}, TypeFalling::back);
        auto* box = info.object().GetComponent<engine::BoxCollider>();
        // Dividing by scaleY cancels the transform's scale, so the slab is 0.5 high around y 0.05
        // in both cases. What differs is the top given by the scale: 0 + 1 = 1 for the first and
        // 0.3 + 2 = 2.3 for the second.
        box->size = {1, 0.25f / c.scaleY * 2, 1};
        box->center = {0, (0.05f - c.y) / c.scaleY, 0};
        Approach(info.object());
        EXPECT_EQ(State()["typeCollider"], c.kind);
        EXPECT_EQ(Modules::statusGame, c.status);
        game.world().Destroy(&info.object());
        game.Frames(1);
    }
    // Both checks look at the second case, the crash. The obstacle was marked back, so its clip is
    // aniDieBack although the contact itself is recorded as front.
    EXPECT_EQ(Hero().Status(), StatusHero::fallA);
    EXPECT_TRUE(Playing(Hero().aniDieBack)) << "the obstacle's own crash kind";
}

// The roof lies at 1 + 2 / 2 = 2. The runner starts above it, jumps and comes down on it, and the
// contact must count as ground and not as a crash.
TEST_F(HeroContactsTest, AFallOntoACarRoofLandsOnIt) {
    Obstacle("Car", {0, 1, 0}, {3, 2, 8});
    Modules::mainCharacter->transform().SetPosition({0, 4, 0});
    Hero().MoveUp(false);
    ASSERT_TRUE(game.Until([this] { return State()["checkFalling"].get<bool>(); }, 2));
    ASSERT_TRUE(game.Until([this] { return !State()["checkFalling"].get<bool>(); }, 3));
    EXPECT_EQ(State()["checkEnterExitCol"], "Car");
    EXPECT_EQ(Hero().Status(), StatusHero::run);
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    // A short wait lets the body come to rest before its height is measured.
    game.Seconds(0.3f);
    EXPECT_NEAR(Y(), 2, 0.05f) << "stands on the roof";
}

TEST_F(HeroContactsTest, ASideGrazeIsAStumbleBesideTheLaneAndACrashInIt) {
    PursuerFar();
    struct Case {
        float carX, width;
        StatusGame status;
    };
    // The first car covers x 3.5 to 6.5, beside the runner's lane. The second covers 1.3 to 1.5,
    // close enough that the same move counts as a frontal hit.
    for (Case c : {Case{5, 3, StatusGame::play}, Case{1.4f, 0.2f, StatusGame::over}}) {
        SCOPED_TRACE(c.carX);
        Obstacle("Car", {c.carX, 1, 0}, {c.width, 2, 10});
        ASSERT_TRUE(GrazeRight());
        EXPECT_EQ(Modules::statusGame, c.status);
        if (c.status == StatusGame::play) {
            EXPECT_EQ(State()["typeCollider"], "right");
            EXPECT_EQ(Modules::distanceEnemy, 1);
            // The track stands still during the bounce back, and its speed factor returns to 1
            // once the runner is in the lane again.
            EXPECT_EQ(Modules::speedAddMoreUse, 0) << "the track stops";
            ASSERT_TRUE(BackInLane());
            EXPECT_NEAR(Modules::mainCharacter->transform().Position().x, 0, 1e-4);
            EXPECT_EQ(Modules::speedAddMoreUse, 1);
        } else {
            EXPECT_EQ(State()["typeCollider"], "front");
            EXPECT_EQ(Hero().Status(), StatusHero::fallA);
        }
        // Both cases use the name Car, so the old one must be gone before Find looks for the next.
        // The frame after it lets the removal take effect.
        game.world().Destroy(game.world().Find("Car"));
        game.Frames(1);
    }
}

TEST_F(HeroContactsTest, TwoStumblesCloseTogetherGetTheRunnerCaught) {
    struct Case {
        float gap;
        bool caught;
    };
    // After a stumble the pursuer stays near for a while and then falls back. Six seconds are
    // enough for that, three are not. The caught case comes last because it ends the run.
    for (Case c : {Case{6, false}, Case{3, true}}) {
        SCOPED_TRACE(c.gap);
        PursuerFar();
        Obstacle("Car", {5, 1, 0}, {3, 2, 10});
        // The first stumble must be over completely, or the second move would meet the car during
        // the bounce back, which follows another rule.
        ASSERT_TRUE(GrazeRight() && BackInLane());
        ASSERT_EQ(Modules::distanceEnemy, 1);
        game.Seconds(c.gap);
        ASSERT_TRUE(GrazeRight());
        EXPECT_EQ(Modules::statusGame == StatusGame::over, c.caught);
        if (c.caught) {
            EXPECT_EQ(Hero().Status(), StatusHero::fallC);
            EXPECT_EQ(Modules::distanceEnemy, 0);
            EXPECT_TRUE(Playing(Hero().aniDieCatch));
            EXPECT_TRUE(Hero().IsInvoking("ShowBoxSaveMe"));
            // If this call stayed scheduled, the pursuer would drop back while it is holding the
            // runner.
            EXPECT_FALSE(Hero().IsInvoking("UpdateFarEnemy")) << "the crash cancels the pursuer's fall-back";
        }
        BackInLane();
        game.world().Destroy(game.world().Find("Car"));
        game.Frames(1);
    }
}

// No PursuerFar here: at the start the distance is already 1, so the first stumble has the same
// effect as a second one later.
TEST_F(HeroContactsTest, AStumbleRightAfterTheStartGetsTheRunnerCaught) {
    ASSERT_EQ(Modules::distanceEnemy, 1) << "the pursuer starts near";
    Obstacle("Car", {5, 1, 0}, {3, 2, 10});
    ASSERT_TRUE(GrazeRight());
    EXPECT_EQ(Modules::statusGame, StatusGame::over);
    EXPECT_EQ(Hero().Status(), StatusHero::fallC);
}

// The car throws the runner back, and the post stands in the way of that return. Without a board
// this second contact ends the run with fallB. With one, the board is used up, the post is cleared
// and the pursuer stays far.
TEST_F(HeroContactsTest, ASideGrazeDuringABounceBackIsABackSceneCrashOrCostsTheBoard) {
    for (bool board : {true, false}) {
        SCOPED_TRACE(board);
        PursuerFar();
        Modules::useSkis = board;
        engine::Ref<PanelShowUseItem> panel;
        if (board) {
            Modules::SetPanelShowItem(TypeItems::hoverboard, {});
            // The panel just added is the last child. It is held by a Ref because it may be
            // destroyed before the test looks at it again.
            panel = Modules::containMesItems->Child(Modules::containMesItems->ChildCount() - 1)->GetComponent<PanelShowUseItem>();
            ASSERT_TRUE(panel);
        }
        Obstacle("Car", {5, 1, 0}, {3, 2, 10});
        ASSERT_TRUE(GrazeRight());
        // Beside the way back, outside the runner's own lane.
        Obstacle("Post", {1.8f, 1, 0}, {0.4f, 2, 10});
        // Ends with the return to the lane or with the crash, so one wait serves both cases.
        game.Until([this] { return State()["doneBackHero"].get<bool>() || Modules::statusGame != StatusGame::play; }, 2);
        if (board) {
            EXPECT_EQ(Modules::statusGame, StatusGame::play);
            EXPECT_EQ(Modules::distanceEnemy, 2);
            // A panel that is already gone counts as ended, and so does one whose running time has
            // reached its total.
            EXPECT_TRUE(!panel || Dump(*panel)["runTimeCool"].get<int>() >= Dump(*panel)["totalTime"].get<int>())
                << "the board's panel ends";
            EXPECT_FALSE(game.world().Find("Post")->ActiveSelf()) << "cleared by the save";
            Modules::useSkis = false;
            BackInLane();
        } else {
            EXPECT_EQ(Modules::statusGame, StatusGame::over);
            EXPECT_EQ(Hero().Status(), StatusHero::fallB);
            EXPECT_TRUE(Playing(Hero().aniDieBackScene));
        }
        // The names are used again in the next round, so both obstacles are removed, and a missing
        // one is skipped.
        for (const char* name : {"Car", "Post"})
            if (engine::Object* o = game.world().Find(name)) game.world().Destroy(o);
        game.Frames(1);
    }
}

// The board clears barriers up to 100 x 0.78 = 78 units ahead. Near at 70 goes, Far at 90 stays,
// and Kept at 40 stays although it is in range, because it is marked neverDestroy.
TEST_F(HeroContactsTest, AFrontalCrashOnAHoverboardClearsTheTrackAheadWithinItsRange) {
    PursuerFar();
    Modules::useSkis = true;
    BarrierInformation& wall = Obstacle("Wall", {0, 1.5f, 4}, {3, 3, 1});
    auto group = [&](const char* name, float z, bool keep) {
        // Placed at x 5, away from the middle lane, so that the runner meets nothing but the wall.
        BarrierInformation& info = Obstacle(name, {5, 1, z}, {3, 2, 4});
        info.neverDestroy = keep;
        auto* barrier = info.object().AddComponent<BarrierController>();
        // Started by hand, so that a cleared startNow afterwards can be put down to the board's
        // save.
        barrier->CallStart();
        return &info.object();
    };
    engine::Object* near = group("Near", 70, false);
    engine::Object* kept = group("Kept", 40, true);
    engine::Object* far = group("Far", 90, false);
    Approach(wall.object());
    EXPECT_EQ(Modules::statusGame, StatusGame::play) << "the run goes on";
    EXPECT_FALSE(wall.object().ActiveSelf());
    EXPECT_FALSE(near->ActiveSelf());
    EXPECT_FALSE(near->GetComponent<BarrierController>()->startNow);
    EXPECT_TRUE(kept->ActiveSelf());
    EXPECT_TRUE(far->ActiveSelf()) << "beyond 100 x 0.78";
}

TEST_F(HeroContactsTest, OnAHoverboardAWallThatCarriesItStartsAWallRideInsteadOfAStumble) {
    PursuerFar();
    // The board is used through a real key press here, so the test gets its own store in a
    // temporary folder.
    TempDir profile;
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
    game.Key(engine::Key::space);
    ASSERT_TRUE(Modules::useSkis) << "the double tap rides the board";
    game.Seconds(1);
    // Gives null when the effect or its particle system is missing, so the assertion below must
    // pass before the pointers are used.
    auto sparks = [](const char* side) {
        engine::Object* effect = Modules::mainCharacter->FindDeep(side);
        return effect ? effect->GetComponent<engine::ParticleSystem>() : nullptr;
    };
    ASSERT_TRUE(sparks("SparkL") && sparks("SparkR")) << "the board carries its sparks";
    EXPECT_FALSE(sparks("SparkR")->IsPlaying());
    BarrierInformation& wall = Obstacle("Wall", {5, 1.5f, 0}, {3, 3, 20});
    // This mark turns the contact into a ride. Without it the same wall beside the lane would
    // cause a stumble.
    wall.supportSkis = true;
    Hero().MoveRight(false);
    ASSERT_TRUE(game.Until([this] { return State()["handleJumpSkisWall"].get<int>() != 0; }, 1));
    // The value is 0 when there is no wall ride, and 2 stands for a wall on the right.
    EXPECT_EQ(State()["handleJumpSkisWall"], 2) << "the wall on the right";
    EXPECT_EQ(State()["mesAniRunNow"], "wallRightSkis");
    EXPECT_TRUE(sparks("SparkR")->IsPlaying()) << "sparks at the edge on the wall";
    EXPECT_FALSE(sparks("SparkL")->IsPlaying());
    EXPECT_EQ(Modules::distanceEnemy, 2) << "no stumble";
    EXPECT_TRUE(State()["mesStartJump"].get<bool>());
    // At the top of the ride's jump a half-speed bounce back (1 unit/s) carries it back.
    ASSERT_TRUE(game.Until([this] { return !State()["doneBackHero"].get<bool>(); }, 2));
    // From the wall back to the middle lane the slow return takes far longer than a normal one,
    // hence the limit of five seconds.
    EXPECT_TRUE(game.Until([this] { return std::abs(Modules::mainCharacter->transform().Position().x) < 1e-4f; }, 5))
        << "the ride ends with a bounce back to the lane";
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    // This comes before the end of the scope, because the local TempDir is destroyed right after
    // it.
    engine::KeyValueStore::UseDefault(nullptr);
}

TEST_F(HeroContactsTest, AnObstaclesTopIsTrackGroundOnlyWhenMarkedSoAndAFallingPlateIsNoGround) {
    for (bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        BarrierInformation& car = Obstacle("Car", {0, 1, 20}, {3, 2, 8});
        car.neverDestroy = marked;
        // The track's ground probe runs down the middle lane from the runner's height.
        car.object().transform().SetPosition({0, 1, 0});
        // The runner stands off to the side at x 5 and touches nothing, while the probe still runs
        // down the middle lane. From height 3 it meets the car's top at 2 when that is marked, and
        // otherwise passes it and finds the track at 0.
        Modules::mainCharacter->transform().SetPosition({5, 3, 0});
        EXPECT_NEAR(Hero().GetGroundNear(), marked ? 2 : 0, 1e-3);
        game.world().Destroy(&car.object());
        game.Frames(1);
    }
    engine::Object* plate = Box("Plate", {0, 0.15f, 0}, {4, 0.3f, 6}, "Vex-Terrain");
    auto* trap = plate->AddComponent<BonusRoadDown>();
    // The plate's top is at 0.15 + 0.3 / 2 = 0.3, so the runner is placed exactly on it.
    Modules::mainCharacter->transform().SetPosition({0, 0.3f, 0});
    EXPECT_TRUE(Hero().CheckNearGround(5.5f));
    trap->StartTrap();
    // No frame has run since StartTrap, so the plate has not moved yet. The answer must come from
    // the trap having started.
    EXPECT_FALSE(Hero().CheckNearGround(5.5f)) << "the plate is falling away";
}

TEST_F(HeroContactsTest, AParkedTrainIsClimbedByItsRampAndRiddenOnTop) {
    PursuerFar();
    engine::Object* train = game.world().Instantiate(*game.world().Template("obstacles/parked_train"));
    train->transform().SetPosition({0, 0, 25});
    train->SetActive(true);
    float highest = 0;
    // 150 frames are 2.5 seconds, in which the train covers 50 units at speed 20: from z 25 to
    // -25, past the runner. The loop stops early if the runner crashes.
    for (int i = 0; i < 150 && Modules::statusGame == StatusGame::play; ++i) {
        engine::Vec3 p = train->transform().Position();
        train->transform().SetPosition({p.x, p.y, p.z - 20 / GameHarness::kFramesPerSecond});
        game.Frames(1);
        // The peak is recorded because the runner may already have left the roof when the loop
        // ends.
        highest = std::max(highest, Y());
    }
    EXPECT_EQ(Modules::statusGame, StatusGame::play);
    // The ramp carries the runner up at the train's speed; it may leave the ramp's top with a little lift.
    EXPECT_GT(highest, 3.8f) << "up the ramp onto the roof";
    // The upper limit catches a ramp that throws the runner into the air instead of carrying it
    // up.
    EXPECT_LT(highest, 5.0f);
}

TEST_F(HeroContactsTest, EachCrashKindShowsItsMotionAndOffersTheReviveAfterItsDelay) {
    // A stand-in for the revive dialog, so the offer opens instead of the run ending.
    engine::Object* box = game.world().CreateObject("SaveMeBox");
    box->SetActive(false);
    Modules::mesSaveMeBox = box;
    // The crash's slow motion would stretch the delays this test times.
    game.Find("CameraRig/Main Camera")->GetComponent<RunFeedback>()->SetEnabled(false);
    struct Case {
        TypeFalling kind;
        StatusHero status;
        float delay;
    };
    // The next crash is reported while the game is still over from the one before, and it is
    // accepted all the same, so the cases need no new run between them.
    for (Case c : {Case{TypeFalling::front, StatusHero::fallA, 1}, Case{TypeFalling::back, StatusHero::fallA, 1},
                   Case{TypeFalling::backScene, StatusHero::fallB, 2}, Case{TypeFalling::policeCatch, StatusHero::fallC, 3}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Hero().ColliderWithBarrier(c.kind);
        EXPECT_EQ(Modules::statusGame, StatusGame::over);
        EXPECT_EQ(Hero().Status(), c.status);
        // The delay is checked from both sides: the offer is still pending 0.1 s before its time
        // and gone 0.1 s after it.
        game.Seconds(c.delay - 0.1f);
        EXPECT_TRUE(Hero().IsInvoking("ShowBoxSaveMe"));
        game.Seconds(0.2f);
        EXPECT_FALSE(Hero().IsInvoking("ShowBoxSaveMe"));
    }
    // Unlike over, the stop status blocks a crash completely, so no offer is scheduled.
    Modules::statusGame = StatusGame::stop;
    Hero().ColliderWithBarrier(TypeFalling::front);
    EXPECT_FALSE(Hero().IsInvoking("ShowBoxSaveMe")) << "no crash once the game is stopped";
}

}  // namespace
}  // namespace trombel::test
