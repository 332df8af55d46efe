#pragma once
// An authored state machine for Animator, loaded from a data file (assets/anim/NAME.json) and shared
// by every animator that names it:
//   { "clips": "models/camera.gltf",        (optional: clip files, one path or a list, whose clips states name)
//     "start": "Idle",                      (optional: the state entered first; else the first state)
//     "states": [
//       { "name": "Idle" },                                       a held pose: animates nothing
//       { "name": "Open", "clip": "DialogOpen", "speed": 1, "loop": false,
//         "events": [ { "time": 0.5, "method": "ShowContent", "argument": "" } ] },
//       { "name": "Pop", "clip": { "length": 0.3, "tracks": [ ... ] } },   an inline clip (animation_clip.h)
//       { "name": "Run", "clip": "models/hero.gltf#Run" },                 a clip of another file
//       { "name": "Wait", "length": 1 } ],    "length" overrides the clip's; a held pose lasts 0 s by default
//     "transitions": [
//       { "from": "*", "trigger": "TriOpen", "to": "Open" },   on a trigger, from any state ("*") or a named one
//       { "from": "Open", "to": "Shown" } ] }                  without a trigger: when "from" reaches its end
// Transitions are tried in the order listed; the first that may fire wins.
// Events call the named method on the animator's object (Object::SendMessage) when the state's time
// passes their time, once per pass (a looping state fires them on every loop).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

struct AnimatorEvent {
    float time = 0;
    std::string method;
    std::string argument;
};

struct AnimatorState {
    std::string name;
    ClipPtr clip;  // null for a held pose
    float speed = 1;
    float length = 0;
    bool loop = false;
    std::vector<AnimatorEvent> events;  // by time
};

struct AnimatorTransition {
    int from = -1;  // -1: any state
    int to = 0;
    std::string trigger;  // empty: at the end of the state "from"
};

struct AnimatorGraph {
    std::string name;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    int start = 0;

    int FindState(std::string_view stateName) const;

    // Loaded once per path and shared; nullptr (and a log line) when missing or malformed.
    static std::shared_ptr<const AnimatorGraph> Load(std::string_view path);
    // A graph from its data-file form; malformed data throws a LoadError naming fileName.
    static AnimatorGraph FromJson(const Json& data, const std::string& fileName);
    // Forgets the loaded graphs (tests that write a file again under the same name).
    static void ClearCache();
};

}  // namespace engine
