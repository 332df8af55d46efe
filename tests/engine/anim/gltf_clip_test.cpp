#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "anim_fixture.h"
#include "engine/anim/animation.h"
#include "engine/gltf/gltf_library.h"
#include "support/glb_file.h"

namespace {

using engine::Animation;

std::string Base64(const std::vector<float>& floats) {
    static const char* kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<unsigned char> bytes(floats.size() * 4);
    std::memcpy(bytes.data(), floats.data(), bytes.size());
    std::string out;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        unsigned v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0) |
                     (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += kDigits[v >> 18 & 63];
        out += kDigits[v >> 12 & 63];
        out += i + 1 < bytes.size() ? kDigits[v >> 6 & 63] : '=';
        out += i + 2 < bytes.size() ? kDigits[v & 63] : '=';
    }
    return out;
}

// A model "Hero" with children "Arm" and "Leg": "Swing" lifts the arm by 2 over one second; "Kick" steps
// the leg 3 forward at 1 s and turns it 90 degrees about y.
// As text with the buffer in base64, or binary (.glb) with the buffer as it is.
std::string HeroModel(bool binary = false) {
    const float s = std::sqrt(0.5f);
    std::vector<float> data = {0, 1,                  // times
                               0, 0, 0, 0, 2, 0,      // arm positions
                               0, 0, 0, 0, 0, 3,      // leg positions
                               0, 0, 0, 1, 0, s, 0, s};  // leg rotations
    std::string text =
        R"({
  "asset": { "version": "2.0" },
  "scene": 0, "scenes": [ { "nodes": [0] } ],
  "nodes": [ { "name": "Hero", "children": [1, 2] }, { "name": "Arm" }, { "name": "Leg" } ],
  "buffers": [ { "byteLength": 88)" +
        (binary ? std::string() : R"(, "uri": "data:application/octet-stream;base64,)" + Base64(data) + "\"") +
        R"( } ],
  "bufferViews": [ { "buffer": 0, "byteOffset": 0, "byteLength": 88 } ],
  "accessors": [
    { "bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1] },
    { "bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3" },
    { "bufferView": 0, "byteOffset": 32, "componentType": 5126, "count": 2, "type": "VEC3" },
    { "bufferView": 0, "byteOffset": 56, "componentType": 5126, "count": 2, "type": "VEC4" } ],
  "animations": [
    { "name": "Swing", "samplers": [ { "input": 0, "output": 1 } ],
      "channels": [ { "sampler": 0, "target": { "node": 1, "path": "translation" } } ] },
    { "name": "Kick",
      "samplers": [ { "input": 0, "output": 2, "interpolation": "STEP" }, { "input": 0, "output": 3 } ],
      "channels": [ { "sampler": 0, "target": { "node": 2, "path": "translation" } },
                    { "sampler": 1, "target": { "node": 2, "path": "rotation" } } ] } ] })";
    if (!binary) return text;
    std::string bin(data.size() * 4, '\0');
    std::memcpy(bin.data(), data.data(), bin.size());
    return trombel::test::Glb(text, bin);
}

class GltfClips : public trombel::test::AnimFixture {
protected:
    GltfClips() {
        dir.Write("models/hero.gltf", HeroModel());
        dir.Write("models/hero_binary.glb", HeroModel(true));
    }
};

TEST_F(GltfClips, EveryAnimationOfTheFileBecomesANamedClip) {
    for (const char* path : {"models/hero.gltf", "models/hero_binary.glb"}) {
        auto set = engine::ClipLibrary::Load(path);
        ASSERT_EQ(set->Clips().size(), 2u) << path;
        ASSERT_EQ(set->Error(), "");
        EXPECT_EQ(set->Clips()[0]->name, "Swing");
        EXPECT_EQ(set->Clips()[1]->name, "Kick");
        EXPECT_FLOAT_EQ(set->Clips()[0]->length, 1);
        EXPECT_EQ(set->Clips()[0]->tracks[0].path, "Hero/Arm");
        EXPECT_FLOAT_EQ(set->Clips()[1]->tracks[1].values[7], std::sqrt(0.5f)) << path;
    }
}

// The player may sit on the model's top node itself or on an object that holds it.
TEST_F(GltfClips, ClipsMoveTheChildTheyTargetWhereverThePlayerSits) {
    for (bool onTopNode : {true, false}) {
        engine::Object* player = world.CreateObject(onTopNode ? "Hero" : "Player");
        engine::Object* hero = onTopNode ? player : world.CreateObject("Hero", player);
        engine::Object* arm = world.CreateObject("Arm", hero);
        engine::Object* leg = world.CreateObject("Leg", hero);
        auto* anim = player->AddComponent<Animation>();
        anim->clips.sets.push_back(engine::ClipLibrary::Load("models/hero.gltf"));

        ASSERT_TRUE(anim->Play("Swing"));
        Seconds(0.5f);
        EXPECT_NEAR(arm->transform().LocalPosition().y, 1, 0.02f) << onTopNode;
        EXPECT_EQ(leg->transform().LocalPosition(), engine::Vec3()) << onTopNode;

        ASSERT_TRUE(anim->Play("Kick"));
        EXPECT_FALSE(anim->IsPlaying("Swing"));
        Seconds(0.5f);
        EXPECT_EQ(leg->transform().LocalPosition().z, 0) << "a step key holds until the next";
        // Mirrored out of glTF's right-handed frame, a turn about y goes the other way.
        EXPECT_NEAR(leg->transform().LocalEulerAngles().y, 315, 1) << onTopNode;
        Seconds(0.6f);
        EXPECT_FLOAT_EQ(leg->transform().LocalPosition().z, 3) << onTopNode;
        EXPECT_NEAR(leg->transform().LocalEulerAngles().y, 270, 0.1f) << onTopNode;
        EXPECT_NEAR(arm->transform().LocalPosition().y, 1, 0.02f) << "the stopped clip leaves its pose";
        world.Destroy(player);
    }
}

// A standard glTF rig: "Marker" on the asset's left (+x in the file); "Raise" turns "Arm" 30 degrees about
// z and moves it 1 along x by its second key; "ArmAtKey" is placed statically where that key puts "Arm".
std::string RigModel() {
    const float s = std::sin(15 * engine::kDegToRad), c = std::cos(15 * engine::kDegToRad);
    std::vector<float> data = {0, 1,                      // times
                               0, 0, 0, 1, 0, 0, s, c,    // arm rotations
                               0, 0, 0, 1, 0, 0};         // arm positions
    return R"({
  "asset": { "version": "2.0" },
  "scene": 0, "scenes": [ { "nodes": [0] } ],
  "nodes": [ { "name": "Rig", "children": [1, 2, 3] },
             { "name": "Marker", "translation": [0.5, 0, 0] },
             { "name": "Arm" },
             { "name": "ArmAtKey", "translation": [1, 0, 0], "rotation": [0, 0, )" +
           std::to_string(s) + ", " + std::to_string(c) + R"(] } ],
  "buffers": [ { "byteLength": 64, "uri": "data:application/octet-stream;base64,)" +
           Base64(data) + R"(" } ],
  "bufferViews": [ { "buffer": 0, "byteOffset": 0, "byteLength": 64 } ],
  "accessors": [
    { "bufferView": 0, "byteOffset": 0, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1] },
    { "bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC4" },
    { "bufferView": 0, "byteOffset": 40, "componentType": 5126, "count": 2, "type": "VEC3" } ],
  "animations": [
    { "name": "Raise", "samplers": [ { "input": 0, "output": 1 }, { "input": 0, "output": 2 } ],
      "channels": [ { "sampler": 0, "target": { "node": 2, "path": "rotation" } },
                    { "sampler": 1, "target": { "node": 2, "path": "translation" } } ] } ] })";
}

// The model template and the clip reader both take a file out of glTF's right-handed frame into the
// left-handed world; if only one of them mirrors, an animated node jumps sides and turns the wrong way.
class GltfFrame : public GltfClips {
protected:
    GltfFrame() {
        dir.Write("models/mirror_rig.gltf", RigModel());
        engine::Object* t = world.Template("model:models/mirror_rig.gltf");
        EXPECT_NE(t, nullptr);
        if (t) model = world.Instantiate(*t);
    }
    engine::Object* model = nullptr;
};

TEST_F(GltfFrame, TheAssetsLeftLandsOnTheWorldsLeft) {
    ASSERT_NE(model, nullptr);
    model->transform().SetPosition({3, 0, 7});
    engine::Vec3 marker = model->transform().InverseTransformPoint(model->Find("Rig/Marker")->transform().Position());
    EXPECT_NEAR(marker.x, -0.5f, 1e-5f);
}

TEST_F(GltfFrame, AnAnimatedNodeTakesThePoseTheLoaderGivesTheSameNodePlacedAtTheKey) {
    ASSERT_NE(model, nullptr);
    auto* anim = model->AddComponent<Animation>();
    anim->clips.sets.push_back(engine::ClipLibrary::Load("models/mirror_rig.gltf"));
    ASSERT_TRUE(anim->Play("Raise"));
    anim->State("Raise")->time = 1;
    anim->Sample();
    const engine::Transform& animated = model->Find("Rig/Arm")->transform();
    const engine::Transform& placed = model->Find("Rig/ArmAtKey")->transform();
    EXPECT_NEAR(engine::Distance(animated.LocalPosition(), placed.LocalPosition()), 0, 1e-5f);
    EXPECT_NEAR(engine::Angle(animated.LocalRotation(), placed.LocalRotation()), 0, 0.05f);
    EXPECT_NEAR(animated.LocalPosition().x, -1, 1e-5f);
    EXPECT_NEAR(animated.LocalEulerAngles().z, 330, 0.05f);
}

TEST_F(GltfClips, AComponentNamesItsClipFileInADataFile) {
    dir.Write("scenes/Run.json", R"({ "objects": [
        { "name": "Hero", "components": [
            { "type": "Animation", "clips": ["models/hero.gltf"], "clip": "Swing", "wrapMode": "loop" } ],
          "children": [ { "name": "Arm" }, { "name": "Leg" } ] } ] })");
    world.LoadScene("Run");
    auto* anim = world.Find("Hero")->GetComponent<Animation>();
    EXPECT_EQ(anim->State("Kick")->wrapMode, engine::WrapMode::loop);
    Seconds(1.5f);
    EXPECT_TRUE(anim->IsPlaying("Swing"));
    EXPECT_NEAR(world.Find("Hero/Arm")->transform().LocalPosition().y, 1, 0.02f);
}

// The file is read once for its node tree and its clips, and let go once both are made.
TEST_F(GltfClips, AFileIsHeldOnlyUntilEveryPartIsMade) {
    ASSERT_NE(world.Template("model:models/hero_binary.glb"), nullptr);
    EXPECT_EQ(engine::GltfLibrary::HeldCount(), 1u);
    auto set = engine::ClipLibrary::Load("models/hero_binary.glb");
    EXPECT_EQ(engine::GltfLibrary::HeldCount(), 1u) << "clips are read when first looked at";
    EXPECT_EQ(set->Clips().size(), 2u);
    EXPECT_EQ(engine::GltfLibrary::HeldCount(), 0u);
}

TEST_F(GltfClips, AFileThatIsNotGltfGivesNoClips) {
    dir.Write("models/broken.gltf", "{ \"asset\": ");
    auto set = engine::ClipLibrary::Load("models/broken.gltf");
    EXPECT_TRUE(set->Clips().empty());
    EXPECT_NE(set->Error(), "");
}

}  // namespace
