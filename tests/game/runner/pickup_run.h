#pragma once
// A run on the real scene past its start animation, with helpers that put real pickup templates on the
// track beside the runner. The scene's road does not move here, so tests move pickups themselves.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "game/track/item_information.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel::test {

class PickupRun : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::gameGuide = "NO";
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game.Seconds(0.5f);  // landed on the road
    }
    void TearDown() override { Modules::gameGuide = "YES"; }

    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    engine::Object& Runner() { return *Modules::mainCharacter; }
    engine::Vec3 RunnerAt() { return Runner().transform().Position(); }

    // A live pickup from its template at p; a coin is revealed first, as on a piece coming near.
    engine::Object* Put(const char* name, engine::Vec3 p) {
        engine::Object* o = game.world().Instantiate(*game.world().Template(name));
        o->transform().SetPosition({p.x, p.y, 40});
        o->SetActive(true);
        o->GetComponent<ItemInformation>()->CallStart();
        game.Frames(2);
        o->transform().SetPosition(p);
        return o;
    }
    bool Eaten(engine::Object* o) { return !o->ActiveSelf(); }
    engine::Object* Model(const char* name) { return Modules::GetChildObject(&Runner(), name); }

    ProfileFolder profile;  // pickups save what they add: never into the player's own profile
    GameHarness game;
};

}  // namespace trombel::test
