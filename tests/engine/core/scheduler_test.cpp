/*
 * Drives delayed calls and coroutine tasks on a component through a world stepped by hand, so that
 * each expectation rests on a known number of frames. The fixture makes one object with one
 * component; a test schedules work on it, runs frames of 1/60 s, then reads the counters or the
 * list of steps that the work left behind. Stopping the game clock, deactivating an object and
 * destroying it show when pending work waits, is dropped or is freed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"

namespace {

class Caller : public engine::Component {
    ENGINE_COMPONENT(Caller)
public:
    int pings = 0, pongs = 0;
    std::vector<std::string> steps;
    bool flag = false;
    void Ping() { ++pings; }
    void Pong() { ++pongs; }
    // Invoke finds its target by the names given here, so a method left out of this table cannot
    // be called by delay.
    static void Methods(engine::MethodTable<Caller>& m) {
        m("Ping", &Caller::Ping);
        m("Pong", &Caller::Pong);
    }

    engine::Task WaitSeconds() {
        steps.push_back("begin");
        co_await engine::Seconds(0.1);
        steps.push_back("after 0.1 s");
        co_await engine::NextFrame();
        steps.push_back("next frame");
        co_await engine::Until([this] { return flag; });
        steps.push_back("flag");
    }
    engine::Task Forever() {
        // The loop below has no exit, so this destructor runs only when the suspended coroutine
        // itself is destroyed. That makes "ended" the proof that the task's locals were freed.
        struct Guard {
            std::vector<std::string>* steps;
            ~Guard() { steps->push_back("ended"); }
        } guard{&steps};
        for (;;) {
            co_await engine::NextFrame();
            steps.push_back("tick");
        }
    }
    engine::Task Unscaled() {
        co_await engine::UnscaledSeconds(0.06);
        steps.push_back("unscaled");
    }
};
ENGINE_REGISTER_COMPONENT(Caller)

class SchedulerTest : public ::testing::Test {
protected:
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    static constexpr float kFrame = 1.0f / 60;
    // The order of these members matters: object is made by world and caller by object, each in
    // its initialiser.
    engine::World world;
    engine::Object* object = world.CreateObject("o");
    Caller* caller = object->AddComponent<Caller>();
};

TEST_F(SchedulerTest, InvokeOnceRunsAfterItsDelay) {
    caller->Invoke("Ping", 0.5f);
    EXPECT_TRUE(caller->IsInvoking("Ping"));
    // 29 frames are 0.483 s, just short of the delay, and two more make 0.517 s. Stepping past 0.5
    // s rather than onto it keeps rounding out of the result.
    Frames(29);
    EXPECT_EQ(caller->pings, 0);
    Frames(2);
    EXPECT_EQ(caller->pings, 1);
    EXPECT_FALSE(caller->IsInvoking("Ping"));
    Frames(60);
    EXPECT_EQ(caller->pings, 1);
}

TEST_F(SchedulerTest, InvokeRepeatingRunsAtItsRateUntilCancelled) {
    caller->InvokeRepeating("Ping", 0.0f, 0.25f);
    Frames(60);  // calls at 0, 0.25, 0.5, 0.75 and 1.0 s of game time
    EXPECT_EQ(caller->pings, 5);
    caller->CancelInvoke("Ping");
    Frames(60);
    EXPECT_EQ(caller->pings, 5);
}

TEST_F(SchedulerTest, CancelOneNameKeepsTheOthersCancelAllEndsEverything) {
    caller->Invoke("Ping", 0.1f);
    caller->Invoke("Pong", 0.1f);
    caller->CancelInvoke("Ping");
    EXPECT_FALSE(caller->IsInvoking("Ping"));
    EXPECT_TRUE(caller->IsInvoking("Pong"));
    EXPECT_TRUE(caller->IsInvoking());
    Frames(10);
    EXPECT_EQ(caller->pings, 0);
    EXPECT_EQ(caller->pongs, 1);

    caller->Invoke("Ping", 0.1f);
    caller->InvokeRepeating("Pong", 0.1f, 0.1f);
    caller->CancelInvoke();
    EXPECT_FALSE(caller->IsInvoking());
    // Half a second would fit several repeats, so pongs staying at the 1 from the first half shows
    // that the repeating call ended too.
    Frames(30);
    EXPECT_EQ(caller->pings, 0);
    EXPECT_EQ(caller->pongs, 1);
}

TEST_F(SchedulerTest, DelayedCallsFreezeAtTimeScaleZero) {
    caller->Invoke("Ping", 0.1f);
    world.time().timeScale = 0;
    Frames(120);
    EXPECT_EQ(caller->pings, 0);
    world.time().timeScale = 1;
    // The two stopped seconds count for nothing, so the full 0.1 s still has to pass: seven frames
    // give 0.117 s.
    Frames(7);
    EXPECT_EQ(caller->pings, 1);
}

TEST_F(SchedulerTest, DeactivatingAnAncestorCancelsDelayedCalls) {
    engine::Object* parent = world.CreateObject("parent");
    object->SetParent(parent);
    caller->Invoke("Ping", 0.1f);
    parent->SetActive(false);
    EXPECT_FALSE(caller->IsInvoking());
    // Reactivation must not bring the call back, though 20 frames are well past its delay.
    parent->SetActive(true);
    Frames(20);
    EXPECT_EQ(caller->pings, 0);
}

TEST_F(SchedulerTest, UnknownMethodIsRefusedAtInvokeTime) {
    caller->Invoke("Nothing", 0.1f);
    EXPECT_FALSE(caller->IsInvoking());
}

TEST_F(SchedulerTest, TaskWaitsSecondsFramesAndACondition) {
    caller->StartTask(caller->WaitSeconds());
    EXPECT_EQ(caller->steps, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
    // Five frames make 0.083 s, so the wait still holds; the sixth reaches 0.1 s.
    Frames(5);
    EXPECT_EQ(caller->steps.size(), 1u);
    Frames(1);  // 0.1 s reached
    EXPECT_EQ(caller->steps.back(), "after 0.1 s");
    Frames(1);
    EXPECT_EQ(caller->steps.back(), "next frame");
    Frames(10);
    EXPECT_EQ(caller->steps.back(), "next frame");
    caller->flag = true;
    Frames(1);
    EXPECT_EQ(caller->steps.back(), "flag");
}

TEST_F(SchedulerTest, DeactivationEndsTasksAndFreesTheirState) {
    caller->StartTask(caller->Forever());
    Frames(3);
    EXPECT_EQ(caller->steps.size(), 3u);
    object->SetActive(false);
    world.Frame(kFrame);
    ASSERT_FALSE(caller->steps.empty());
    EXPECT_EQ(caller->steps.back(), "ended");
    size_t count = caller->steps.size();
    object->SetActive(true);
    Frames(5);
    EXPECT_EQ(caller->steps.size(), count) << "an ended task does not come back";
}

TEST_F(SchedulerTest, DestroyingTheOwnerFreesTheTaskBeforeTheComponent) {
    std::vector<std::string> steps;
    // The lambda captures nothing and takes its state as parameters, which are copied into the
    // coroutine. Captures would live in the temporary closure, gone before the first resume. The
    // steps go to a local vector because the component's own would not outlive it.
    caller->StartTask([](std::vector<std::string>* out, Caller* self) -> engine::Task {
        struct Guard {
            std::vector<std::string>* out;
            Caller* self;
            // Touches its component: only safe while the component still exists.
            ~Guard() { out->push_back("ended with " + std::to_string(self->pings)); }
        } guard{out, self};
        for (;;) co_await engine::NextFrame();
    }(&steps, caller));
    Frames(2);
    world.Destroy(object);
    world.Frame(kFrame);
    EXPECT_EQ(steps, (std::vector<std::string>{"ended with 0"}));
}

TEST_F(SchedulerTest, UnscaledWaitRunsWhileGameTimeIsStopped) {
    world.time().timeScale = 0;
    caller->StartTask(caller->Unscaled());
    // Three frames are 0.05 s of real time and the fourth makes 0.067 s, past the 0.06 s wait.
    Frames(3);
    EXPECT_TRUE(caller->steps.empty());
    Frames(1);
    EXPECT_EQ(caller->steps, (std::vector<std::string>{"unscaled"}));
}

}  // namespace
