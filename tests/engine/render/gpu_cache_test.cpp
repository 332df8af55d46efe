/*
 * Checks on a real GL context that GPU copies of images and meshes live as long as their CPU
 * owners, and that preloading a hidden object spares it uploads when it appears. The first test
 * drives a GpuCache directly and asks GL whether the names still exist; the second goes through
 * the fixture's renderer and reads its upload count after each frame.
 */
#include "engine/render/gpu_cache.h"

#include <GLES3/gl3.h>

#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "render_fixture.h"

namespace trombel::test {
namespace {

using GpuCacheTest = RenderFixture;

TEST_F(GpuCacheTest, TexturesAndMeshesOfThingsThatAreGoneAreFreed) {
    engine::GpuCache cache;
    auto kept = std::make_shared<const engine::Image>(4, 4, engine::Color{1, 0, 0});
    auto gone = std::make_shared<const engine::Image>(4, 4, engine::Color{0, 1, 0});
    auto copy = std::make_shared<const engine::Image>(*gone);  // same id, outlives the original
    unsigned keptId = cache.TextureOf(kept), goneId = cache.TextureOf(gone);
    EXPECT_EQ(cache.TextureOf(copy), goneId);
    auto mesh = engine::Mesh::Box();
    unsigned meshArray = cache.MeshOf(mesh).vertexArray;

    // The cache must not keep an image alive itself, and must free a texture only when the last
    // image with that id is gone.
    gone.reset();
    cache.Sweep();
    EXPECT_EQ(cache.TextureCount(), 2u);  // the copy still holds it
    copy.reset();
    mesh.reset();
    cache.Sweep();
    EXPECT_EQ(cache.TextureCount(), 1u);
    EXPECT_TRUE(glIsTexture(keptId));
    EXPECT_FALSE(glIsTexture(goneId));
    EXPECT_FALSE(glIsVertexArray(meshArray));
    EXPECT_EQ(cache.TextureOf(kept), keptId);
}

// An object that shows for the first time in the middle of a run must not upload anything then.
TEST_F(GpuCacheTest, WhatWasPreloadedWhileHiddenShowsWithoutAnUpload) {
    auto* eye = world->CreateObject("Camera");
    eye->transform().SetLocalPosition({0, 0, -6});
    eye->AddComponent<engine::Camera>();
    auto show = [&](const char* name, engine::Color color) {
        engine::Object* o = world->CreateObject(name);
        o->SetActive(false);
        auto* r = o->AddComponent<engine::MeshRenderer>();
        r->mesh = "builtin:box";
        r->material = std::make_shared<engine::Material>();
        r->material->image = std::make_shared<const engine::Image>(8, 8, color);
        // The sparks hang on a child with an image of their own, so Preload has to reach the
        // object's whole tree.
        auto* sparks = world->CreateObject("Sparks", o)->AddComponent<engine::ParticleSystem>();
        sparks->material = std::make_shared<engine::Material>(engine::Material::UnlitTransparent());
        sparks->material->image = std::make_shared<const engine::Image>(4, 4, color);
        return o;
    };
    engine::Object* preloaded = show("Preloaded", {1, 0, 0});
    engine::Object* late = show("Late", {0, 0, 1});
    // Two frames with both objects hidden get the bare scene's own uploads out of the way before
    // counting.
    Draw(2);

    renderer->Preload(*preloaded);
    preloaded->SetActive(true);
    int uploads = 0;
    for (int frame = 0; frame < 30; ++frame) {  // long enough for sparks to be emitted and drawn
        Draw();
        uploads += renderer->Stats().uploads;
    }
    EXPECT_EQ(uploads, 0);
    // Hidden again, so the uploads counted next come from the late object.
    preloaded->SetActive(false);
    late->SetActive(true);
    Draw();
    EXPECT_GT(renderer->Stats().uploads, 0) << "the object nobody preloaded shows what an upload looks like";
}

}  // namespace
}  // namespace trombel::test
