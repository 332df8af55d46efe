/*
 * Opens and closes a list row by moving its layout height over timeRun fixed ticks. ButtonDown and
 * StartClosing only set up a run in mesRun, typeRun and runTime; FixedUpdate steps it, and Finish
 * settles the height and statusOpen. While mesRun is set, further requests to this row are
 * ignored.
 */
#include "game/flow/button_down_item.h"

#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ButtonDownItem)

void ButtonDownItem::Methods(engine::MethodTable<ButtonDownItem>& m) {
    m("ButtonClick", &ButtonDownItem::ButtonClick);
    m("ButtonDown", &ButtonDownItem::ButtonDown);
    m("ButtonUp", &ButtonDownItem::ButtonUp);
}

void ButtonDownItem::Awake() {
    // Read once before any opening, since ButtonDown zeroes both values and Finish puts them back.
    if (myScrollrect) {
        originElas = myScrollrect->elasticity;
        originDeceler = myScrollrect->decelerationRate;
    }
    // Heights of 100 and 300 with a timeRun of 20 give 10 per tick; timeRun must be above zero.
    stepRun = (maxHeightItem - minHeightItem) / static_cast<float>(timeRun);
    // The LayoutElement being resized sits two levels above this button.
    engine::Object* parent = object().Parent();
    engine::Object* row = parent ? parent->Parent() : nullptr;
    layoutEdit = row ? row->GetComponent<engine::LayoutElement>() : nullptr;
}

void ButtonDownItem::StartClosing() {
    if (mesRun) return;
    runTime = 0;
    typeRun = -1;
    mesRun = true;
}

void ButtonDownItem::ButtonClick() {
    if (statusOpen) StartClosing();
    else ButtonDown();
}

void ButtonDownItem::ButtonUp() { StartClosing(); }

void ButtonDownItem::ButtonDown() {
    if (mesRun) return;
    runTime = 0;
    typeRun = 1;
    mesRun = true;
    if (myScrollrect) {
        // Keeps the scroll view from springing or gliding while the row grows.
        myScrollrect->elasticity = 0;
        myScrollrect->decelerationRate = 0;
    }
    float touchY = world().input().pointer.position.y;
    float screenHeight = static_cast<float>(world().screen().height);
    // Converts the touch from screen pixels to the KTCScenes height before comparing: y 540 on a
    // 1080 screen becomes half of KTCScenes.y.
    pullUp = screenHeight > 0 && touchY * Modules::KTCScenes.y / screenHeight < pointWorld;
    if (!listItems) return;
    engine::Object* ownRow = layoutEdit ? &layoutEdit->object() : nullptr;
    for (engine::Object* row : listItems->Children()) {
        if (row == ownRow) continue;
        engine::Object* elements = row->FindChild("AllElements");
        engine::Object* toggle = elements ? elements->FindChild("ButDown") : nullptr;
        auto* other = toggle ? toggle->GetComponent<ButtonDownItem>() : nullptr;
        // Closes the other open rows but leaves moving ones alone. The test against this matters
        // when layoutEdit is missing and the own row was not skipped above.
        if (other && other != this && other->statusOpen && !other->mesRun) other->StartClosing();
    }
}

void ButtonDownItem::FixedUpdate() {
    if (!mesRun) return;
    if (runTime < timeRun) {
        runTime += 1;
        float change = static_cast<float>(typeRun) * stepRun;
        if (layoutEdit) layoutEdit->preferredHeight += change;
        // statusOpen turns true only in Finish, so the list shifts with the row while it opens,
        // not while an open row closes.
        if (objParent && !statusOpen && pullUp)
            if (auto* rect = objParent->GetComponent<engine::RectTransform>()) rect->anchoredPosition.y += change;
    }
    if (runTime >= timeRun) Finish();
}

void ButtonDownItem::Finish() {
    if (typeRun > 0) {
        // Setting the exact height removes the rounding error of the summed steps.
        if (layoutEdit) layoutEdit->preferredHeight = maxHeightItem;
        statusOpen = true;
        if (myScrollrect) {
            myScrollrect->elasticity = originElas;
            myScrollrect->decelerationRate = originDeceler;
        }
    } else {
        if (layoutEdit) layoutEdit->preferredHeight = minHeightItem;
        statusOpen = false;
    }
    mesRun = false;
    pullUp = false;
}

}  // namespace trombel
