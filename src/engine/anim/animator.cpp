/*
 * Runs a state graph on an object. In each frame Advance takes a triggered transition if there is
 * one, moves the state's time, calls the events it passed, may follow an end transition, and
 * writes the pose through the state's clip binding. States are entered through Enter, whose entry
 * count lets FireEvents notice that a called method changed the state. bindings_ runs parallel to
 * the graph's states, and state_ is -1 while there is no graph.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animator)

void Animator::Methods(MethodTable<Animator>& m) {
    m("SetTrigger", &Animator::SetTrigger);
    m("ResetTrigger", &Animator::ResetTrigger);
    m("Play", &Animator::Play);
}

// After a failed load graph_ stays null and every Advance asks again; AnimatorGraph::Load
// remembers the failure, so that costs a lookup and not another file read and log line.
bool Animator::EnsureGraph() {
    if (graph_) return true;
    if (graph.empty()) return false;
    SetGraph(AnimatorGraph::Load(graph));
    return graph_ != nullptr;
}

void Animator::NamedCalls(std::vector<NamedCall>& out) const {
    std::shared_ptr<const AnimatorGraph> named = graph_ ? graph_ : graph.empty() ? nullptr : AnimatorGraph::Load(graph);
    if (!named) return;
    for (const AnimatorState& state : named->states)
        for (const AnimatorEvent& e : state.events) out.push_back({&object(), e.method, named->name});
}

void Animator::SetGraph(std::shared_ptr<const AnimatorGraph> newGraph) {
    graph_ = std::move(newGraph);
    // Bindings belong to the old graph's clips and are indexed by its states, so they go before
    // the new graph's start state is entered. Triggers already set are kept.
    bindings_.clear();
    state_ = -1;
    if (!graph_) return;
    bindings_.resize(graph_->states.size());
    Enter(graph_->start);
}

void Animator::Rebind() {
    for (auto& binding : bindings_) binding.reset();
}

void Animator::SetTrigger(const std::string& name) {
    // Setting a trigger twice before it is consumed counts once.
    if (!IsTriggerSet(name)) triggers_.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) { std::erase(triggers_, name); }

bool Animator::IsTriggerSet(std::string_view name) const {
    return std::find(triggers_.begin(), triggers_.end(), name) != triggers_.end();
}

void Animator::Play(const std::string& stateName) {
    if (!EnsureGraph()) return;
    int i = graph_->FindState(stateName);
    if (i < 0) {
        log::Warning(Cat("animator on \"", object().Path(), "\" has no state \"", stateName, "\""));
        return;
    }
    Enter(i);
}

bool Animator::IsInState(std::string_view stateName) const {
    return state_ >= 0 && graph_->states[state_].name == stateName;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string kNone;
    return state_ >= 0 ? graph_->states[state_].name : kNone;
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    entered_ = true;
    ++entries_;
}

const AnimatorTransition* Animator::TriggeredTransition() const {
    for (const AnimatorTransition& t : graph_->transitions)
        if ((t.from < 0 || t.from == state_) && !t.trigger.empty() && IsTriggerSet(t.trigger)) return &t;
    return nullptr;
}

const AnimatorTransition* Animator::EndTransition() const {
    for (const AnimatorTransition& t : graph_->transitions)
        if (t.from == state_ && t.trigger.empty()) return &t;
    return nullptr;
}

// The open lower bound keeps an event from firing twice: with steps 0 to 0.5 and 0.5 to 1, an
// event at 0.5 belongs to the first only. Comparing entries_ and not state_ also catches an event
// that re-enters the same state.
bool Animator::FireEvents(float from, float to) {
    const unsigned entry = entries_;
    // A copy of the list's owner: an event may swap the graph.
    auto keep = graph_;
    for (const AnimatorEvent& e : keep->states[state_].events) {
        if (e.time <= from || e.time > to) continue;
        object().SendMessage(e.method, e.argument);
        if (entries_ != entry || !IsActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState& s = graph_->states[state_];
    if (!s.clip) return;
    auto& binding = bindings_[state_];
    if (!binding) binding.emplace(*s.clip, object());
    // A state may last longer than its clip: with a length of 1 and a clip of 0.3 s, the pose
    // holds at 0.3 for the rest.
    binding->Apply(*s.clip, std::min(time_, s.clip->length));
}

void Animator::Advance(float dt) {
    // The graph may have been named after the animator was enabled.
    if (!EnsureGraph() || state_ < 0) return;
    if (const AnimatorTransition* t = TriggeredTransition()) {
        ResetTrigger(t->trigger);
        Enter(t->to);
        // The new state starts at exactly 0, so its first frame shows its first pose.
        dt = 0;
    }
    // At most one end transition a frame, so a ring of empty states cannot spin.
    for (bool endTaken = false;;) {
        const AnimatorState& s = graph_->states[state_];
        // A lower bound of -1 lets events at time 0 through on the first pass after entering.
        float from = entered_ ? -1.0f : time_;
        entered_ = false;
        time_ += dt * s.speed;
        dt = 0;
        if (time_ < s.length) {
            if (!FireEvents(from, time_)) return;
            break;
        }
        if (!FireEvents(from, s.length)) return;
        // An end transition is tried before looping, so a looping state that has one leaves at the
        // end of its first pass.
        const AnimatorTransition* end = endTaken ? nullptr : EndTransition();
        if (end) {
            // The final pose is written before leaving, because the next state may not animate the
            // same properties and they would stop short of their last keys.
            time_ = s.length;
            ApplyPose();
            Enter(end->to);
            endTaken = true;
            continue;
        }
        // The length test also keeps fmod from dividing by zero.
        if (!s.loop || s.length <= 0) {
            time_ = s.length;
            break;
        }
        // With length 1, a step from 0.9 to 1.2 has fired the events up to 1 above; the time wraps
        // to 0.2 and those from 0 to 0.2 fire here.
        time_ = std::fmod(time_, s.length);
        if (!FireEvents(-1.0f, time_)) return;
        break;
    }
    ApplyPose();
}

void Animator::OnEnable() {
    EnsureGraph();
    if (resetOnEnable_ && graph_) Enter(graph_->start);
    resetOnEnable_ = false;
    world().GetOrAddSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
    if (auto* system = world().GetSystem<AnimationSystem>()) system->Remove(*this);
    if (object().ActiveInHierarchy()) return;
    resetOnEnable_ = true;
    // Cleared on hiding and not on enabling, so a trigger set while the object is inactive still
    // acts once it is shown.
    triggers_.clear();
}

}  // namespace engine
