#pragma once
// Gives the pointer to the interface's controls: a press goes to the first pointer target on the front-most
// hit object or its ancestors (or, when there is none, to a full-screen touch area); the target hears the
// drags, the frames it is held and the release. A scroll view above the pressed control takes the press
// over once the pointer moves past the drag threshold. The focused input field gets the typing.
#include "engine/core/ref.h"
#include "engine/core/math.h"

namespace engine {

class Component;
class InputField;
class InputState;
class UiSystem;
class Object;

class PointerRouter {
public:
    // Window pixels a press must move before a scroll view takes it over.
    static constexpr float kDragThreshold = 10;

    void Route(UiSystem& ui, const InputState& input, float deltaTime);

private:
    void Press(UiSystem& ui, Vec2 at, float dt);
    void Hold(Vec2 at, float dt);
    void Release(UiSystem& ui, Vec2 at, float dt);

    Ref<Component> press_;
    Ref<Component> scroll_;  // the scroll view that may take the press over
    Ref<InputField> focus_;
    Vec2 pressPosition_;
    bool dragging_ = false;
};

}  // namespace engine
