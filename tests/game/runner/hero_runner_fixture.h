#pragma once
// A run on the real scene, past its start animation, with the runner settled on the track.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "support/game_harness.h"

namespace trombel::test {

class RunnerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::gameGuide = "NO";
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game.Seconds(1);
        // The start speed, which the speed rise has already passed.
        Modules::speedGame = 0.78f;
    }
    void TearDown() override {
        Modules::gameGuide = "YES";
        Modules::usePower = false;
        Modules::allowUseHoverbike = true;
    }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    engine::Rigidbody& Body() { return *Hero().Body(); }
    engine::Transform& ColliderTransform() { return Hero().myCollider->transform(); }
    float Y() { return Modules::mainCharacter->transform().Position().y; }
    // On the ground and at rest after a landing.
    bool Settled() {
        return game.Until([this] { return std::abs(Body().velocity.y) < 0.01f && !State()["checkFalling"].get<bool>(); }, 2);
    }
    nlohmann::json State() { return Dump(Hero()); }
    bool Playing(const engine::ClipHandle& clip) { return Hero().aniHero->IsPlaying(clip.name); }
    // A solid box without a body (static, following its transform), centred at centre.
    engine::Object* Box(const std::string& name, engine::Vec3 centre, engine::Vec3 size,
                        const char* layer = "Default", engine::Object* parent = nullptr) {
        engine::Object* o = game.world().CreateObject(name, parent);
        o->layer = engine::Layers::NameToLayer(layer);
        o->transform().SetPosition(centre);
        o->AddComponent<engine::BoxCollider>()->size = size;
        return o;
    }

    GameHarness game;
};

}  // namespace trombel::test
