#pragma once
// The interface of a world: lays out every canvas (rectangles, list layouts, sliders' parts), routes the
// pointer and keyboard to its controls, and draws it as overlay triangles, back to front in hierarchy order.
// It joins the frame at Input: the pointer (clicks and touch-area calls happen there, before the per-frame
// ticks), then the keyboard's focus, then scroll motion, all on the layout the last drawing made. Drawing
// lays out, so what the game changed during the frame shows in the same frame; Input lays out only when
// nothing drew (headless) or the hierarchy or the window's size changed since, so a window lays out once a frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/overlay.h"
#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/ui/ui_geometry.h"

namespace engine {

class Canvas;
class Object;
class PointerRouter;
class TouchArea;
class UiNavigator;
class World;

class UiSystem : public System, public OverlaySource {
public:
    explicit UiSystem(World& world);
    ~UiSystem() override;
    SystemOrder Order() const override { return SystemOrder::interface; }

    void Input() override;
    void SceneLoaded() override { drawnLayout_ = false; }
    void BuildOverlay(std::vector<OverlayDraw>& out, int width, int height) override;
    // Rasterises the glyphs of every text under root and hands over the glyph pages.
    void PreloadOverlay(Object& root, int width, int height, std::vector<std::shared_ptr<const Image>>& out) override;

    // Lays every canvas out for a window of this size.
    void Layout(int width, int height);

    struct Node {
        Object* object;
        Affine2 toScreen;  // local units to window pixels
        UiRect rect;       // local units
        std::optional<OverlayRect> clip;
        bool mirrored = false;  // laid out right to left
    };
    // The active interface objects of the last layout, back to front.
    const std::vector<Node>& Nodes() const { return nodes_; }
    // Front-most active object under the point that takes pointer hits (an image or text with
    // raycastTarget, or a touch area's own rectangle); nullptr when none.
    Object* HitTest(Vec2 screen) const;
    // The front-most full-screen touch area, if any.
    TouchArea* FullScreenTouchArea() const;
    // The control the keyboard or gamepad has focused, or nullptr while no focus frame shows.
    Object* KeyboardFocus() const;
    // A node's rectangle in window pixels, axis-aligned.
    static OverlayRect ScreenBounds(const Node& node);
    Vec2 ScreenCentre() const;

    // The interface reads right to left: objects marked mirrorRightToLeft lay their children out mirrored.
    void SetRightToLeft(bool rightToLeft) { rightToLeft_ = rightToLeft; }
    bool RightToLeft() const { return rightToLeft_; }

    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);

private:
    void Visit(Object& o, const Affine2& parentToScreen, const UiRect& parentRect, std::optional<OverlayRect> clip,
               bool mirrored);
    std::vector<Canvas*> RootCanvases();

    World& world_;
    int screenWidth_ = 0, screenHeight_ = 0;  // of the last layout
    bool rightToLeft_ = false;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<Node> nodes_;
    // The layout the last overlay was drawn from, while nothing has changed since: input then hits what
    // the player saw, and the interface is laid out once a frame rather than twice.
    bool drawnLayout_ = false;
    uint64_t drawnVersion_ = 0;
    int drawnWidth_ = 0, drawnHeight_ = 0;
    std::unique_ptr<PointerRouter> router_;
    std::unique_ptr<UiNavigator> navigator_;
};

}  // namespace engine
