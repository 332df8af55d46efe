#pragma once
// The real game scene in a run past its start, for the pickups: real templates, the real air-trail pool.
#include <gtest/gtest.h>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"
#include "support/game_harness.h"

namespace trombel::test {

class PickupScene : public ::testing::Test {
protected:
    void SetUp() override {
        Modules::gameGuide = "NO";
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
    }
    void TearDown() override {
        Modules::gameGuide = "YES";
        Modules::useJumper = Modules::useRocket = Modules::useCable = false;
    }
    // A pickup from its template at p, started as its piece would start it.
    engine::Object* Start(const char* name, engine::Vec3 p) {
        engine::Object* o = game.world().Instantiate(*game.world().Template(name));
        o->transform().SetPosition(p);
        o->SetActive(true);
        o->GetComponent<ItemInformation>()->CallStart();
        return o;
    }
    static bool Shown(const engine::Object* o) { return o->ActiveSelf(); }
    static bool PartsShown(const engine::Object* o) { return o->Child(0)->ActiveSelf(); }
    HighItemsController& Trail() { return *HighItemsController::Instance; }

    GameHarness game;
};

}  // namespace trombel::test
