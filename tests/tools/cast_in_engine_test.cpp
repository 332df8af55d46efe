// The generated cast loaded as the game loads it: standard glTF files mirrored into the left-handed world.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/assets.h"
#include "engine/core/world.h"
#include "engine/render/model_loader.h"

namespace {

class CastInEngine : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so that the relative model paths used below can be
    // found among the built assets.
    static void SetUpTestSuite() { engine::Assets::AddRoot(TROMBEL_BUILD_ASSETS); }

    // The model's template instantiated at the origin, facing +z.
    engine::Object* Place(const std::string& name, engine::Object* parent = nullptr) {
        engine::Object* t = world.Template("model:models/" + name + ".glb");
        EXPECT_NE(t, nullptr) << name;
        // A missing template is recorded as a failure above but still returns null, so callers
        // assert on the result before they use it.
        return t ? world.Instantiate(*t, parent) : nullptr;
    }

    engine::World world;
};

engine::Vec3 Triple(const nlohmann::json& a) { return {a.at(0).get<float>(), a.at(1).get<float>(), a.at(2).get<float>()}; }

// The magnet's placement entry for one body code, read from the extras of its top node. Absent
// extras become JSON null, on which at() throws; a body without an entry gives null, which the
// caller checks.
nlohmann::json MagnetPlacement(const std::string& body) {
    auto doc = nlohmann::json::parse(engine::ModelLoader::TopNodeExtras("models/magnet.glb").value_or("null"));
    for (const auto& p : doc.at("ItemAddHero").at("setupItem"))
        if (p.at("codeBody") == body) return p;
    return nullptr;
}

TEST_F(CastInEngine, EveryRunnersLeftHandIsOnItsLeftAndTheMagnetInItsRightHand) {
    for (int i = 1; i <= 7; ++i) {
        // Runner 3, for example, is model hero_003 with body code N03.
        std::string name = "hero_00" + std::to_string(i), body = "N0" + std::to_string(i);
        engine::Object* hero = Place(name);
        ASSERT_NE(hero, nullptr);
        engine::Object* left = hero->FindDeep("HandL");
        engine::Object* right = hero->FindDeep("HandR");
        ASSERT_TRUE(left && right) << name;
        // Facing +z in a left-handed world, the character's left is -x.
        EXPECT_LT(left->transform().Position().x, -0.1f) << name;
        EXPECT_GT(right->transform().Position().x, 0.1f) << name;

        nlohmann::json p = MagnetPlacement(body);
        ASSERT_FALSE(p.is_null()) << body;
        engine::Object* bone = hero->FindDeep(p.at("nameBoneAdd").get<std::string>());
        ASSERT_NE(bone, nullptr) << name;
        // The holder takes the placement's local position, angles and scale under the named bone,
        // so its world position includes the bone's own transform.
        engine::Object* holder = world.CreateObject("Item", bone);
        holder->transform().SetLocal(Triple(p.at("localPoint")), engine::Quat::Euler(Triple(p.at("localAngle"))),
                                     Triple(p.at("localScale")));
        engine::Object* magnet = Place("magnet", holder);
        ASSERT_NE(magnet, nullptr);
        EXPECT_GT(holder->transform().Position().x, 0.1f) << name;
        EXPECT_GT(magnet->FindDeep("Scanner")->transform().Position().x, 0.1f) << name;
    }
}

// Every part is convex, so a front that faces its own middle means a model turned inside out.
TEST_F(CastInEngine, EveryTriangleFacesOutOfItsPart) {
    for (const auto& e : std::filesystem::directory_iterator(std::string(TROMBEL_BUILD_ASSETS) + "/models")) {
        if (e.path().extension() != ".glb") continue;
        const auto* meshes = engine::ModelLoader::Meshes("models/" + e.path().filename().string());
        ASSERT_NE(meshes, nullptr) << e.path();
        for (const auto& mesh : *meshes) {
            engine::Vec3 middle;
            // Dividing each position by the vertex count before adding gives the mean, which
            // serves as the middle of the part.
            for (const auto& v : mesh->vertices) middle += v.position / static_cast<float>(mesh->vertices.size());
            int inward = 0;
            for (size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
                const auto& a = mesh->vertices[mesh->indices[t]];
                engine::Vec3 centre = (a.position + mesh->vertices[mesh->indices[t + 1]].position +
                                       mesh->vertices[mesh->indices[t + 2]].position) / 3.0f;
                // The first corner's normal stands for the whole triangle. With the middle at the
                // origin, a centre at (0, 0, 1) and a normal of (0, 0, -1) give -1, which counts
                // as inward; exactly 0 does not.
                if (engine::Dot(a.normal, centre - middle) < 0) ++inward;
            }
            EXPECT_EQ(inward, 0) << e.path().filename();
        }
    }
}

}  // namespace
