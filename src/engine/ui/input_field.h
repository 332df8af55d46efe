#pragma once
// Text entry: a press focuses it; while focused, typed text is appended (up to characterLimit code points,
// 0 for none), Backspace removes the last code point, Enter or a press elsewhere ends the editing.
// The text object shows the text; the placeholder object (in its own colour) shows while the text is empty.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_pointer_target.h"
#include "engine/ui/ui_text.h"

namespace engine {

class InputState;

class InputField : public Component, public UiPointerTarget {
    ENGINE_COMPONENT(InputField)
public:
    std::string text;
    Ref<UiText> textComponent;
    Ref<UiText> placeholder;
    int characterLimit = 0;
    bool interactable = true;
    Ref<Object> target;
    std::string method;  // called with the text after every change

    template <class V>
    void Fields(V& v) {
        v("text", text);
        v("textComponent", textComponent);
        v("placeholder", placeholder);
        v("characterLimit", characterLimit);
        v("interactable", interactable);
        v("target", target);
        v("method", method);
    }

    void NamedCalls(std::vector<NamedCall>& out) const override {
        if (target && !method.empty()) out.push_back({target.get(), method, {}});
    }
    bool Focused() const { return focused_; }
    void SetFocused(bool focused) { focused_ = focused && interactable; }
    // Applies this frame's typing; the interface calls it for the focused field.
    void Type(const InputState& input);
    // Shows the text or the placeholder; the interface calls it at each layout.
    void UpdateVisuals();

    void PointerDown(const UiPointer&) override { SetFocused(true); }

protected:
    void OnDisable() override { focused_ = false; }

private:
    void Changed();
    bool focused_ = false;
};

}  // namespace engine
