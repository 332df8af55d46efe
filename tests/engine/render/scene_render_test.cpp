#include "engine/core/layers.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/near_fade.h"
#include "engine/render/render_settings.h"
#include "render_fixture.h"

namespace trombel::test {
namespace {

using engine::Color;
using engine::Vec3;

constexpr Color kBoxRed{0.9f, 0.1f, 0.1f};
constexpr Color kFog{0.8f, 0.3f, 0.8f};

// A lit box, a textured quad, a far wall past the fog, a textured sky.
class SceneRender : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        if (HasFatalFailure()) return;
        auto* cam = world->CreateObject("Camera");
        cam->transform().SetLocalPosition({0, 3, -10});
        cam->transform().SetLocalEulerAngles({8, 0, 0});
        camera = cam->AddComponent<engine::Camera>();
        camera->farClipPlane = 1000;

        auto* sun = world->CreateObject("Sun");
        sun->transform().SetLocalEulerAngles({50, 20, 0});
        auto* light = sun->AddComponent<engine::Light>();
        light->ambient = {0.3f, 0.3f, 0.3f};

        settings = &engine::RenderSettings::Of(*world);
        settings->fog = true;
        settings->fogColor = kFog;
        settings->fogStart = 40;
        settings->fogEnd = 100;
        // The sky picture: yellow ahead (the middle half of its width), cyan behind.
        auto sky = std::make_shared<engine::Image>(64, 32, Color{0, 1, 1});
        for (int y = 0; y < 32; ++y)
            for (int x = 16; x < 48; ++x) sky->Set(x, y, {1, 1, 0});
        settings->skyMaterial->image = sky;

        box = Add("Box", "builtin:box", {0, 1, 0}, {2, 2, 2});
        box->material->color = kBoxRed;

        quad = Add("Quad", "builtin:quad", {-2.4f, 3.4f, 0}, {1.4f, 1.4f, 1});
        auto picture = std::make_shared<engine::Image>(8, 1, Color{0, 1, 0});
        for (int x = 4; x < 8; ++x) picture->Set(x, 0, {0, 0, 1});
        quad->material->image = picture;
        quad->material->lit = false;
        quad->material->fog = false;

        wall = Add("Wall", "builtin:box", {0, 5, 250}, {400, 30, 1});
    }

    engine::MeshRenderer* Add(const char* name, const char* mesh, Vec3 at, Vec3 scale) {
        auto* o = world->CreateObject(name);
        o->transform().SetLocalPosition(at);
        o->transform().SetLocalScale(scale);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = mesh;
        r->material = std::make_shared<engine::Material>();
        return r;
    }

    engine::Camera* camera = nullptr;
    engine::RenderSettings* settings = nullptr;
    engine::MeshRenderer *box = nullptr, *quad = nullptr, *wall = nullptr;
};

TEST_F(SceneRender, TheLitBoxShowsItsColourWhereItIs) {
    auto image = Draw();
    Color c = At(image, ToPixel(*camera, {0, 1, -1}));
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, 0.2f);
    EXPECT_LT(c.b, 0.2f);
    // Lit: the face towards the light is brighter than ambient alone would make it.
    EXPECT_GT(c.r, kBoxRed.r * 0.3f + 0.1f);
}

TEST_F(SceneRender, BoxesDrawnTogetherKeepTheirOwnColourPlaceAndLight) {
    // Same mesh and kind of material as the red box, so all three go in one instanced draw.
    auto* green = Add("Green", "builtin:box", {-2.2f, 1, 0}, {1, 2, 1});
    green->material->color = {0.1f, 0.9f, 0.1f};
    auto* blue = Add("Blue", "builtin:box", {2.2f, 1, 0}, {1, 2, 1});
    blue->material->color = {0.1f, 0.1f, 0.9f};
    // Turned and stretched: its face towards the camera must still be lit as the red box's is.
    blue->transform().SetLocalEulerAngles({0, 90, 0});
    auto image = Draw();
    Color red = At(image, ToPixel(*camera, {0, 1, -1}));
    ASSERT_GT(red.r, 0.5f);
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {-2.2f, 1, -0.5f})), {red.g, red.r, red.b}));
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {2.2f, 1, -0.5f})), {red.g, red.b, red.r}));
    // Between them, the sky.
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {-1.35f, 1, 0})), {1, 1, 0}));
}

TEST_F(SceneRender, FarAwayTheFogColourHidesEverything) {
    auto image = Draw();
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {0, 5, 249.4f})), kFog));
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {60, 2, 249.4f})), kFog));
}

TEST_F(SceneRender, TheTexturedQuadShowsItsPictureTheRightWayRound) {
    auto image = Draw();
    // The picture's left column is green, its right one blue, seen from the front.
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {-2.85f, 3.4f, 0})), {0, 1, 0}));
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, {-1.95f, 3.4f, 0})), {0, 0, 1}));
}

TEST_F(SceneRender, TheSkyTurnsWithItsRotation) {
    engine::Vec2 up{kWidth / 2.0f, 5};
    EXPECT_TRUE(Near(At(Draw(), up), {1, 1, 0}));
    settings->skyMaterial->rotation = 180;
    EXPECT_TRUE(Near(At(Draw(), up), {0, 1, 1}));
}

TEST_F(SceneRender, TheBendMovesFarThingsButNotNearOnes) {
    wall->object().SetActive(false);
    settings->fog = false;
    auto* far = Add("Far", "builtin:box", {0, 2, 40}, {2, 2, 2});
    far->material->color = {0, 0, 1};
    far->material->lit = false;
    Vec3 front{0, 2, 39};
    Vec3 eye = camera->transform().Position();
    EXPECT_TRUE(Near(At(Draw(), ToPixel(*camera, front)), {0, 0, 1}));

    settings->xBend = 8;
    settings->xBias = 12;
    Vec3 bent = settings->Bend(front, eye);
    ASSERT_GT(bent.x, 5.0f);
    auto image = Draw();
    EXPECT_FALSE(Near(At(image, ToPixel(*camera, front)), {0, 0, 1}));
    EXPECT_TRUE(Near(At(image, ToPixel(*camera, bent)), {0, 0, 1}));
    // Before the bias nothing moves.
    EXPECT_EQ(settings->Bend({0, 1, -1}, eye).x, 0.0f);
    Color nearBox = At(image, ToPixel(*camera, {0, 1, -1}));
    EXPECT_GT(nearBox.r, 0.5f);
}

TEST_F(SceneRender, ACameraWithoutStreetEffectsSeesFarThingsUnbentAndUnfogged) {
    wall->object().SetActive(false);
    settings->xBend = 8;
    settings->xBias = 12;
    auto* far = Add("Far", "builtin:box", {0, 2, 120}, {6, 6, 6});
    far->material->color = {0, 0, 1};
    far->material->lit = false;
    Vec3 front{0, 2, 117};
    EXPECT_FALSE(Near(At(Draw(), ToPixel(*camera, front)), {0, 0, 1})) << "bent away and fogged";
    camera->streetEffects = false;
    EXPECT_TRUE(Near(At(Draw(), ToPixel(*camera, front)), {0, 0, 1}));
}

TEST_F(SceneRender, AMeshBentIntoViewFromOutsideTheViewIsStillDrawn) {
    wall->object().SetActive(false);
    settings->fog = false;
    settings->xBend = 8;
    settings->xBias = 12;
    Vec3 eye = camera->transform().Position();
    Vec3 front{0, 2, 87};
    // Unbent, a box this far to the left is well outside the picture; the bend brings it back to the middle.
    front.x = -settings->Bend(front, eye).x;
    auto* box = Add("Far", "builtin:box", {front.x, 2, 90}, {6, 6, 6});
    box->material->color = {0, 0, 1};
    box->material->lit = false;
    engine::Vec2 unbent = ToPixel(*camera, front);
    ASSERT_LT(unbent.x, -100);
    EXPECT_TRUE(Near(At(Draw(), ToPixel(*camera, settings->Bend(front, eye))), {0, 0, 1}));
}

TEST_F(SceneRender, TheCullingMaskLeavesOutOtherLayers) {
    box->object().layer = engine::Layers::NameToLayer("Vex-Night");
    camera->cullingMask.bits = engine::Layers::Mask("Default");
    // The sky behind is yellow, the box red.
    EXPECT_GT(At(Draw(), ToPixel(*camera, {0, 1, -1})).g, 0.5f);
    camera->cullingMask.bits |= engine::Layers::Mask("Vex-Night");
    EXPECT_LT(At(Draw(), ToPixel(*camera, {0, 1, -1})).g, 0.2f);
}

TEST_F(SceneRender, TransparentSurfacesBlendWithWhatIsBehind) {
    auto* glass = Add("Glass", "builtin:quad", {0, 1, -2}, {1, 1, 1});
    glass->material->color = {0, 0, 1, 0.5f};
    glass->material->lit = false;
    glass->material->transparent = true;
    Color c = At(Draw(), ToPixel(*camera, {0, 1, -2}));
    EXPECT_GT(c.r, 0.2f);
    EXPECT_GT(c.b, 0.4f);
}

using SkyGradient = RenderFixture;

TEST_F(SkyGradient, TheSkyRunsFromItsBottomColourThroughTheHorizonToItsTop) {
    auto* cam = world->CreateObject("Camera");
    cam->AddComponent<engine::Camera>();
    auto& look = engine::RenderSettings::Of(*world);
    look.skyTop = {0, 0, 1};
    look.skyHorizon = {0, 1, 0};
    look.skyBottom = {1, 0, 0};
    struct Case {
        float pitch;  // degrees, down positive
        Color middle;
    };
    // Looking straight up or down shows the end colour; the middle of a level view is the horizon itself.
    for (Case c : {Case{-89, {0, 0, 1}}, Case{0, {0, 1, 0}}, Case{89, {1, 0, 0}}}) {
        cam->transform().SetLocalEulerAngles({c.pitch, 0, 0});
        EXPECT_TRUE(Near(At(Draw(), {kWidth / 2.0f, kHeight / 2.0f}), c.middle)) << "pitch " << c.pitch;
    }
    // Halfway up a level view's top half the gradient is well past the horizon colour.
    cam->transform().SetLocalEulerAngles({0, 0, 0});
    Color high = At(Draw(), {kWidth / 2.0f, kHeight / 4.0f});
    EXPECT_GT(high.b, 0.3f);
    EXPECT_LT(high.r, 0.05f);
}

// The share of a 24-pixel square around a point's picture that shows the box's red.
float RedShare(const engine::Image& image, engine::Vec2 at) {
    int red = 0, all = 0;
    for (int dy = -12; dy < 12; ++dy)
        for (int dx = -12; dx < 12; ++dx, ++all) {
            Color c = image.Get(int(at.x) + dx, int(at.y) + dy);
            red += c.r > 0.45f && c.b < 0.3f;
        }
    return float(red) / float(all);
}

TEST_F(SceneRender, AFadingBoxThinsOutAsItComesNearTheCamera) {
    camera->nearFade = {4, 8};
    box->material->fadeNear = true;
    box->transform().SetLocalScale({1, 1, 1});
    struct Case {
        float z;  // the box's place straight ahead of the camera, at its height
        float low, high;
    };
    // Its near face 10, 6 and 2 units away: whole, half (the dither leaves out every other cell) and gone.
    for (Case c : {Case{0.5f, 0.95f, 1}, Case{-3.5f, 0.35f, 0.65f}, Case{-7.5f, 0, 0.02f}}) {
        box->transform().SetLocalPosition({0, 3, c.z});
        float share = RedShare(Draw(), ToPixel(*camera, {0, 3, c.z - 0.5f}));
        EXPECT_GE(share, c.low) << "at z " << c.z;
        EXPECT_LE(share, c.high) << "at z " << c.z;
    }
    // Without the camera's range nothing fades.
    camera->nearFade = {0, 0};
    EXPECT_GE(RedShare(Draw(), ToPixel(*camera, {0, 3, -8})), 0.95f);
}

TEST_F(SceneRender, NearFadeGivesEveryCopyOneSharedFadingTwinAndLeavesTheOriginal) {
    auto shared = std::make_shared<engine::Material>();
    auto* group = world->CreateObject("Group");
    engine::MeshRenderer* parts[2];
    for (auto*& r : parts) {
        auto* o = world->CreateObject("Part");
        o->SetParent(group, false);
        r = o->AddComponent<engine::MeshRenderer>();
        r->material = shared;
    }
    group->AddComponent<engine::NearFade>();
    Draw();
    EXPECT_TRUE(parts[0]->material->fadeNear);
    EXPECT_EQ(parts[0]->material, parts[1]->material);
    EXPECT_FALSE(shared->fadeNear);
}

}  // namespace
}  // namespace trombel::test
