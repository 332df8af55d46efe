#include "engine/ui/ui_navigator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/input_state.h"
#include "engine/core/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_draw_list.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

// Reference pixels of the frame's two lines: a dark outer edge that shows on light panels, a bright inner one.
constexpr float kOuterLine = 4, kInnerLine = 12, kGap = 2;
constexpr Color kOuterColor{0.08f, 0.1f, 0.2f, 0.9f};
constexpr Color kInnerColor{1.0f, 0.82f, 0.16f, 1};
// Sideways distance counts this much more than distance along the arrow, so a move stays in its row or column.
constexpr float kAcrossWeight = 2;
// Among equally near ones, the best lined up with the focused control.
constexpr float kCentreWeight = 0.1f;

Vec2 Centre(const OverlayRect& r) { return {r.x + r.width / 2, r.y + r.height / 2}; }

bool Takes(Component* c) {
    if (!c || !c->IsActiveAndEnabled()) return false;
    if (auto* b = dynamic_cast<Button*>(c)) return b->interactable && b->navigable;
    if (auto* s = dynamic_cast<Slider*>(c)) return s->interactable;
    return false;
}

// The outermost canvas above the object: interfaces drawn on separate canvases cover one another whole.
const Object* RootCanvas(const Object* o) {
    const Object* root = nullptr;
    for (; o; o = o->Parent())
        if (o->GetComponent<Canvas>()) root = o;
    return root;
}

void Frame(UiDrawList& list, OverlayRect r, float line, Color color) {
    auto box = [&](float x0, float y0, float x1, float y1) {
        OverlayVertex v[4] = {{{x0, y0}, {0, 1}, color}, {{x1, y0}, {1, 1}, color},
                              {{x1, y1}, {1, 0}, color}, {{x0, y1}, {0, 0}, color}};
        list.Quad(nullptr, v);
    };
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    box(x0, y0, x1, y0 + line);
    box(x0, y1 - line, x1, y1);
    box(x0, y0 + line, x0 + line, y1 - line);
    box(x1 - line, y0 + line, x1, y1 - line);
}

// The empty space between two rectangles along the direction of a move, or across it: 0 where they
// overlap, so a wide slider in a column of narrow buttons keeps the column's order and a button beside a
// wide one is reached before one in the next row.
float Gap(const OverlayRect& a, const OverlayRect& b, Vec2 dir, bool across) {
    bool xAxis = (dir.x != 0) != across;
    float a0 = xAxis ? a.x : a.y, a1 = a0 + (xAxis ? a.width : a.height);
    float b0 = xAxis ? b.x : b.y, b1 = b0 + (xAxis ? b.width : b.height);
    return std::max({0.0f, b0 - a1, a0 - b1});
}

// The candidate reaches past the focused control's far edge: a small button on a wide one's edge is not
// "to its right".
bool Beyond(const OverlayRect& a, const OverlayRect& b, Vec2 dir) {
    if (dir.x > 0) return b.x + b.width > a.x + a.width;
    if (dir.x < 0) return b.x < a.x;
    if (dir.y > 0) return b.y + b.height > a.y + a.height;
    return b.y < a.y;
}

OverlayRect Grow(OverlayRect r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

}  // namespace

Object* UiNavigator::Focused() const { return focus_ ? &focus_->object() : nullptr; }

bool UiNavigator::PlayAreaLive(const UiSystem& ui) const {
    TouchArea* area = ui.FullScreenTouchArea();
    if (!area) return false;
    Object* hit = ui.HitTest(ui.ScreenCentre());
    return !hit || RootCanvas(hit) == RootCanvas(&area->object());
}

std::vector<UiNavigator::Candidate> UiNavigator::Candidates(const UiSystem& ui) const {
    std::vector<Candidate> out;
    for (const UiSystem::Node& n : ui.Nodes()) {
        Component* control = n.object->GetComponent<Button>();
        if (!Takes(control)) control = n.object->GetComponent<Slider>();
        if (!Takes(control)) continue;
        OverlayRect bounds = UiSystem::ScreenBounds(n);
        if (bounds.width <= 0 || bounds.height <= 0) continue;
        // Reachable: a press at its centre would land on it, not on a dialog above or outside a scroll view.
        Object* hit = ui.HitTest(Centre(bounds));
        if (!hit || (hit != n.object && !hit->IsDescendantOf(*n.object))) continue;
        out.push_back({control, bounds});
    }
    return out;
}

void UiNavigator::Navigate(UiSystem& ui, const InputState& input) {
    if (input.pointer.pressed) {
        focus_ = nullptr;
        return;
    }
    Vec2 dir;
    if (input.KeyPressed(Key::up)) dir = {0, 1};
    else if (input.KeyPressed(Key::down)) dir = {0, -1};
    else if (input.KeyPressed(Key::left)) dir = {-1, 0};
    else if (input.KeyPressed(Key::right)) dir = {1, 0};
    bool moved = dir.x != 0 || dir.y != 0;
    bool enter = input.KeyPressed(Key::enter) || input.KeyPressed(Key::space);
    // Nothing to move and no frame to take down: the hit test below is not needed every frame of play.
    if (!moved && !enter && !focus_) return;
    if (PlayAreaLive(ui)) {
        focus_ = nullptr;
        return;
    }

    std::vector<Candidate> candidates = Candidates(ui);
    const Candidate* current = nullptr;
    for (const Candidate& c : candidates)
        if (c.control == focus_.get()) current = &c;
    if (!current) focus_ = nullptr;
    if (enter) {
        if (auto* button = current ? dynamic_cast<Button*>(current->control) : nullptr) button->Click();
        return;
    }
    if (!moved || candidates.empty()) return;
    if (!current) {
        // The first arrow shows the frame on the top-most control (the left-most of a row).
        const Candidate* first = &candidates.front();
        for (const Candidate& c : candidates) {
            Vec2 a = Centre(c.bounds), b = Centre(first->bounds);
            if (a.y > b.y + 1 || (std::fabs(a.y - b.y) <= 1 && a.x < b.x)) first = &c;
        }
        focus_ = first->control;
        return;
    }
    if (auto* slider = dynamic_cast<Slider*>(current->control); slider && dir.x != 0) {
        slider->Step(dir.x * kSliderStep);
        return;
    }
    Vec2 from = Centre(current->bounds);
    const Candidate* best = nullptr;
    float bestScore = 0;
    for (const Candidate& c : candidates) {
        if (&c == current) continue;
        Vec2 d = Centre(c.bounds) - from;
        if (d.x * dir.x + d.y * dir.y <= 1 || !Beyond(current->bounds, c.bounds, dir)) continue;
        float score = Gap(current->bounds, c.bounds, dir, false) + kAcrossWeight * Gap(current->bounds, c.bounds, dir, true) +
                      kCentreWeight * std::fabs(d.x * dir.y - d.y * dir.x);
        if (!best || score < bestScore) {
            best = &c;
            bestScore = score;
        }
    }
    if (best) focus_ = best->control;
}

void UiNavigator::BuildOverlay(const UiSystem& ui, std::vector<OverlayDraw>& out) const {
    if (!focus_ || !focus_->IsActiveAndEnabled()) return;
    for (const UiSystem::Node& n : ui.Nodes()) {
        if (n.object != &focus_->object()) continue;
        float unit = n.toScreen.UnitScale();
        OverlayRect r = Grow(UiSystem::ScreenBounds(n), (kGap + kInnerLine + kOuterLine) * unit);
        UiDrawList list(out);
        Frame(list, r, kOuterLine * unit, kOuterColor);
        Frame(list, Grow(r, -kOuterLine * unit), kInnerLine * unit, kInnerColor);
        return;
    }
}

}  // namespace engine
