#pragma once
// Base of what an interface object draws (images, texts): a colour, and whether it takes pointer hits.
#include <optional>

#include "engine/core/component.h"
#include "engine/core/overlay.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

struct UiDrawContext {
    UiDrawList& list;
    Affine2 toScreen;  // local units to window pixels
    UiRect rect;       // the object's rectangle in local units
    bool mirrored = false;  // laid out right to left: left and right alignments swap
};

class UiGraphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
    // Set by a button that uses this graphic; multiplies color when drawn.
    Color tint = Color::White();

    template <class V>
    void Fields(V& v) {
        v("color", color);
        v("raycastTarget", raycastTarget);
    }

    virtual void Draw(UiDrawContext& ctx) = 0;

protected:
    Color DrawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }
};

Color Multiply(Color a, Color b);

}  // namespace engine
