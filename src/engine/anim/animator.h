#pragma once
// The state-machine animator: runs an authored graph (animator_graph.h describes the file) on its
// object. Triggers stay set until a transition consumes them or they are reset. Advanced in the frame's
// animation phase, on game time unless unscaledTime (the pause dialog's countdown runs on unscaled time).
// Deactivating the object puts the animator back to the graph's start state and clears its triggers, so a
// dialog opens afresh each time it is shown; disabling only the component keeps both.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator_graph.h"
#include "engine/anim/clip_binding.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace engine {

class Animator : public Component {
    ENGINE_COMPONENT(Animator)
public:
    // Asset path of the graph, e.g. "anim/dialog.json".
    std::string graph;
    bool unscaledTime = false;

    template <class V>
    void Fields(V& v) {
        v("graph", graph);
        v("unscaledTime", unscaledTime);
    }
    static void Methods(MethodTable<Animator>& m);

    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(std::string_view name) const;
    // Jumps to the state at its start; the jump's pose and time-0 events come with the next frame.
    void Play(const std::string& stateName);
    bool IsInState(std::string_view stateName) const;
    // Empty before the graph is loaded (or when it could not be).
    const std::string& CurrentStateName() const;
    // Seconds spent in the current state (within the loop, for a looping state).
    float StateTime() const { return time_; }
    // Targets are looked up once per state; call after adding or renaming the children clips animate.
    void Rebind();
    // Uses a graph made in code instead of the field's file.
    void SetGraph(std::shared_ptr<const AnimatorGraph> graph);
    // The graph's events, on this object.
    void NamedCalls(std::vector<NamedCall>& out) const override;

    // Called by the animation system once a frame.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool EnsureGraph();
    void Enter(int state);
    const AnimatorTransition* TriggeredTransition() const;
    const AnimatorTransition* EndTransition() const;
    // Calls the events of the current state with from < time <= to; false when one of them left the state.
    bool FireEvents(float from, float to);
    void ApplyPose();

    std::shared_ptr<const AnimatorGraph> graph_;
    std::vector<std::optional<ClipBinding>> bindings_;  // per state, made on first use
    std::vector<std::string> triggers_;
    int state_ = -1;
    float time_ = 0;
    bool entered_ = false;  // the current state's time-0 events are still due
    unsigned entries_ = 0;  // counts state entries, so an event that changes state is noticed
    bool resetOnEnable_ = false;
};

}  // namespace engine
