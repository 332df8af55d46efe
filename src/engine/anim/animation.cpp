/*
 * Plays named clips on an object, several at once if they are on different layers. Clip sets
 * become entries lazily on lookup, and each entry pairs a playback state with a binding that is
 * built when first needed. Play only marks states and may record a pose to fade from; Advance then
 * moves the times, writes the poses in layer order and blends the fade over them. That order
 * matters, because the fade mixes with what the clips have just written. Enabling the component
 * registers it with the world's AnimationSystem and disabling removes it.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(Animation)

void Animation::MakeStates() {
    // Files added to clips after the first look are taken in on the next.
    while (setsTaken_ < clips.sets.size()) {
        const ClipSetPtr& set = clips.sets[setsTaken_++];
        for (const ClipPtr& c : set->Clips()) AddState(c, c->name);
    }
}

void Animation::AddClip(ClipPtr newClip, std::string name) {
    if (!newClip) return;
    // The sets are taken in first, so a clip added by hand replaces one of the same name from a
    // file. Otherwise the next lookup would overwrite the added clip.
    MakeStates();
    if (name.empty()) name = newClip->name;
    AddState(std::move(newClip), std::move(name));
}

void Animation::AddState(ClipPtr newClip, std::string name) {
    auto entry = std::make_unique<Entry>();
    entry->state.name = name;
    entry->state.clip = std::move(newClip);
    entry->state.wrapMode = wrapMode;
    // Assigning into the existing entry keeps its address, so pointers handed out by State still
    // point at this name, but its playback state starts afresh.
    for (auto& e : entries_)
        if (e->state.name == name) {
            *e = std::move(*entry);
            return;
        }
    entries_.push_back(std::move(entry));
}

Animation::Entry* Animation::Find(std::string_view name) {
    MakeStates();
    for (auto& e : entries_)
        if (e->state.name == name) return e.get();
    return nullptr;
}

AnimationState* Animation::State(std::string_view name) {
    Entry* e = Find(name);
    return e ? &e->state : nullptr;
}

// The name wins: if a state with the handle's name exists, it is returned even when the handle
// carries another clip.
AnimationState* Animation::State(const ClipHandle& handle) {
    if (AnimationState* s = State(handle.name)) return s;
    if (!handle.clip) return nullptr;
    AddClip(handle.clip, handle.name);
    return State(handle.name);
}

float Animation::Length(std::string_view name) {
    Entry* e = Find(name);
    return e ? e->state.length() : 0;
}

// Stops only the other clips on the target's layer. A target that is already playing keeps its
// time, so calling this every frame does not restart it.
bool Animation::Play(std::string_view name) {
    Entry* target = Find(name);
    if (!target) {
        log::Warning(Cat("no clip \"", name, "\" on \"", object().Path(), "\""));
        return false;
    }
    bool switching = false;
    for (auto& e : entries_)
        if (e.get() != target && e->state.layer == target->state.layer && e->state.playing) {
            e->state.playing = false;
            e->state.time = 0;
            switching = true;
        }
    if (crossFade > 0 && (switching || !target->state.playing)) StartFade(*target);
    target->state.playing = true;
    return true;
}

void Animation::StartFade(Entry& target) {
    if (!target.state.clip) return;
    if (!target.bound) {
        target.binding = ClipBinding(*target.state.clip, object());
        target.bound = true;
    }
    // Records the current pose of just the objects the new clip moves. A switch during a fade
    // therefore starts from the half-blended pose and does not jump.
    fadeFrom_.clear();
    for (Object* o : target.binding.TransformTargets(*target.state.clip)) {
        const Transform& t = o->transform();
        fadeFrom_.push_back({o, t.LocalPosition(), t.LocalScale(), t.LocalRotation()});
    }
    fadeLeft_ = crossFade;
}

// Blends what the clips wrote this frame with the pose the fade started from, the start's share
// shrinking to nothing over crossFade seconds.
void Animation::ApplyFade(float dt) {
    if (fadeLeft_ <= 0) return;
    fadeLeft_ = std::max(0.0f, fadeLeft_ - dt);
    float keep = fadeLeft_ / crossFade;
    // Smoothstep eases both ends of the fade. With crossFade 0.4 and 0.3 seconds left, keep goes
    // from 0.75 to 0.5625 * 1.5, about 0.84.
    keep = keep * keep * (3 - 2 * keep);
    for (const FadeFrom& f : fadeFrom_) {
        Object* o = f.object.get();
        if (!o) continue;
        Transform& t = o->transform();
        t.SetLocalPosition(Lerp(t.LocalPosition(), f.position, keep));
        t.SetLocalRotation(Slerp(t.LocalRotation(), f.rotation, keep));
        t.SetLocalScale(Lerp(t.LocalScale(), f.scale, keep));
    }
    if (fadeLeft_ <= 0) fadeFrom_.clear();
}

bool Animation::Play(std::string_view name, WrapMode mode) {
    // The mode is stored in the state, so it also holds for later plays that give none.
    if (AnimationState* s = State(name)) s->wrapMode = mode;
    return Play(name);
}

void Animation::Stop() {
    for (auto& e : entries_) {
        e->state.playing = false;
        e->state.time = 0;
    }
}

void Animation::Stop(std::string_view name) {
    if (Entry* e = Find(name)) {
        e->state.playing = false;
        e->state.time = 0;
    }
}

bool Animation::IsPlaying() const {
    return std::any_of(entries_.begin(), entries_.end(), [](auto& e) { return e->state.playing; });
}

// Being const, this does not take in new clip sets as Find does; a clip not yet taken in cannot be
// playing anyway.
bool Animation::IsPlaying(std::string_view name) const {
    for (auto& e : entries_)
        if (e->state.name == name) return e->state.playing;
    return false;
}

void Animation::Apply(Entry& e) {
    if (!e.bound) {
        e.binding = ClipBinding(*e.state.clip, object());
        e.bound = true;
    }
    e.binding.Apply(*e.state.clip, e.state.time);
}

// Only marks the bindings as stale; each is rebuilt from the object when its clip is next applied
// or faded to.
void Animation::Rebind() {
    for (auto& e : entries_) e->bound = false;
}

// Writes the pose at the current times without advancing them or the fade.
void Animation::Sample() { ApplyInLayerOrder({}); }

void Animation::ApplyInLayerOrder(const std::vector<Entry*>& ended) {
    std::vector<Entry*>& list = applyScratch_;
    list.assign(ended.begin(), ended.end());
    for (auto& e : entries_)
        if (e->state.playing) list.push_back(e.get());
    // Higher layers are applied last, over the lower ones. The sort is stable and ended clips come
    // first in the list, so within a layer a playing clip is applied after one that has just
    // ended.
    std::stable_sort(list.begin(), list.end(), [](Entry* a, Entry* b) { return a->state.layer < b->state.layer; });
    for (Entry* e : list) Apply(*e);
}

void Animation::Advance(float dt) {
    std::vector<Entry*>& ended = endedScratch_;
    ended.clear();
    for (auto& e : entries_) {
        AnimationState& s = e->state;
        if (!s.playing) continue;
        s.time += dt * s.speed;
        float length = s.length();
        if (s.wrapMode == WrapMode::loop) {
            s.time = length > 0 ? std::fmod(s.time, length) : 0;
            // fmod keeps the sign of the time, so backward play needs this step: in a clip of
            // length 2, -0.2 becomes 1.8.
            if (s.time < 0) s.time += length;
            continue;
        }
        if (s.speed >= 0 ? s.time < length : s.time > 0) continue;
        // Clamps an overshoot, so the last pose is exactly the clip's end, or its start when
        // playing backward.
        s.time = s.speed >= 0 ? length : 0;
        s.playing = false;
        ended.push_back(e.get());
    }
    // An ended once clip writes its last pose, then rewinds for its next play.
    ApplyInLayerOrder(ended);
    ApplyFade(dt);
    for (Entry* e : ended) e->state.time = 0;
}

void Animation::OnEnable() {
    world().GetOrAddSystem<AnimationSystem>().Add(*this);
    MakeStates();
    if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::OnDisable() {
    // Looks the system up without creating it, since there is nothing to leave when none exists.
    if (auto* system = world().GetSystem<AnimationSystem>()) system->Remove(*this);
}

}  // namespace engine
