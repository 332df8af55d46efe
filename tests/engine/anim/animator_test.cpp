/*
 * Steps small JSON state graphs through a simulated world and checks the current state, the poses
 * written to transforms and the times at which events call methods. The shared dialog graph is
 * loaded through a scene and drives a probe component beside the animator, which its events reach
 * by method name. Triggers are set between frames and acted on when a frame runs, while a jump by
 * Play takes effect at once. Some tests write graphs of their own or parse bad ones straight from
 * text.
 */
#include <gtest/gtest.h>

#include <vector>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

namespace {

using engine::Animator;

// Records when the graph's events call it, in game and unscaled seconds.
class DialogProbe : public engine::Component {
    ENGINE_COMPONENT(DialogProbe)
public:
    // Game time, to compare with world.time().time read on entering a state. The counts below use
    // the unscaled clock because their test stops game time.
    std::vector<double> shown;
    std::vector<double> counted;
    std::vector<std::string> arguments;
    // When set, ShowContent jumps this animator to Idle from inside the event call, so a test can
    // leave a state while its events are being run.
    Animator* closeOnShow = nullptr;
    static void Methods(engine::MethodTable<DialogProbe>& m) {
        // These strings are what "method" entries in the graphs are matched against, so renaming
        // one breaks the JSON and not the build.
        m("ShowContent", &DialogProbe::ShowContent);
        m("UpdateValueCount", &DialogProbe::UpdateValueCount);
    }
    void ShowContent(const std::string& argument) {
        shown.push_back(world().time().time);
        arguments.push_back(argument);
        if (closeOnShow) closeOnShow->Play("Idle");
    }
    void UpdateValueCount() { counted.push_back(world().time().unscaledTime); }
};
ENGINE_REGISTER_COMPONENT(DialogProbe)

constexpr const char* kDialog = R"({
  "start": "Idle",
  "states": [
    { "name": "Idle" },
    { "name": "Open", "length": 1,
      "clip": { "tracks": [ { "path": "Box", "property": "scale", "keys": [[0, 0, 0, 0], [1, 1, 1, 1]] } ] },
      "events": [ { "time": 0.5, "method": "ShowContent", "argument": "half" } ] },
    { "name": "Shown" },
    { "name": "Close", "length": 0.5 },
    { "name": "Count", "length": 1, "loop": true, "events": [ { "time": 1, "method": "UpdateValueCount" } ] } ],
  "transitions": [
    { "from": "*", "trigger": "TriOpen", "to": "Open" },
    { "from": "Open", "to": "Shown" },
    { "from": "Shown", "trigger": "TriClose", "to": "Close" },
    { "from": "*", "trigger": "TriCount", "to": "Count" } ] })";

// Loads kDialog on an object whose child "Box" is scaled by the Open state's clip. Open's way to
// Shown has no trigger, so it is taken when the state's one second is over; Idle and Shown have no
// length and wait for triggers.
class AnimatorGraphs : public trombel::test::AnimFixture {
protected:
    AnimatorGraphs() {
        // Both files have to be written before LoadScene, which reads the scene and the graph it
        // names.
        dir.Write("anim/dialog.json", kDialog);
        dir.Write("scenes/Dialog.json", R"({ "objects": [
            { "name": "Dialog", "children": [ { "name": "Box" } ],
              "components": [ { "type": "DialogProbe" }, { "type": "Animator", "graph": "anim/dialog.json" } ] } ] })");
        world.LoadScene("Dialog");
        dialog = world.Find("Dialog");
        box = world.Find("Dialog/Box");
        probe = dialog->GetComponent<DialogProbe>();
        animator = dialog->GetComponent<Animator>();
    }

    engine::Object* dialog;
    engine::Object* box;
    DialogProbe* probe;
    Animator* animator;
};

TEST_F(AnimatorGraphs, ATriggerMovesFromIdleToOpenAndTheStateEndsIntoTheNext) {
    Frames(2);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetTrigger("TriOpen");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_FALSE(animator->IsTriggerSet("TriOpen")) << "the transition consumes its trigger";
    Seconds(0.5f);
    // The keys run from scale 0 at 0 s to 1 at 1 s, so half a second gives 0.5; the tolerance
    // allows for stepping in whole frames.
    EXPECT_NEAR(box->transform().LocalScale().x, 0.5f, 0.02f);
    // 0.5 + 0.55 = 1.05 s, just past the end of Open. Shown has no clip, so nothing writes the
    // scale again.
    Seconds(0.55f);
    EXPECT_EQ(animator->CurrentStateName(), "Shown");
    EXPECT_FLOAT_EQ(box->transform().LocalScale().x, 1) << "the state's last pose stays";
}

TEST_F(AnimatorGraphs, ASceneWhoseGraphCallsAMissingMethodFailsToLoadNamingFileObjectAndMethod) {
    dir.Write("anim/typo.json", R"({ "states": [
        { "name": "Open", "length": 1, "events": [ { "time": 0.5, "method": "ShowContnet" } ] } ] })");
    // The animator sits on a child, so the message has to give the path Panel/Box and not just the
    // object's name.
    dir.Write("scenes/Typo.json", R"({ "objects": [ { "name": "Panel", "children": [
        { "name": "Box", "components": [ { "type": "DialogProbe" }, { "type": "Animator", "graph": "anim/typo.json" } ] }
        ] } ] })");
    try {
        world.LoadScene("Typo");
        // FAIL ends the test here, so a load that succeeds cannot pass unnoticed.
        FAIL() << "the scene loaded";
    } catch (const engine::LoadError& e) {
        EXPECT_STREQ(e.what(), "scenes/Typo.json: Panel/Box: Animator calls ShowContnet (named in anim/typo.json), "
                               "which no component of Panel/Box has");
    }
}

TEST_F(AnimatorGraphs, AnEventCallsItsMethodOnceAtItsTimeInTheState) {
    animator->SetTrigger("TriOpen");
    Frames(1);
    double entered = world.time().time;
    // Long enough to finish Open and stay in Shown, so a repeated or late second call would show
    // in the count.
    Seconds(2);
    ASSERT_EQ(probe->shown.size(), 1u);
    // The call comes on a frame at or after 0.5 s, so it may be up to one frame late. The next
    // check rules out an early one, with 1e-4 for rounding.
    EXPECT_NEAR(probe->shown[0] - entered, 0.5, trombel::test::kFrame);
    EXPECT_GE(probe->shown[0] - entered, 0.5 - 1e-4);
    EXPECT_EQ(probe->arguments[0], "half");
}

TEST_F(AnimatorGraphs, ATriggerResetBeforeTheFrameCancelsTheTransition) {
    animator->SetTrigger("TriOpen");
    animator->ResetTrigger("TriOpen");
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorGraphs, ATriggerWithNoTransitionFromTheStateWaitsForOne) {
    // No transition out of Idle uses TriClose, so the trigger stays set while frames pass.
    animator->SetTrigger("TriClose");
    Frames(3);
    EXPECT_TRUE(animator->IsInState("Idle"));
    animator->SetTrigger("TriOpen");
    // Open takes 1 s, Shown then finds the waiting trigger, and about 0.2 s is left to spend in
    // Close.
    Seconds(1.2f);
    EXPECT_TRUE(animator->IsInState("Close")) << "the waiting trigger fires once Shown is reached";
}

TEST_F(AnimatorGraphs, AnEventThatLeavesTheStateStopsTheRestOfThatState) {
    // The event at 0.5 s jumps to Idle. If the rest of Open still ran, the graph would have moved
    // on to Shown by 1.2 s.
    probe->closeOnShow = animator;
    animator->SetTrigger("TriOpen");
    Seconds(1.2f);
    EXPECT_EQ(probe->shown.size(), 1u);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorGraphs, OnlyAnUnscaledAnimatorAdvancesWhileTheClockIsStopped) {
    // Has its own probe, so calls from the two animators are counted apart.
    engine::Object* other = world.CreateObject("Countdown");
    auto* otherProbe = other->AddComponent<DialogProbe>();
    auto* unscaled = other->AddComponent<Animator>();
    unscaled->unscaledTime = true;
    unscaled->SetGraph(engine::AnimatorGraph::Load("anim/dialog.json"));
    world.time().timeScale = 0;
    animator->SetTrigger("TriCount");
    unscaled->SetTrigger("TriCount");
    // Count loops every second with its event at 1, so calls fall at about 1, 2 and 3 s; the extra
    // 0.1 s keeps the third clear of the edge.
    Seconds(3.1f);
    EXPECT_TRUE(animator->IsInState("Count")) << "a trigger still changes state at time scale 0";
    EXPECT_TRUE(probe->counted.empty());
    EXPECT_EQ(animator->StateTime(), 0);
    ASSERT_EQ(otherProbe->counted.size(), 3u) << "a looping state fires its events on every loop";
    EXPECT_NEAR(otherProbe->counted[2] - otherProbe->counted[1], 1, 1e-3);
}

TEST_F(AnimatorGraphs, PlayJumpsToAStateAndDisablingPausesIt) {
    animator->Play("Open");
    // No frame has run since Play, so the jump must already be done.
    EXPECT_TRUE(animator->IsInState("Open"));
    Seconds(0.25f);
    animator->SetEnabled(false);
    // Were time still counted while disabled, StateTime would end near 0.75. Enabling again
    // resumes the state, unlike hiding and showing the object, which starts over.
    Seconds(0.5f);
    animator->SetEnabled(true);
    EXPECT_TRUE(animator->IsInState("Open"));
    EXPECT_NEAR(animator->StateTime(), 0.25f, 0.02f);
}

TEST_F(AnimatorGraphs, HidingTheObjectStartsTheGraphAfreshWhenShown) {
    animator->Play("Shown");
    animator->SetTrigger("TriCount");
    // No frame runs before the checks, so the change of activity itself has to drop both the state
    // and the pending trigger.
    dialog->SetActive(false);
    dialog->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("TriCount"));
}

TEST_F(AnimatorGraphs, TriggersAndJumpsCanBeCalledByName) {
    animator->CallMethod("SetTrigger", "TriOpen");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("Open"));
    animator->CallMethod("Play", "Count");
    EXPECT_TRUE(animator->IsInState("Count"));
}

TEST_F(AnimatorGraphs, BadGraphsAreReportedAndLeaveTheAnimatorIdle) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Each graph is paired with text its error must contain. A transition from "*" needs a
    // trigger, whereas one from a named state may leave it out and fire when that state ends.
    for (Case c : {Case{R"({ "states": [] })", "states"},
                   {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "two states"},
                   {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })", "\"B\""},
                   {R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "*", "to": "A" } ] })", "trigger"},
                   {R"({ "states": [ { "name": "A", "clip": "Run" } ] })", "no clip \"Run\""},
                   {R"({ "states": [ { "name": "A" } ], "start": "B" })", "start"}}) {
        try {
            engine::AnimatorGraph::FromJson(engine::Json::parse(c.text), "anim/bad.json");
            // Unlike FAIL, this records the failure and lets the remaining cases run.
            ADD_FAILURE() << c.text;
        } catch (const engine::LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
    // A graph file that does not exist must not throw here: setting a trigger and running frames
    // go through, and the state name stays empty.
    auto* lost = world.CreateObject("Lost")->AddComponent<Animator>();
    lost->graph = "anim/none.json";
    lost->SetTrigger("TriOpen");
    Frames(2);
    EXPECT_EQ(lost->CurrentStateName(), "");
}

TEST_F(AnimatorGraphs, StatesPlayClipsOfTheGraphsClipFiles) {
    // Keys are time, x, y, z. The track has no "path", so it moves the animator's own object.
    dir.Write("anim/camera_clips.json", R"({ "clips": [
        { "name": "MenuToRun", "tracks": [ { "property": "position", "keys": [[0, 0, 5, -10], [2, 0, 3, -6]] } ] } ] })");
    dir.Write("anim/camera.json", R"({ "clips": "anim/camera_clips.json",
        "states": [ { "name": "CameraMenu" }, { "name": "CameraMove", "clip": "MenuToRun", "speed": 2 },
                    { "name": "CameraMenuRun" } ],
        "transitions": [ { "from": "CameraMenu", "trigger": "TriPlay", "to": "CameraMove" },
                         { "from": "CameraMove", "to": "CameraMenuRun" } ] })");
    engine::Object* camera = world.CreateObject("MainCamera");
    auto* cam = camera->AddComponent<Animator>();
    cam->SetGraph(engine::AnimatorGraph::Load("anim/camera.json"));
    cam->SetTrigger("TriPlay");
    // At speed 2 this plays 1 s of the 2 s clip, halfway from y 5 to y 3, which gives 4.
    Seconds(0.5f);
    EXPECT_NEAR(camera->transform().LocalPosition().y, 4, 0.05f);
    // 1.1 s in total passes the clip's end, reached after 1 s at speed 2. The state gives no
    // length of its own, and z stays at the last key.
    Seconds(0.6f);
    EXPECT_TRUE(cam->IsInState("CameraMenuRun"));
    EXPECT_NEAR(camera->transform().LocalPosition().z, -6, 1e-4f);
}

}  // namespace
