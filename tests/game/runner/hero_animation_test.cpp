/*
 * Checks which clip the hero plays, at what speed, and which movement kind is recorded beside it.
 * CallAniNew changes both the clip and the kind, while CallAniMenu plays a clip without touching
 * the kind. The guards that allow a jump or a return to running answer from that kind. The tests
 * run on a full game, and the last one uses a hero made for display.
 */
#include <gtest/gtest.h>

#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"

namespace trombel {
namespace {

class HeroAnimationTest : public ::testing::Test {
protected:
    // With the guide off, the tap in StartRun leads to play within five seconds. The setting is
    // static and outlives the test, so TearDown puts it back.
    void SetUp() override { Modules::gameGuide = "NO"; }
    void TearDown() override { Modules::gameGuide = "YES"; }
    void StartRun() {
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    engine::AnimationState& State(const Clip& clip) { return *Hero().aniHero->State(clip); }
    // The recorded kind is private and is read by name from the dumped state.
    std::string Kind() { return test::Dump(Hero())["mesAniRunNow"]; }

    test::GameHarness game;
};

TEST_F(HeroAnimationTest, RunClipsAreCappedAndActionClipsAreNot) {
    StartRun();
    EXPECT_FLOAT_EQ(State(Hero().aniRunNormal).speed, 1.75f) << "3 x 1 + 0, capped at maxSpeedAni";
    EXPECT_EQ(State(Hero().aniRunNormal).wrapMode, engine::WrapMode::loop);
    // An action clip goes above the run cap of 1.75: 3 x 0.75 + 0 = 2.25. The next call gives 3 x
    // 2 + 1 = 7, which shows that the fourth argument scales the speed and the fifth is added to
    // it.
    Hero().CallAniNew(Hero().aniLeftNormal, TypeAniRun::moveNormalLeft, false, 0.75f, 0, -1);
    EXPECT_FLOAT_EQ(State(Hero().aniLeftNormal).speed, 2.25f);
    EXPECT_EQ(State(Hero().aniLeftNormal).wrapMode, engine::WrapMode::once);
    Hero().CallAniNew(Hero().aniLeftNormal, TypeAniRun::moveNormalLeft, false, 2, 1, -1);
    EXPECT_FLOAT_EQ(State(Hero().aniLeftNormal).speed, 7);
}

TEST_F(HeroAnimationTest, AMissingClipPlaysNothingAndKeepsTheKind) {
    StartRun();
    // A character whose template names no fall or catch clip.
    Hero().aniFallNormal = {};
    // An empty clip is a valid setting. CallAniNew then leaves the running clip and its kind as
    // they were, and CallAniMenu returns a length of 0.
    Hero().aniDieCatch = {};
    Hero().CallAniNew(Hero().aniFallNormal, TypeAniRun::fallNormal, false, 1, 0, -1);
    EXPECT_EQ(Kind(), "runNormal");
    EXPECT_TRUE(Hero().aniHero->IsPlaying(Hero().aniRunNormal.name));
    EXPECT_EQ(Hero().CallAniMenu(Hero().aniDieCatch, 1, false), 0);
}

TEST_F(HeroAnimationTest, ASideClipHandsBackToTheRunClipWhenItEnds) {
    StartRun();
    Hero().MoveLeft(true);
    EXPECT_EQ(Kind(), "moveNormalLeft");
    // The playing time is the clip's length divided by its speed. The extra 0.05 s lets the
    // hand-back happen before the check.
    float clipSeconds = State(Hero().aniLeftNormal).length() / State(Hero().aniLeftNormal).speed;
    game.Seconds(clipSeconds + 0.05f);
    EXPECT_EQ(Kind(), "runNormal");
    EXPECT_TRUE(Hero().aniHero->IsPlaying(Hero().aniRunNormal.name));
}

TEST_F(HeroAnimationTest, CallAniMenuReturnsTheLengthAtItsSpeed) {
    float length = State(Hero().aniOhNoMenu).length();
    EXPECT_FLOAT_EQ(Hero().CallAniMenu(Hero().aniOhNoMenu, 2, false), length / 2);
    EXPECT_TRUE(Hero().aniHero->IsPlaying(Hero().aniOhNoMenu.name));
    EXPECT_EQ(Kind(), "runNormal") << "menu clips leave the run kind alone";
}

TEST_F(HeroAnimationTest, TheGuardsFollowTheKindRanges) {
    struct Case {
        TypeAniRun kind;
        bool runBasic, returnRun, jump;
    };
    const Case cases[] = {{TypeAniRun::runNormal, true, true, true},  {TypeAniRun::runJumper, true, true, true},
                          {TypeAniRun::runBonus, false, true, true},  {TypeAniRun::jumpNormal, false, false, false},
                          {TypeAniRun::fallJumper, false, false, true}, {TypeAniRun::moveNormalLeft, false, true, true}};
    for (const Case& c : cases) {
        // The same run clip is played under each kind, so a different answer from the guards can
        // come only from the kind.
        Hero().CallAniNew(Hero().aniRunNormal, c.kind, true, 1, 0, -1);
        EXPECT_EQ(Hero().CheckAniRunBasic(), c.runBasic) << static_cast<int>(c.kind);
        EXPECT_EQ(Hero().CheckAniAllowReturnRun(), c.returnRun) << static_cast<int>(c.kind);
        EXPECT_EQ(Hero().CheckAniAllowJump(), c.jump) << static_cast<int>(c.kind);
    }
    // The last kind, moveNormalLeft, allows a jump, so the refusal here is due to the cable. The
    // flag is static and is cleared again below.
    Modules::useCable = true;
    EXPECT_FALSE(Hero().CheckAniAllowJump());
    EXPECT_FALSE(Hero().CheckAniAllowDown());
    EXPECT_FALSE(Hero().CheckAniAllowSkis());
    Modules::useCable = false;
}

// After SetupShowMenu the copy has neither a body nor a collider. Even with the game set to play,
// ReStart and MoveLeft must leave it where it was put, while its menu clips still work.
TEST_F(HeroAnimationTest, ADisplayCopyHasNoBodyAndIgnoresReStart) {
    engine::Object* copy = game.world().Instantiate(*game.world().Template("hero_001"));
    copy->SetActive(true);
    auto* hero = copy->GetComponent<HeroController>();
    hero->SetupShowMenu(1);
    game.Frames(1);
    EXPECT_EQ(copy->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_FALSE(hero->myCollider);
    copy->transform().SetPosition({3, 1, 2});
    hero->ReStart();
    Modules::statusGame = StatusGame::play;
    hero->MoveLeft(true);
    game.Frames(5);
    EXPECT_EQ(copy->transform().Position(), (engine::Vec3{3, 1, 2}));
    EXPECT_FLOAT_EQ(hero->CallAniMenu(hero->aniIdleMenu, 1, true), hero->aniHero->State(hero->aniIdleMenu)->length());
    // The status is shared through Modules, so it is set back for whatever runs next.
    Modules::statusGame = StatusGame::menu;
}

}  // namespace
}  // namespace trombel
