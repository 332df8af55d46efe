#pragma once
// A headless world with one canvas, helpers to build interface objects and to drive the pointer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"

namespace trombel::test {

// Records the methods the interface calls on its object.
class Receiver : public engine::Component {
    ENGINE_COMPONENT(Receiver)
public:
    std::vector<std::string> calls;
    static void Methods(engine::MethodTable<Receiver>& m);
    void Clicked(const std::string& argument) { calls.push_back("click:" + argument); }
    void Down() { calls.push_back("down"); }
    void Held() { calls.push_back("held"); }
    void Up() { calls.push_back("up"); }
    void Volume(float v) { calls.push_back("volume:" + std::to_string(v)); }
    void VolumeSettled(float v) { calls.push_back("settled:" + std::to_string(v)); }
    int Count(const std::string& call) const { return static_cast<int>(std::count(calls.begin(), calls.end(), call)); }
};

class UiTest : public ::testing::Test {
protected:
    UiTest();

    // A child with a rectangle; image adds a plain white image that takes hits.
    engine::Object* Rect(engine::Object* parent, const std::string& name, engine::Vec2 anchorMin,
                         engine::Vec2 anchorMax, engine::Vec2 pivot, engine::Vec2 position, engine::Vec2 size,
                         bool image = false);
    // A centred box of the given size at a position from the canvas centre, with an image.
    engine::Object* Box(engine::Object* parent, const std::string& name, engine::Vec2 position, engine::Vec2 size);
    engine::Vec2 CenterOf(engine::Object* o);

    void Step();  // one frame, then the backend's start of the next
    void Press(engine::Vec2 at);
    void Move(engine::Vec2 to);
    void Release(engine::Vec2 at);
    void Tap(engine::Vec2 at);
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 6);

    engine::World world;
    engine::Object* canvas = nullptr;
    engine::Object* receiverObject = nullptr;
    Receiver* receiver = nullptr;
};

}  // namespace trombel::test
