#pragma once
// Stacks the active children top to bottom (vertical) or left to right (horizontal), spaced and padded.
// A child's size along the stack is its LayoutElement's preferred size, or its own. With child control
// on an axis the group sets the child's size on it; across the stack the child then fills the inner width
// (or height). The group pins the children's anchors to its top left corner.
#include "engine/core/reflect.h"
#include "engine/text/text_layout.h"
#include "engine/ui/ui_geometry.h"
#include "engine/ui/ui_text.h"

namespace engine {

class RectTransform;

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    template <class V>
    void Fields(V& v) {
        v("left", left);
        v("right", right);
        v("top", top);
        v("bottom", bottom);
    }
};

class LayoutGroup : public Component {
public:
    UiPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::upperLeft;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = false;

    template <class V>
    void Fields(V& v) {
        v("padding", padding);
        v("spacing", spacing);
        v("childAlignment", childAlignment);
        v("childControlWidth", childControlWidth);
        v("childControlHeight", childControlHeight);
        v("childForceExpandWidth", childForceExpandWidth);
        v("childForceExpandHeight", childForceExpandHeight);
    }

    // Places the children inside rect (the group's own, in its local units); the interface calls it at each layout.
    void Arrange(const UiRect& rect);
    // Padding plus the children's preferred sizes and the spacing between them.
    Vec2 PreferredSize() const;

protected:
    virtual bool Vertical() const = 0;

private:
    std::vector<RectTransform*> Children() const;
};

class VerticalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(VerticalLayoutGroup)
public:
    template <class V>
    void Fields(V& v) { LayoutGroup::Fields(v); }

protected:
    bool Vertical() const override { return true; }
};

class HorizontalLayoutGroup : public LayoutGroup {
    ENGINE_COMPONENT(HorizontalLayoutGroup)
public:
    template <class V>
    void Fields(V& v) { LayoutGroup::Fields(v); }

protected:
    bool Vertical() const override { return false; }
};

// Preferred size of a child: its LayoutElement's, a group's, or its own rectangle's.
Vec2 PreferredSizeOf(const RectTransform& child);

}  // namespace engine
