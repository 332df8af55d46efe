#pragma once
// Reports a finger on the play area to a target by method names: press, held (every frame while down,
// the press frame included) and release. A full-screen area gets every press that no other interface
// object takes; otherwise it takes presses on its own rectangle like a button.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/ui_pointer_target.h"

namespace engine {

class TouchArea : public Component, public UiPointerTarget {
    ENGINE_COMPONENT(TouchArea)
public:
    bool fullScreen = true;
    Ref<Object> target;
    std::string pressMethod;
    std::string heldMethod;
    std::string releaseMethod;

    template <class V>
    void Fields(V& v) {
        v("fullScreen", fullScreen);
        v("target", target);
        v("pressMethod", pressMethod);
        v("heldMethod", heldMethod);
        v("releaseMethod", releaseMethod);
    }

    void NamedCalls(std::vector<NamedCall>& out) const override {
        for (const std::string* m : {&pressMethod, &heldMethod, &releaseMethod})
            if (!m->empty()) out.push_back({target ? target.get() : &object(), *m, {}});
    }

    void PointerDown(const UiPointer&) override { Send(pressMethod); }
    void PointerHeld(const UiPointer&) override { Send(heldMethod); }
    void PointerUp(const UiPointer&, bool) override { Send(releaseMethod); }
    void PointerCancel() override { Send(releaseMethod); }

private:
    void Send(const std::string& method);
};

}  // namespace engine
