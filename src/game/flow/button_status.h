/*
 * Holds the parts of a button to recolour and one colour pair for the background and another for
 * text and icon; Disable and Enable pick the side of each pair through the shared SetStatus.
 */
#pragma once
// A button shown enabled or disabled: a disabled one ignores clicks and wears the disabled colours.
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

class ButtonStatus : public engine::Component {
    ENGINE_COMPONENT(ButtonStatus)
public:
    engine::Ref<engine::UiImage> myBackground;
    // Both may be absent.
    engine::Ref<engine::UiText> myText;
    engine::Ref<engine::UiImage> myIcon;
    engine::Color enableColorBackground = engine::Color::White();
    // The disabled defaults are opaque greys: the look changes by colour, not by transparency.
    engine::Color disableColorBackground{0.55f, 0.55f, 0.6f, 1};
    engine::Color enableColorText = engine::Color::White();
    engine::Color disableColorText{0.8f, 0.8f, 0.82f, 1};

    template <class V>
    void Fields(V& v) {
        // These strings name the fields for whatever visitor is passed in, so a renamed member
        // should keep its string.
        v("myBackground", myBackground);
        v("myText", myText);
        v("myIcon", myIcon);
        v("enableColorBackground", enableColorBackground);
        v("disableColorBackground", disableColorBackground);
        v("enableColorText", enableColorText);
        v("disableColorText", disableColorText);
    }
    static void Methods(engine::MethodTable<ButtonStatus>& m);

    void Disable();
    void Enable();

private:
    void SetStatus(bool enabled);
};

}  // namespace trombel
