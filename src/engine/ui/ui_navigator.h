#pragma once
// Keyboard and gamepad use of the interface: the arrow keys move a focus frame between the controls the
// pointer could reach (shown, interactable buttons and sliders that nothing covers), Enter clicks the
// focused button, and left and right move a focused slider. The move goes to the nearest control in the
// arrow's direction, so the order follows the layout the player sees. A press of the pointer hides the
// frame; the next arrow brings it back. While the play area's full-screen touch area is uncovered the
// arrows belong to the game, and nothing is focused.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/component.h"
#include "engine/core/overlay.h"

namespace engine {

class InputState;
class UiSystem;

class UiNavigator {
public:
    // Slider change per press of left or right.
    static constexpr float kSliderStep = 0.05f;

    void Navigate(UiSystem& ui, const InputState& input);
    // The focused control's object, or nullptr while the focus frame is hidden.
    Object* Focused() const;
    // The focus frame over the focused control, in front of everything.
    void BuildOverlay(const UiSystem& ui, std::vector<OverlayDraw>& out) const;

private:
    struct Candidate {
        Component* control;
        OverlayRect bounds;  // window pixels
    };
    std::vector<Candidate> Candidates(const UiSystem& ui) const;
    bool PlayAreaLive(const UiSystem& ui) const;

    Ref<Component> focus_;
};

}  // namespace engine
