#include "engine/render/gpu_cache.h"

#include <GLES3/gl3.h>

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

}  // namespace
}  // namespace trombel::test
