/*
 * Loads the graph files in the source assets folder and plays two of them, so content edits that
 * break loading, timing or event names show up in a test. The files are read straight from the
 * source tree, and a hook component beside the animator counts or carries out the calls their
 * events make. The times and state names checked here come from dialog.json and count_step.json
 * and have to change along with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "anim_fixture.h"
#include "engine/anim/animator.h"
#include "engine/core/reflect.h"

namespace {

using engine::Animator;
namespace fs = std::filesystem;

const fs::path kGraphs = fs::path(TROMBEL_SOURCE_ASSETS) / "anim";

// Reads the file itself instead of going through AnimatorGraph::Load, so no asset root is needed.
// A file that cannot be opened reaches the parser as empty text.
std::shared_ptr<const engine::AnimatorGraph> Authored(const std::string& file) {
    std::ifstream in(kGraphs / file);
    std::stringstream text;
    text << in.rdbuf();
    return std::make_shared<engine::AnimatorGraph>(engine::AnimatorGraph::FromJson(engine::Json::parse(text.str()), file));
}

// What the game's dialogs and countdown put beside their animators.
class DialogHooks : public engine::Component {
    ENGINE_COMPONENT(DialogHooks)
public:
    int sounds = 0;
    int counts = 0;
    static void Methods(engine::MethodTable<DialogHooks>& m) {
        m("DeactiveBox", &DialogHooks::DeactiveBox);
        m("PlayAudioShow", &DialogHooks::PlayAudioShow);
        m("UpdateValueCount", &DialogHooks::UpdateValueCount);
    }
    // Deactivates the object the component sits on, so an event calling it hides its own animator
    // in the middle of an update.
    void DeactiveBox() { object().SetActive(false); }
    void PlayAudioShow() { ++sounds; }
    void UpdateValueCount() { ++counts; }
};
ENGINE_REGISTER_COMPONENT(DialogHooks)

class AuthoredGraphs : public trombel::test::AnimFixture {};

TEST_F(AuthoredGraphs, EveryGraphInTheContentLoads) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator(kGraphs)) {
        if (entry.path().extension() != ".json") continue;
        EXPECT_NO_THROW(Authored(entry.path().filename().string())) << entry.path();
        ++count;
    }
    // A folder without any .json file would otherwise pass with nothing tested.
    EXPECT_GT(count, 0);
}

TEST_F(AuthoredGraphs, ADialogSoundsWhenItOpensAndHidesWhenItsCloseEnds) {
    engine::Object* box = world.CreateObject("mesPauseGame");
    engine::Object* panel = world.CreateObject("Panel");
    panel->SetParent(box, false);
    auto* hooks = box->AddComponent<DialogHooks>();
    auto* animator = box->AddComponent<Animator>();
    animator->SetGraph(Authored("dialog.json"));
    animator->SetTrigger("TriOpen");
    Seconds(0.05f);
    EXPECT_LT(panel->transform().LocalScale().x, 1) << "the panel grows in";
    EXPECT_FLOAT_EQ(box->transform().LocalScale().x, 1) << "the dim beside the panel covers the screen at once";
    // Brings the total to 0.55 s, by which the opening must be over and its sound called exactly
    // once.
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Shown"));
    EXPECT_EQ(hooks->sounds, 1);
    EXPECT_FLOAT_EQ(panel->transform().LocalScale().x, 1);
    animator->SetTrigger("TriClose");
    Seconds(0.5f);
    EXPECT_FALSE(box->ActiveSelf());
    // Activating the object restarts the graph at once, so the state is checked without running a
    // frame.
    box->SetActive(true);
    EXPECT_TRUE(animator->IsInState("Hidden")) << "shown again, the dialog waits for its next opening";
}

TEST_F(AuthoredGraphs, TheCountdownStepsOncePerSecondWhileTheClockIsStopped) {
    engine::Object* count = world.CreateObject("countTimeResume");
    auto* hooks = count->AddComponent<DialogHooks>();
    auto* animator = count->AddComponent<Animator>();
    animator->unscaledTime = true;
    animator->SetGraph(Authored("count_step.json"));
    world.time().timeScale = 0;
    // 2.9 s stops just short of the third step and the next 0.2 s carries it past, so the count
    // must go from 2 to 3 in between.
    Seconds(2.9f);
    EXPECT_EQ(hooks->counts, 2);
    Seconds(0.2f);
    EXPECT_EQ(hooks->counts, 3);
}

}  // namespace
