#pragma once
// The clip player: clips by name, each with its own state (speed, time, wrap mode, layer). Playing a
// clip stops the other clips of its layer; clips of higher layers are applied after lower ones. Clips
// animate the position, rotation and scale of the object and its descendants (and interface properties,
// see animated_properties.h). Advanced in the frame's animation phase, on game time unless unscaledTime.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/clip_binding.h"
#include "engine/anim/clip_library.h"
#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace engine {

enum class WrapMode { once, loop };

template <>
struct EnumNames<WrapMode> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"once", "loop"};
};

// One clip's playback on one player.
struct AnimationState {
    std::string name;
    ClipPtr clip;
    float speed = 1;
    // Seconds into the clip; a once clip that reached its end is stopped with time back at 0.
    float time = 0;
    WrapMode wrapMode = WrapMode::once;
    int layer = 0;
    bool playing = false;

    float length() const { return clip ? clip->length : 0; }
};

class Animation : public Component {
    ENGINE_COMPONENT(Animation)
public:
    // Clip files; every clip of them gets a state, named after the clip.
    ClipSource clips;
    // Played when the object becomes active, if playAutomatically.
    std::string clip;
    bool playAutomatically = true;
    // Wrap mode given to every clip's state when the states are made.
    WrapMode wrapMode = WrapMode::once;
    // Keeps playing while the game clock is stopped (time scale 0).
    bool unscaledTime = false;
    // Seconds over which a newly played clip takes over from the pose it found, instead of snapping to
    // its first frame; 0 snaps.
    float crossFade = 0;

    template <class V>
    void Fields(V& v) {
        v("clips", clips);
        v("clip", clip);
        v("playAutomatically", playAutomatically);
        v("wrapMode", wrapMode);
        v("unscaledTime", unscaledTime);
        v("crossFade", crossFade);
    }

    // Adds a clip made in code, or replaces the one of the same name (its state starts afresh).
    void AddClip(ClipPtr clip, std::string name = {});
    // Plays from the state's current time (a clip already playing goes on); false when no such clip.
    bool Play(std::string_view name);
    bool Play(std::string_view name, WrapMode mode);
    bool Play() { return Play(clip); }
    // Stops every clip (or one) and rewinds it; the pose stays where it was.
    void Stop();
    void Stop(std::string_view name);
    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // The clip's state, or nullptr; the pointer stays valid for the life of the component.
    AnimationState* State(std::string_view name);
    // The state of a clip field's clip, adding the clip when the field names one of another file.
    AnimationState* State(const ClipHandle& handle);
    float Length(std::string_view name);
    // Writes the poses of the playing clips at their current times now, instead of at the next frame.
    void Sample();
    // Targets are looked up once per clip; call after adding or renaming the children clips animate.
    void Rebind();

    // Called by the animation system once a frame.
    void Advance(float dt);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Entry {
        AnimationState state;
        ClipBinding binding;
        bool bound = false;
    };
    void MakeStates();
    void AddState(ClipPtr clip, std::string name);
    Entry* Find(std::string_view name);
    void Apply(Entry& e);
    void ApplyInLayerOrder(const std::vector<Entry*>& ended);
    void StartFade(Entry& target);
    void ApplyFade(float dt);

    std::vector<std::unique_ptr<Entry>> entries_;
    // Reused every frame, so that advancing allocates nothing.
    std::vector<Entry*> endedScratch_, applyScratch_;
    size_t setsTaken_ = 0;  // files of clips whose clips have states
    // The pose a cross-fade starts from, and how much of the fade is left.
    struct FadeFrom {
        Ref<Object> object;
        Vec3 position, scale;
        Quat rotation;
    };
    std::vector<FadeFrom> fadeFrom_;
    float fadeLeft_ = 0;
};

}  // namespace engine
