/*
 * Keeps a flat list of nodes, rebuilt by a depth-first walk of the root canvases, and works
 * everything else from it. Parents enter before their children, so walking it forward draws back
 * to front and walking it backward finds the front-most hit. Drawing lays out and notes the
 * hierarchy version and window size; the next input reuses that layout if both still match. Nodes
 * hold window maps, local rectangles and clips, which the router, the navigator and the draw pass
 * all read, so a layout has to come before any of them.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/text/font_library.h"
#include "engine/text/glyph_atlas.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/pointer_router.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_graphic.h"
#include "engine/ui/ui_navigator.h"
#include "engine/ui/ui_text.h"

namespace engine {
namespace {

// Maps all four corners, since under a rotation any of them can be the extreme one. A 10 by 10
// square turned by 45 degrees gives a box about 14.1 on a side.
OverlayRect Bounds(const Affine2& toScreen, const UiRect& r) {
    const Vec2 corners[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    Vec2 lo = toScreen.Apply(corners[0]), hi = lo;
    for (const Vec2& c : corners) {
        Vec2 p = toScreen.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// No clip yet means b counts whole. Rectangles that don't meet give a size of zero, never a
// negative one: spans 0 to 10 and 20 to 30 give x0 = 20, x1 = 10 and a width of 0.
OverlayRect Intersect(const std::optional<OverlayRect>& a, const OverlayRect& b) {
    if (!a) return b;
    float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    float x1 = std::min(a->x + a->width, b.x + b.width), y1 = std::min(a->y + a->height, b.y + b.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

bool InClip(const std::optional<OverlayRect>& clip, Vec2 p) {
    return !clip || (p.x >= clip->x && p.y >= clip->y && p.x <= clip->x + clip->width && p.y <= clip->y + clip->height);
}

// Looks through every component, as one disabled graphic must not hide another that takes hits. A
// full-screen touch area is left out here, or it would count as a hit across its rectangle;
// FullScreenTouchArea finds it instead.
bool TakesHits(const Object& o) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        auto* g = ComponentAs<UiGraphic>(o.ComponentAt(i));
        if (g && g->Alive() && g->Enabled() && g->raycastTarget) return true;
    }
    auto* touch = o.GetComponent<TouchArea>();
    return touch && touch->Enabled() && !touch->fullScreen;
}

template <class T>
T* Enabled(const Object& o) {
    T* t = o.GetComponent<T>();
    return t && t->Enabled() ? t : nullptr;
}

}  // namespace

UiSystem::UiSystem(World& world)
    : world_(world), router_(std::make_unique<PointerRouter>()), navigator_(std::make_unique<UiNavigator>()) {}
UiSystem::~UiSystem() = default;

void UiSystem::AddCanvas(Canvas& canvas) {
    for (auto& c : canvases_)
        if (c.get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.get() == &canvas; });
}

// Drops dead references first, so the loop can use each one unchecked. A canvas below another is
// left out because Visit reaches it through the outer one and would otherwise list its objects
// twice. The stable sort keeps canvases of equal sortingOrder in the order they were added.
std::vector<Canvas*> UiSystem::RootCanvases() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (auto& c : canvases_) {
        if (!c->IsActiveAndEnabled()) continue;
        bool nested = false;
        for (Object* p = c->object().Parent(); p && !nested; p = p->Parent()) nested = p->GetComponent<Canvas>();
        if (!nested) roots.push_back(c.get());
    }
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

void UiSystem::Layout(int width, int height) {
    nodes_.clear();
    screenWidth_ = width;
    screenHeight_ = height;
    for (Canvas* canvas : RootCanvases()) {
        float s = canvas->ScaleFactor(width, height);
        Vec2 size = canvas->Size(width, height);
        // Canvas units have their origin at the centre, and the map moves it to the window's
        // centre. With 960 by 540 units at scale 2 in a 1920 by 1080 window, x = 480 lands on 480
        // * 2 + 960 = 1920, the right edge.
        UiRect rect{-size.x / 2, -size.y / 2, size.x, size.y};
        Affine2 toScreen = Affine2::Translate({width / 2.0f, height / 2.0f}) * Affine2::Scale({s, s});
        Object& o = canvas->object();
        if (auto* rt = o.GetComponent<RectTransform>()) rt->Drive(rect, toScreen);
        nodes_.push_back({&o, toScreen, rect, std::nullopt});
        for (size_t i = 0; i < o.ChildCount(); ++i)
            if (o.Child(i)->ActiveSelf()) Visit(*o.Child(i), toScreen, rect, std::nullopt, false);
    }
}

void UiSystem::Visit(Object& o, const Affine2& parentToScreen, const UiRect& parentRect,
                     std::optional<OverlayRect> clip, bool mirrored) {
    auto* rt = o.GetComponent<RectTransform>();
    // Fitted before the rectangle is placed, so the placement below works with the new size.
    if (rt)
        if (auto* fitter = Enabled<ContentSizeFitter>(o)) fitter->Fit(*rt);
    Affine2 local;
    UiRect rect = parentRect;
    if (rt && rt->coverScreen) {
        // The window's rectangle in the parent's units, whatever the canvas's letterbox.
        const Affine2 toParent = parentToScreen.Inverse();
        const Vec2 lo = toParent.Apply({0, 0});
        const Vec2 hi = toParent.Apply({static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)});
        // The minimum and fabs keep the size positive even where the parent's map flips an axis.
        // The local map stays the identity, so the children are placed in the parent's units.
        rect = {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::fabs(hi.x - lo.x), std::fabs(hi.y - lo.y)};
        rt->Drive(rect, parentToScreen);
    } else if (rt) {
        local = rt->Place(parentRect, mirrored);
        rect = rt->rect();
    } else {
        // A plain object inside an interface groups its children over the parent's rectangle.
        const Transform& t = o.transform();
        Vec3 p = t.LocalPosition(), s = t.LocalScale();
        local = Affine2::Translate({p.x, p.y}) * Affine2::Rotate(t.LocalEulerAngles().z) * Affine2::Scale({s.x, s.y});
    }
    Affine2 toScreen = parentToScreen * local;
    if (rt) rt->SetScreenMap(toScreen);
    nodes_.push_back({&o, toScreen, rect, clip, mirrored});
    // The mark on an object turns its children round, not the object itself, and once on it holds
    // for the whole subtree.
    const bool mirrorChildren = mirrored || (rightToLeft_ && rt && rt->mirrorRightToLeft);

    // These three run before the loop over the children, so that what they change on the children
    // is picked up when each child is placed, in this same layout.
    if (auto* slider = Enabled<Slider>(o)) slider->UpdateVisuals();
    if (auto* field = Enabled<InputField>(o)) field->UpdateVisuals();
    if (auto* group = Enabled<LayoutGroup>(o)) group->Arrange(rect);
    // Narrowed only after the node was stored, so a mask clips its descendants and not its own
    // graphics. A rotated mask clips to its axis-aligned box in the window.
    if (Enabled<RectMask2D>(o)) clip = Intersect(clip, Bounds(toScreen, rect));
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (o.Child(i)->ActiveSelf()) Visit(*o.Child(i), toScreen, rect, clip, mirrorChildren);
}

// The clip is tested in window pixels, while the rectangle is tested in local units by mapping the
// point back, so a rotated control is hit on its true shape and not on its bounding box.
Object* UiSystem::HitTest(Vec2 screen) const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        if (!TakesHits(*it->object) || !InClip(it->clip, screen)) continue;
        if (it->rect.Contains(it->toScreen.Inverse().Apply(screen))) return it->object;
    }
    return nullptr;
}

TouchArea* UiSystem::FullScreenTouchArea() const {
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it)
        if (auto* touch = Enabled<TouchArea>(*it->object); touch && touch->fullScreen) return touch;
    return nullptr;
}

void UiSystem::Input() {
    const Screen& screen = world_.screen();
    bool current = drawnLayout_ && drawnVersion_ == world_.HierarchyVersion() && drawnWidth_ == screen.width &&
                   drawnHeight_ == screen.height;
    if (!current) Layout(screen.width, screen.height);
    // A drawn layout serves one input only. If nothing draws before the next one, as when
    // headless, that input lays out afresh.
    drawnLayout_ = false;
    const float dt = world_.time().unscaledDeltaTime;
    router_->Route(*this, world_.input(), dt);
    navigator_->Navigate(*this, world_.input());
    for (const Node& n : nodes_)
        if (auto* scroll = Enabled<ScrollRect>(*n.object)) scroll->Advance(dt);
}

namespace {
// scale: window pixels per unit, from the outermost canvas above; 0 outside any canvas. A text outside
// any (in a template, shown once copied into a canvas) takes outside, the scale of the window's canvases.
void PreloadTexts(const Object& o, float scale, float outside, int width, int height) {
    // Only the first canvas met on the way down sets the scale; nested ones find it above 0 and
    // leave it. Inactive children are walked too, so texts not yet shown are ready.
    if (auto* canvas = o.GetComponent<Canvas>(); canvas && scale <= 0) scale = canvas->ScaleFactor(width, height);
    const float textScale = scale > 0 ? scale : outside;
    if (auto* text = o.GetComponent<UiText>(); text && textScale > 0) text->PreloadGlyphs(textScale);
    for (size_t i = 0; i < o.ChildCount(); ++i) PreloadTexts(*o.Child(i), scale, outside, width, height);
}
}  // namespace

void UiSystem::PreloadOverlay(Object& root, int width, int height, std::vector<std::shared_ptr<const Image>>& out) {
    float scale = 0;
    // Walks to the top without stopping, so the last canvas found, the outermost, decides the
    // scale.
    for (const Object* o = root.Parent(); o; o = o->Parent())
        if (auto* canvas = o->GetComponent<Canvas>()) scale = canvas->ScaleFactor(width, height);
    const std::vector<Canvas*> canvases = RootCanvases();
    // The canvas with the lowest sortingOrder stands for the window. With no canvas the scale is
    // 0, and texts outside any canvas are skipped.
    const float outside = canvases.empty() ? 0 : canvases.front()->ScaleFactor(width, height);
    PreloadTexts(root, scale, outside, width, height);
    const auto& pages = FontLibrary::Get().Atlas().Pages();
    // Read after the texts are rasterised, so pages added by them are included. The whole atlas is
    // handed over, not just the pages this root uses.
    out.insert(out.end(), pages.begin(), pages.end());
}

void UiSystem::BuildOverlay(std::vector<OverlayDraw>& out, int width, int height) {
    Layout(width, height);
    drawnLayout_ = true;
    drawnVersion_ = world_.HierarchyVersion();
    drawnWidth_ = width;
    drawnHeight_ = height;
    // Tints go on in a pass of their own, so they are set before the first graphic is drawn,
    // wherever the tinted one stands in the order.
    for (const Node& n : nodes_)
        if (auto* button = Enabled<Button>(*n.object)) button->ApplyTint();
    UiDrawList list(out);
    std::vector<UiGraphic*> graphics;
    for (const Node& n : nodes_) {
        graphics.clear();
        n.object->GetComponents(graphics);
        list.SetClip(n.clip);
        for (UiGraphic* g : graphics) {
            if (!g->Enabled()) continue;
            UiDrawContext ctx{list, n.toScreen, n.rect, n.mirrored};
            g->Draw(ctx);
        }
    }
    // Appended last, so the focus frame lies over all the graphics.
    navigator_->BuildOverlay(*this, out);
}

Object* UiSystem::KeyboardFocus() const { return navigator_->Focused(); }

OverlayRect UiSystem::ScreenBounds(const Node& node) { return Bounds(node.toScreen, node.rect); }

Vec2 UiSystem::ScreenCentre() const {
    return {world_.screen().width / 2.0f, world_.screen().height / 2.0f};
}

}  // namespace engine
