#pragma once
// The toggle of an expandable list row: opening grows the row over a few physics steps and closes the
// other open rows; closing shrinks it back.
#include "engine/core/reflect.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/scroll_rect.h"

namespace trombel {

class ButtonDownItem : public engine::Component {
    ENGINE_COMPONENT(ButtonDownItem)
public:
    // The list's content; its children are the rows.
    engine::Ref<engine::Object> listItems;
    float minHeightItem = 80, maxHeightItem = 160;
    // Physics steps of one opening or closing.
    int timeRun = 10;
    bool statusOpen = false;
    // Optional: a container moved along while the row grows, when the touch was low enough.
    engine::Ref<engine::Object> objParent;
    engine::Ref<engine::ScrollRect> myScrollrect;
    // Touch height in reference-screen units below which an opening also moves objParent.
    float pointWorld = -1;

    template <class V>
    void Fields(V& v) {
        v("listItems", listItems);
        v("minHeightItem", minHeightItem);
        v("maxHeightItem", maxHeightItem);
        v("timeRun", timeRun);
        v("statusOpen", statusOpen);
        v("objParent", objParent);
        v("myScrollrect", myScrollrect);
        v("pointWorld", pointWorld);
        v("mesRun", mesRun);
    }
    static void Methods(engine::MethodTable<ButtonDownItem>& m);

    void ButtonClick();
    void ButtonDown();
    void ButtonUp();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void StartClosing();
    void Finish();

    float originElas = 0, originDeceler = 0;
    engine::Ref<engine::LayoutElement> layoutEdit;
    float stepRun = 0;
    bool mesRun = false;
    int runTime = 0;
    int typeRun = 1;
    bool pullUp = false;
};

}  // namespace trombel
