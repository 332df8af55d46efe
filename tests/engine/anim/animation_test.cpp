/*
 * Plays animation clips on a headless world and checks the poses, clip times and properties that
 * result. One group of tests builds clips in code and plays them on a hero with a child named
 * Body; the other writes JSON clip and scene files to the fixture's content folder and loads them.
 * In both, a clip's tracks find their targets by path from the object holding the Animation, and
 * stepping the world's frames advances the clip and writes its values. A pose is therefore read
 * only after at least one frame has run since Play.
 */
#include <gtest/gtest.h>

#include "anim_fixture.h"
#include "engine/core/animated_properties.h"
#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_loader.h"

namespace {

using engine::Animation;
using engine::AnimationClip;
using engine::ClipProperty;
using engine::ClipTrack;
using engine::Vec3;
using engine::WrapMode;

// x goes from 0 to 10 over one second.
engine::ClipPtr Slide(const std::string& name, const std::string& path = "", float length = 1) {
    // With linear keys x is 10 * time / length, so for the default length of 1 the tests read the
    // clip time off the body: x 2.5 means 0.25 s.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    ClipTrack track;
    track.path = path;
    track.property = ClipProperty::position;
    track.times = {0, length};
    // Values lie flat, three for each key: (0, 0, 0) at the start and (10, 0, 0) at the end.
    track.values = {0, 0, 0, 10, 0, 0};
    clip->tracks.push_back(track);
    return clip;
}

// A component whose own field a clip can drive. Animates() tells which property names it accepts,
// and SetAnimatedProperty() gets the sampled values, of which alpha needs just the first.
class Fade : public engine::Component, public engine::AnimatedProperties {
    ENGINE_COMPONENT(Fade)
public:
    float alpha = 1;
    bool Animates(std::string_view property) const override { return property == "alpha"; }
    void SetAnimatedProperty(std::string_view, const float* values, int) override { alpha = values[0]; }
};
// Registration lets a scene file create the component by its type name, as the Panel scene below
// does.
ENGINE_REGISTER_COMPONENT(Fade)

class ClipPlayer : public trombel::test::AnimFixture {
protected:
    // The body has to exist before a clip is bound, since a bound clip does not pick up children
    // added later. The hero is already there: member initializers run before this body, and the
    // world belongs to the base class.
    ClipPlayer() {
        body = world.CreateObject("Body", hero);
        anim = hero->AddComponent<Animation>();
        anim->AddClip(Slide("Run", "Body"));
        anim->AddClip(Slide("Jump", "Body"));
    }
    float BodyX() const { return body->transform().LocalPosition().x; }

    engine::Object* hero = world.CreateObject("Hero");
    engine::Object* body;
    Animation* anim;
};

TEST_F(ClipPlayer, ALoopingClipWrapsToItsStart) {
    anim->State("Run")->wrapMode = WrapMode::loop;
    anim->Play("Run");
    Seconds(1.25f);
    EXPECT_TRUE(anim->IsPlaying("Run"));
    // 75 frames make 1.25 s; one length of 1 s is taken off, which leaves 0.25 s and x 2.5.
    EXPECT_NEAR(anim->State("Run")->time, 0.25f, 1e-3f);
    EXPECT_NEAR(BodyX(), 2.5f, 0.02f);
}

TEST_F(ClipPlayer, AOnceClipStopsAtItsEndAndHoldsItsLastPose) {
    anim->Play("Run", WrapMode::once);
    Seconds(0.9f);
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(0.2f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FALSE(anim->IsPlaying("Run"));
    // After 66 frames the clip is 0.1 s past its end, yet x is exactly 10: the last key holds and
    // is not extrapolated to 11.
    EXPECT_FLOAT_EQ(BodyX(), 10);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(BodyX(), 10);
    // Rewound for its next play.
    EXPECT_EQ(anim->State("Run")->time, 0);
}

TEST_F(ClipPlayer, ACrossFadeTakesOverFromTheFoundPoseAndAPlainPlaySnaps) {
    struct Case {
        float crossFade;
        float lowAfterOneFrame, highAfterOneFrame;
    };
    // Run stands at x 5 when Jump (from x 0) takes over: snapping shows Jump's first frame at once, a
    // fade starts from the run's pose.
    for (Case c : {Case{0, 0, 0.3f}, Case{0.2f, 4.5f, 5.5f}}) {
        // Run must come in without a fade in both cases, and the second pass would otherwise
        // inherit no known setting if the cases were reordered.
        anim->crossFade = 0;
        anim->Play("Run");
        anim->State("Run")->time = 0.5f;
        Seconds(1.0f / 60);
        anim->crossFade = c.crossFade;
        anim->Play("Jump");
        // Jump is now one frame in, at x 0.17, while Run had reached 5.17. Snapping shows 0.17.
        // With a fade of 0.2 s one frame is a twelfth of the way, so the body is still near Run's
        // pose.
        Seconds(1.0f / 60);
        EXPECT_GE(BodyX(), c.lowAfterOneFrame) << "fade " << c.crossFade;
        EXPECT_LE(BodyX(), c.highAfterOneFrame) << "fade " << c.crossFade;
        Seconds(0.3f);
        // 1 + 18 frames put Jump at 0.317 s, past the 0.2 s fade, hence x 3.17.
        EXPECT_NEAR(BodyX(), 3.17f, 0.1f) << "the fade is over and Jump alone places the body";
        // Stop rewinds Jump; without it the next case would resume Jump from here, because Play
        // does not restart a clip.
        anim->Stop();
    }
}

TEST_F(ClipPlayer, SpeedTwoReachesTheEndInHalfTheTime) {
    anim->State("Run")->speed = 2;
    anim->Play("Run");
    Seconds(0.25f);
    // 0.25 s at double speed is clip time 0.5. The next two steps bring it to 0.9, still playing,
    // and then to 1.1, past the end.
    EXPECT_NEAR(BodyX(), 5, 0.02f);
    Seconds(0.2f);
    EXPECT_TRUE(anim->IsPlaying());
    Seconds(0.1f);
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_FLOAT_EQ(BodyX(), 10);
}

TEST_F(ClipPlayer, PlayingASecondClipStopsTheFirstOfItsLayerOnly) {
    auto wave = Slide("Wave", "Body");
    anim->AddClip(wave);
    // Run and Jump keep the default layer, so Wave is the only clip that starting Jump must leave
    // alone.
    anim->State("Wave")->layer = 1;
    anim->Play("Run");
    anim->Play("Wave");
    Seconds(0.3f);
    anim->Play("Jump");
    // Checked without running a frame: Play itself stops and rewinds the other clip of the layer.
    EXPECT_FALSE(anim->IsPlaying("Run"));
    EXPECT_EQ(anim->State("Run")->time, 0);
    EXPECT_TRUE(anim->IsPlaying("Jump"));
    EXPECT_TRUE(anim->IsPlaying("Wave"));
}

TEST_F(ClipPlayer, PlayGoesOnFromTheCurrentTimeAndStopRewinds) {
    anim->Play("Run");
    Seconds(0.5f);
    // Playing a clip that is already running does not restart it: 0.5 s and 0.1 s add up to x 6,
    // where a restart would give 1.
    anim->Play("Run");
    Seconds(0.1f);
    EXPECT_NEAR(BodyX(), 6, 0.02f);
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->State("Run")->time, 0);
    // Starting from a chosen time, as the runner restarts its clips at 0.
    anim->State("Run")->time = 0.8f;
    anim->Play("Run");
    Frames(1);
    // Play keeps a time set beforehand: 0.8 s and one frame make 0.817 s, so x is 8.17.
    EXPECT_NEAR(BodyX(), 8.17f, 0.02f);
}

TEST_F(ClipPlayer, AChildAddedAfterTheClipBoundIsAnimatedOnceRebound) {
    anim->AddClip(Slide("Wave", "Cape"));
    anim->Play("Wave", WrapMode::loop);
    // The first frame binds the clip while there is no Cape, so its track has no target. The clip
    // plays on regardless, and the child created next stays at 0 until Rebind looks the paths up
    // again.
    Frames(1);
    engine::Object* cape = world.CreateObject("Cape", hero);
    Frames(1);
    EXPECT_EQ(cape->transform().LocalPosition().x, 0);
    anim->Rebind();
    Frames(1);
    EXPECT_GT(cape->transform().LocalPosition().x, 0);
}

TEST_F(ClipPlayer, AnUnknownClipPlaysNothing) {
    EXPECT_FALSE(anim->Play("Fly"));
    EXPECT_FALSE(anim->IsPlaying());
    // An unknown name gives a null state, so a caller must check it before use, whereas Length can
    // be asked freely and answers 0.
    EXPECT_EQ(anim->State("Fly"), nullptr);
    EXPECT_EQ(anim->Length("Fly"), 0);
}

TEST_F(ClipPlayer, GameTimeClipsStopAtTimeScaleZeroUnscaledOnesGoOn) {
    engine::Object* other = world.CreateObject("Other");
    // The second child is also named Body. Paths are resolved under each player's own object, so
    // the two clips do not touch each other's target.
    engine::Object* otherBody = world.CreateObject("Body", other);
    auto* unscaled = other->AddComponent<Animation>();
    unscaled->unscaledTime = true;
    unscaled->AddClip(Slide("Run", "Body"));
    anim->Play("Run");
    unscaled->Play("Run");
    world.time().timeScale = 0;
    Seconds(0.5f);
    EXPECT_EQ(BodyX(), 0);
    EXPECT_NEAR(otherBody->transform().LocalPosition().x, 5, 0.02f);
}

TEST_F(ClipPlayer, AnInactiveObjectsClipDoesNotAdvance) {
    anim->Play("Run");
    hero->SetActive(false);
    Seconds(0.5f);
    hero->SetActive(true);
    Frames(1);
    // The 30 frames spent inactive would have brought the clip to 0.5 s; only the one frame after
    // reactivation counts.
    EXPECT_NEAR(anim->State("Run")->time, trombel::test::kFrame, 1e-4f);
}

TEST_F(ClipPlayer, StepKeysHoldAndRotationKeysTurnTheShortWay) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Turn";
    clip->length = 1;
    ClipTrack step;
    step.path = "Body";
    step.property = ClipProperty::scale;
    step.interpolation = engine::KeyInterpolation::step;
    step.times = {0, 0.5f};
    step.values = {1, 1, 1, 2, 2, 2};
    ClipTrack turn;
    turn.path = "Body";
    turn.property = ClipProperty::rotation;
    // A rotation key is a quaternion, so four values belong to each key time instead of three.
    turn.components = 4;
    engine::Quat a = engine::Quat::Euler(0, 0, 0), b = engine::Quat::Euler(0, 90, 0);
    turn.times = {0, 1};
    turn.values = {a.x, a.y, a.z, a.w, b.x, b.y, b.z, b.w};
    clip->tracks = {step, turn};
    anim->AddClip(clip);
    anim->Play("Turn");
    Seconds(0.45f);
    // At 0.45 s the step track still shows its first key, where a linear one would be at 1.9. The
    // rotation is 45 percent of the way to 90 degrees, which is 40.5.
    EXPECT_FLOAT_EQ(body->transform().LocalScale().x, 1);
    EXPECT_NEAR(body->transform().LocalEulerAngles().y, 40.5f, 0.5f);
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(body->transform().LocalScale().x, 2);
}

class ClipFiles : public trombel::test::AnimFixture {};

TEST_F(ClipFiles, ADataFileClipDrivesInterfacePropertiesAndTheTransform) {
    // No length is given, so it comes from the last key, 0.5 s. Rotation keys in a file are three
    // angles in degrees, unlike the quaternions of a track built in code.
    dir.Write("anim/ui.json", R"({ "clips": [
        { "name": "Show", "tracks": [
            { "property": "alpha", "keys": [[0, 0], [0.5, 1]] },
            { "path": "Icon", "property": "scale", "keys": [[0, 0, 0, 0], [0.5, 1, 1, 1]] },
            { "path": "Icon", "property": "rotation", "keys": [[0, 0, 0, 0], [0.5, 0, 0, 90]] } ] } ] })");
    dir.Write("scenes/Ui.json", R"({ "objects": [
        { "name": "Panel", "components": [
            { "type": "Fade" },
            { "type": "Animation", "clips": "anim/ui.json", "clip": "Show" } ],
          "children": [ { "name": "Icon" } ] } ] })");
    world.LoadScene("Ui");
    engine::Object* panel = world.Find("Panel");
    auto* anim = panel->GetComponent<Animation>();
    EXPECT_FLOAT_EQ(anim->Length("Show"), 0.5f);
    // Nothing here calls Play: the component's "clip" field starts the clip on loading.
    EXPECT_TRUE(anim->IsPlaying("Show"));
    Seconds(0.25f);
    // A quarter second is half the clip. Fade starts at alpha 1, so 0.5 can only come from the
    // track.
    EXPECT_NEAR(panel->GetComponent<Fade>()->alpha, 0.5f, 0.02f);
    EXPECT_NEAR(world.Find("Panel/Icon")->transform().LocalScale().y, 0.5f, 0.02f);
    EXPECT_NEAR(world.Find("Panel/Icon")->transform().LocalEulerAngles().z, 45, 1);
}

TEST_F(ClipFiles, ManyPlayersShareOneLoadedFile) {
    dir.Write("anim/ui.json", R"({ "clips": [ { "name": "Show", "tracks": [] } ] })");
    auto first = engine::ClipLibrary::Load("anim/ui.json");
    auto second = engine::ClipLibrary::Load("anim/ui.json");
    // Pointers are compared: the second load returns the same set, and a "file#clip" address leads
    // to the very clip inside it.
    EXPECT_EQ(first, second);
    EXPECT_EQ(engine::ClipLibrary::LoadClip("anim/ui.json#Show"), first->Find("Show"));
}

TEST_F(ClipFiles, BadClipFilesAreReportedNotLoaded) {
    struct Case {
        const char* text;
        const char* message;
    };
    // The cases are a clip without a name, a scale key with one value, key times that run
    // backwards, keys of unequal size, and text that is no JSON.
    for (Case c : {Case{R"({ "clips": [ { "tracks": [] } ] })", "name"},
                   {R"({ "clips": [ { "name": "A", "tracks": [ { "property": "scale", "keys": [[0, 1]] } ] } ] })",
                    "three values"},
                   {R"({ "clips": [ { "name": "A", "tracks": [ { "property": "alpha", "keys": [[1, 0], [0, 1]] } ] } ] })",
                    "go back"},
                   {R"({ "clips": [ { "name": "A", "tracks": [ { "property": "alpha", "keys": [[0, 0], [1, 0, 1]] } ] } ] })",
                    "same number"},
                   {"not json", "parse"}}) {
        // Every case reuses one file name, so without clearing, Load would hand back the set
        // cached for the case before.
        engine::ClipLibrary::Clear();
        dir.Write("anim/bad.json", c.text);
        auto set = engine::ClipLibrary::Load("anim/bad.json");
        EXPECT_TRUE(set->Clips().empty()) << c.text;
        EXPECT_NE(set->Error().find(c.message), std::string::npos) << set->Error();
    }
    // Load reports a missing file through Error() as well and does not throw.
    EXPECT_NE(engine::ClipLibrary::Load("anim/missing.json")->Error(), "");
}

TEST_F(ClipFiles, ADataFileNamingAMissingClipFileFailsToLoad) {
    dir.Write("scenes/Bad.json", R"({ "objects": [
        { "name": "Panel", "components": [ { "type": "Animation", "clips": "anim/none.json" } ] } ] })");
    try {
        world.LoadScene("Bad");
        FAIL() << "loaded";
    } catch (const engine::LoadError& e) {
        // Loading a scene is stricter than loading clips directly: the missing file becomes an
        // exception, and its message must name that file.
        EXPECT_NE(std::string(e.what()).find("anim/none.json"), std::string::npos) << e.what();
    }
}

TEST_F(ClipFiles, AClipFieldOfAnotherFileAddsItsClipToThePlayer) {
    dir.Write("anim/ui.json", R"({ "clips": [ { "name": "Show", "length": 2, "tracks": [] } ] })");
    auto* anim = world.CreateObject("Panel")->AddComponent<Animation>();
    // This handle carries neither a file nor a clip, and the player has no clip of that name, so
    // there is no state to return.
    EXPECT_EQ(anim->State(engine::ClipHandle{"Show", "", nullptr}), nullptr);
    engine::ClipHandle handle{"Show", "anim/ui.json", engine::ClipLibrary::LoadClip("anim/ui.json#Show")};
    // Asking for the state of a handle that carries a loaded clip adds the clip to the player,
    // which is why Play by name works on the next line.
    ASSERT_NE(anim->State(handle), nullptr);
    EXPECT_TRUE(anim->Play("Show"));
    EXPECT_FLOAT_EQ(anim->Length("Show"), 2);
}

TEST_F(ClipFiles, AClipFieldNamesAClipOrAClipOfAFile) {
    dir.Write("anim/ui.json", R"({ "clips": [ { "name": "Show", "length": 2, "tracks": [] } ] })");
    struct Case {
        const char* json;
        std::string name;
        bool loaded;
    };
    // A plain name leaves the clip null, to be looked up among a player's own clips; the form with
    // "#" loads it from the file. Writing the handle must give back the same text in both cases.
    for (Case c : {Case{R"("Run")", "Run", false}, {R"("anim/ui.json#Show")", "Show", true}}) {
        engine::ClipHandle handle;
        engine::LoadContext ctx;
        engine::FieldIO<engine::ClipHandle>::Read(engine::Json::parse(c.json), handle, ctx);
        EXPECT_EQ(handle.name, c.name);
        EXPECT_EQ(handle.clip != nullptr, c.loaded);
        engine::Json back;
        engine::FieldIO<engine::ClipHandle>::Write(handle, back);
        EXPECT_EQ(back, engine::Json::parse(c.json));
    }
}

}  // namespace
