// Content that exists without a renderer: models become object trees and particles simulate headless.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/assets.h"
#include "engine/core/field_io.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "engine/render/particle_system.h"
#include "support/temp_dir.h"

namespace {

// A glTF file with a parent node "Body" (moved +2 on glTF's x) and a child "Head" carrying one red triangle.
std::string TriangleModel() {
    // Three corners of three floats make 36 bytes, the byteLength given below. glTF buffers are
    // little-endian, so the floats can be copied as they lie in memory on a little-endian host.
    float data[9] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    std::string bytes(reinterpret_cast<const char*>(data), sizeof data);
    static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        // Reading three bytes at a time without padding works only because 36 is a multiple of 3.
        // The casts stop a signed char such as 0x80 from spreading its sign over the other bits.
        // The 1.0f at byte 12 begins 00 00 80, which gives "AACA".
        uint32_t v = static_cast<uint8_t>(bytes[i]) << 16 | static_cast<uint8_t>(bytes[i + 1]) << 8 |
                     static_cast<uint8_t>(bytes[i + 2]);
        for (int k = 3; k >= 0; --k) b64 += kAlphabet[(v >> (6 * k)) & 63];
    }
    // The primitive has neither indices nor normals, so the loader must take the corners in order
    // and work out the normals itself.
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"name": "Body", "translation": [2, 0, 0], "children": [1]}, {"name": "Head", "mesh": 0}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
      "materials": [{"pbrMetallicRoughness": {"baseColorFactor": [1, 0.2140411, 0, 1]}}],
      "buffers": [{"byteLength": 36, "uri": "data:application/octet-stream;base64,)" +
           b64 + R"("}],
      "bufferViews": [{"buffer": 0, "byteLength": 36}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                     "min": [0, 0, 0], "max": [1, 1, 0]}]})";
}

TEST(ModelTemplate, NodesBecomeNamedObjectsWithMeshRenderersMirroredIntoTheLeftHandedWorld) {
    trombel::test::TempDir dir;
    dir.Write("models/tri.gltf", TriangleModel());
    engine::Assets::AddRoot(dir.path());
    engine::World world;
    engine::Object* t = world.Template("model:models/tri.gltf");
    ASSERT_NE(t, nullptr);
    engine::Object* copy = world.Instantiate(*t);
    engine::Object* body = copy->Find("Body");
    ASSERT_NE(body, nullptr);
    // The mirroring negates x, turning the file's +2 into -2.
    EXPECT_EQ(body->transform().LocalPosition(), engine::Vec3(-2, 0, 0));
    engine::Object* head = copy->Find("Body/Head");
    ASSERT_NE(head, nullptr);
    auto* renderer = head->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    const auto& mesh = renderer->GetMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->TriangleCount(), 1u);
    // This is the file's second corner, (1, 0, 0), now in third place. Mirroring x reverses the
    // winding, and exchanging the last two corners turns it back.
    EXPECT_EQ(mesh->vertices[2].position, engine::Vec3(-1, 0, 0));
    // glTF colours are linear; the renderer's are display values, as in the recipe's "#FF8000".
    const engine::Color c = mesh->vertices[0].color;
    EXPECT_EQ(c.r, 1.0f);
    // 0.2140411 is the linear form of the sRGB value 0.5. Since 0 and 1 convert to themselves,
    // green is the channel that proves the conversion.
    EXPECT_NEAR(c.g, 0.5f, 0.001f);
    EXPECT_EQ(c.b, 0.0f);
    EXPECT_EQ(c.a, 1.0f);
    // The triangle faces glTF's +z; mirrored, it must still face +z, so its front is not culled.
    EXPECT_FLOAT_EQ(mesh->vertices[0].normal.z, 1.0f);
    // A missing file gives null, whereas a malformed one throws, as the next test shows.
    EXPECT_EQ(world.Template("model:models/missing.gltf"), nullptr);
}

TEST(ModelTemplate, AMalformedModelFailsItsSceneWithItsFaultAndIsOnlyLoggedWhenItsMeshesAreAskedFor) {
    trombel::test::TempDir dir;
    std::string model = TriangleModel();
    // Nine corners of 12 bytes need 108 bytes where the buffer has 36. The search text must match
    // TriangleModel's spelling exactly, or find returns npos and replace throws.
    model.replace(model.find(R"("count": 3)"), 10, R"("count": 9)");
    dir.Write("models/overrun.gltf", model);
    // The second name gives Meshes a path that Template has not tried, so an earlier failure
    // cannot decide its result.
    dir.Write("models/overrun_too.gltf", model);
    engine::Assets::AddRoot(dir.path());
    engine::World world;
    try {
        world.Template("model:models/overrun.gltf");
        ADD_FAILURE() << "an accessor past its buffer was read";
    } catch (const engine::LoadError& e) {
        std::string message = e.what();
        EXPECT_NE(message.find("models/overrun.gltf: accessors[0]: count"), std::string::npos) << message;
    }
    std::string logged;
    // The sink refers to the local string, so the previous one must be put back before the test
    // returns. The check in between is an EXPECT, which carries on after a failure, where an
    // ASSERT would leave early.
    auto previous = engine::log::SetSink([&](engine::log::Level, std::string_view text) { logged += text; });
    EXPECT_EQ(engine::ModelLoader::Meshes("models/overrun_too.gltf"), nullptr);
    engine::log::SetSink(previous);
    EXPECT_NE(logged.find("models/overrun_too.gltf: accessors[0]: count"), std::string::npos) << logged;
}

TEST(ParticleSystem, EmitsAtItsRateLivesItsLifetimeAndStopsAfterItsDurationUnlessLooping) {
    engine::World world;
    auto* ps = world.CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
    ps->emissionRate = 10;
    ps->startLifetime = {0.5f, 0.5f};
    ps->duration = 1;
    ps->loop = false;
    ps->bursts = {{0.5f, 5}};
    ps->Play();
    for (int i = 0; i < 25; ++i) ps->Simulate(0.02f);  // 0.5 s: 5 by rate, the burst at 0.5 s
    // The margin of one is for a particle born or dying right at the boundary; losing the burst
    // would leave about 5 and fail.
    EXPECT_NEAR(static_cast<int>(ps->Particles().size()), 10, 1);
    EXPECT_TRUE(ps->IsPlaying());
    // This reaches 1.7 s, while a particle born at the end of the duration, 1 s, is dead by 1.5 s.
    for (int i = 0; i < 60; ++i) ps->Simulate(0.02f);  // past the duration and every lifetime
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->IsPlaying());

    ps->loop = true;
    ps->Play();
    // Three seconds are three times the duration, so still playing proves the loop.
    for (int i = 0; i < 150; ++i) ps->Simulate(0.02f);
    EXPECT_TRUE(ps->IsPlaying());
    ps->Stop();
    EXPECT_TRUE(ps->IsPlaying());  // the living particles finish first
    // 0.6 s outlasts the 0.5 s lifetime of the last particle.
    for (int i = 0; i < 30; ++i) ps->Simulate(0.02f);
    EXPECT_FALSE(ps->IsPlaying());
}

TEST(ParticleSystem, SizeAndColourFollowTheLifeAndGravityPulls) {
    engine::World world;
    auto* ps = world.CreateObject("Smoke")->AddComponent<engine::ParticleSystem>();
    // Emptied first so that the count below sees the burst's particle alone.
    ps->Stop();
    ps->Clear();
    ps->emissionRate = 0;
    ps->bursts = {{0, 1}};
    ps->startLifetime = {1, 1};
    ps->startSpeed = {0, 0};
    ps->startSize = {2, 2};
    ps->endSize = 0.5f;
    ps->startColor = {1, 0, 0, 1};
    ps->endColor = {0, 0, 1, 0};
    ps->gravity = {0, -10, 0};
    ps->Play();
    // The burst at time 0 fires within Play, before any Simulate.
    ASSERT_EQ(ps->Particles().size(), 1u);
    ps->Simulate(0.5f);
    const auto& p = ps->Particles()[0];
    // endSize is a factor on the starting size and not a size itself: at half the life the factor
    // is 0.75, and 2 * 0.75 = 1.5. Blending from 2 to 0.5 would give 1.25.
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 1.5f);
    EXPECT_EQ(ps->ColorOf(p), engine::Color(0.5f, 0, 0.5f, 0.5f));
    // The bound is loose because the fall depends on the integration: the exact path gives -1.25,
    // while updating the speed before the position in one step gives -2.5.
    EXPECT_LT(p.position.y, -1.0f);
}

}  // namespace
