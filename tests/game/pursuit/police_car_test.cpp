/*
 * Follows the police car from the home page into the run, and through a reset. The car hangs on
 * the first piece of track, so it moves away with that piece once the run is on, and it is
 * switched off five seconds after the start status. Tests that need the piece call LayTrack first,
 * since FirstPiece reads the first entry of the track's list.
 */
#include "engine/anim/animation.h"
#include "engine/core/world.h"
#include "pursuit_fixture.h"

namespace trombel::test {
namespace {

class PoliceCarTest : public PursuitFixture {
protected:
    engine::Object* Car() { return Page().carPolice.get(); }
    engine::Object* FirstPiece() { return &track->listShowTerrain[0]->object(); }
    engine::Vec3 WaitingPlace() { return Page().pointPoliceCar + engine::Vec3{0, Modules::pointHeroTerrain, 0}; }
    static void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-3f);
        EXPECT_NEAR(a.y, b.y, 1e-3f);
        EXPECT_NEAR(a.z, b.z, 1e-3f);
    }
};

TEST_F(PoliceCarTest, OnTheHomePageTheCarWaitsOnTheFirstPieceWithItsLightsFlashing) {
    LayTrack();
    ASSERT_TRUE(Car());
    EXPECT_TRUE(Car()->ActiveInHierarchy());
    EXPECT_EQ(Car()->Parent(), FirstPiece());
    ExpectNear(Car()->transform().Position(), WaitingPlace());
    auto* lights = Car()->FindChild("Model")->GetComponent<engine::Animation>();
    // Two seconds of waiting tell a looping clip from one that plays once and stops.
    game->Seconds(2);
    EXPECT_TRUE(lights->IsPlaying("aniLights")) << "the lights loop";
}

TEST_F(PoliceCarTest, WithoutALaidTrackTheCarStillWaitsAtItsPlace) {
    ASSERT_TRUE(Car());
    EXPECT_TRUE(Car()->ActiveInHierarchy());
    ExpectNear(Car()->transform().Position(), WaitingPlace());
}

TEST_F(PoliceCarTest, TheCarRidesAwayWithTheFirstPieceAndIsGoneFiveSecondsAfterTheStart) {
    LayTrack();
    engine::Object* piece = FirstPiece();
    // Measured before the tap, so that the later check shows the car kept its place on the piece
    // while both moved.
    const float offset = Car()->transform().Position().z - piece->transform().Position().z;
    game->Tap(540, 960);
    EXPECT_EQ(Sounding(Modules::audioPoStart), 1) << "the siren at the tap";
    ASSERT_TRUE(Reach(StatusGame::start));
    // The five seconds count from this status, not from the tap or from play.
    const double started = game->world().time().time;
    ASSERT_TRUE(Reach(StatusGame::play));
    game->Seconds(1);
    EXPECT_TRUE(Car()->ActiveInHierarchy());
    EXPECT_EQ(Car()->Parent(), piece);
    EXPECT_LT(Car()->transform().Position().z, WaitingPlace().z - 5) << "left behind with the track";
    EXPECT_NEAR(Car()->transform().Position().z - piece->transform().Position().z, offset, 1e-3f);
    ASSERT_TRUE(game->Until([this] { return !Car()->ActiveSelf(); }, 6));
    EXPECT_NEAR(game->world().time().time - started, 5, 0.05);
}

TEST_F(PoliceCarTest, AResetDuringTheStartBuildsANewCarThatIsNotHidden) {
    LayTrack();
    game->Tap(540, 960);
    ASSERT_TRUE(Reach(StatusGame::start));
    // Kept as a Ref and not a plain pointer, because a Ref can be asked after the reset whether
    // its object is gone.
    engine::Ref<engine::Object> oldCar = Page().carPolice;
    Page().ResetGame();
    game->Frames(1);
    EXPECT_FALSE(oldCar);
    ASSERT_TRUE(Car());
    // Six seconds reach past the moment when the first start would have hidden the car.
    game->Seconds(6);
    EXPECT_TRUE(Car()->ActiveInHierarchy()) << "the hide of the abandoned start was cancelled";
    ExpectNear(Car()->transform().Position(), WaitingPlace());
}

}  // namespace
}  // namespace trombel::test
