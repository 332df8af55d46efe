/*
 * Implements the fixture: it sets up the canvas and the recording component, and turns pointer
 * gestures into frames. Every gesture ends in Step, so input is set first and the world then runs
 * a frame with it.
 */
#include "ui_fixture.h"

#include <algorithm>

namespace trombel::test {

using engine::Vec2;

// Tests and scene data bind to these strings, so renaming one breaks the callers that use it.
void Receiver::Methods(engine::MethodTable<Receiver>& m) {
    m("Clicked", &Receiver::Clicked);
    m("Down", &Receiver::Down);
    m("Held", &Receiver::Held);
    m("Up", &Receiver::Up);
    m("Volume", &Receiver::Volume);
    m("VolumeSettled", &Receiver::VolumeSettled);
}
ENGINE_REGISTER_COMPONENT(Receiver)

UiTest::UiTest() {
    canvas = world.CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    receiverObject = world.CreateObject("Receiver");
    receiver = receiverObject->AddComponent<Receiver>();
}

engine::Object* UiTest::Rect(engine::Object* parent, const std::string& name, Vec2 anchorMin, Vec2 anchorMax,
                             Vec2 pivot, Vec2 position, Vec2 size, bool image) {
    engine::Object* o = world.CreateObject(name, parent ? parent : canvas);
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->anchorMin = anchorMin;
    rt->anchorMax = anchorMax;
    rt->pivot = pivot;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    if (image) o->AddComponent<engine::UiImage>();
    return o;
}

engine::Object* UiTest::Box(engine::Object* parent, const std::string& name, Vec2 position, Vec2 size) {
    return Rect(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size, true);
}

// Needs a frame after the object was built or moved, since the bounds come from layout.
Vec2 UiTest::CenterOf(engine::Object* o) {
    return o->GetComponent<engine::RectTransform>()->ScreenBounds().Center();
}

void UiTest::Step() {
    world.Frame(1.0f / 60);
    world.input().BeginFrame();
}

void UiTest::Press(Vec2 at) {
    world.input().PressPointer(at);
    Step();
}

void UiTest::Move(Vec2 to) {
    world.input().MovePointer(to);
    Step();
}

void UiTest::Release(Vec2 at) {
    world.input().ReleasePointer(at);
    Step();
}

void UiTest::Tap(Vec2 at) {
    Press(at);
    Release(at);
}

void UiTest::Drag(Vec2 from, Vec2 to, int steps) {
    Press(from);
    // Counting from 1 puts the last move exactly on the end point. From 800 to 1000 in 4 steps
    // gives 850, 900, 950, 1000.
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
    Release(to);
}

}  // namespace trombel::test
