/*
 * Checks how item models are put on a character: a table in ItemAddHero maps a character code to a
 * bone, offset, angle and scale, and SetModelUseItem uses the matching row to attach a copy.
 * Tables are built by hand, read from broken model files, or taken from the game's own items.
 * Further tests cover the mesh swap for the chosen board and a board that stays in use while a
 * flight hides it.
 */
#include <gtest/gtest.h>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/modules.h"
#include "game/runner/change_mesh_hoverboard.h"
#include "game/runner/item_add_hero.h"
#include "pickup_run.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

class HeroItemModelsTest : public test::PickupRun {
protected:
    engine::Object* Item(std::vector<SetupItemBody> table) {
        engine::Object* item = game.world().CreateObject("Hat");
        // The source item is inactive, so the placement test can tell that SetModelUseItem
        // switches the copy on.
        item->SetActive(false);
        item->AddComponent<ItemAddHero>()->setupItem = std::move(table);
        return item;
    }
};

TEST_F(HeroItemModelsTest, APlacementPutsTheCopyOnItsBoneWithItsOffsetAngleAndScale) {
    // The first row belongs to another code and must be passed over; using it would give the Head
    // bone and a scale of 5. The scale 1, 2, 3 differs per axis so that swapped axes show up.
    engine::Object* item =
        Item({{"N99", "Head", {}, {}, {5, 5, 5}}, {Hero().codeBody, "HandL", {0, 0.5f, 0}, {0, 90, 0}, {1, 2, 3}}});
    engine::Object* copy = Modules::SetModelUseItem(&Runner(), Hero().codeBody, item, "Hat", true);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent()->name, "HandL");
    EXPECT_TRUE(copy->ActiveSelf());
    const engine::Vec3 s = copy->transform().LocalScale();
    EXPECT_FLOAT_EQ(s.x, 1);
    EXPECT_FLOAT_EQ(s.y, 2);
    EXPECT_FLOAT_EQ(s.z, 3);
    EXPECT_FLOAT_EQ(copy->transform().LocalPosition().y, 0.5f);
    EXPECT_NEAR(copy->transform().LocalEulerAngles().y, 90, 1e-3);
}

TEST_F(HeroItemModelsTest, NoPlacementOrNoBoneGivesNoModel) {
    EXPECT_EQ(Modules::SetModelUseItem(&Runner(), Hero().codeBody, Item({{"N99", "Head", {}, {}, {1, 1, 1}}}), "Hat",
                                       true),
              nullptr);
    // Here the code matches but the skeleton has no bone called Tail, so the lookup fails at the
    // second step instead of the first.
    EXPECT_EQ(Modules::SetModelUseItem(&Runner(), Hero().codeBody,
                                       Item({{Hero().codeBody, "Tail", {}, {}, {1, 1, 1}}}), "Hat", true),
              nullptr);
    // Removing or hiding an item that is not worn must do nothing, because no copy was attached
    // above.
    Modules::RemoveModelUseItem(&Runner(), "Hat");
    EXPECT_EQ(Modules::HideModelUseItem(&Runner(), "Hat"), nullptr);
}

// Once a crash when the power-up was picked up; now the item shows on no character and says why.
TEST(ItemAddHeroTable, AMalformedTableInTheModelIsLoggedAndPlacesNothing) {
    test::TempDir dir;
    engine::Assets::AddRoot(dir.path());
    // Wraps the given extras in a minimal glTF with one scene and one node, so that the extras are
    // the only part that can be wrong.
    auto model = [](const std::string& extras) {
        return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"extras": )" +
               extras + "}]}";
    };
    auto placements = [&](const std::string& setupItem) {
        return model(R"({"ItemAddHero": {"setupItem": )" + setupItem + "}}");
    };
    struct Case {
        std::string file;
        const char* expected;
    };
    const Case cases[] = {
        {"[1, 2]", ""},
        {R"({"asset": {"version": "2.0"}, "scenes": [{"nodes": [4]}], "nodes": [{}]})", "scenes[0]: nodes: 4"},
        {model("[1]"), "expected a data object"},
        {placements(R"({"codeBody": "N01"})"), "setupItem: expected a list"},
        {placements(R"([{"codeBody": 5}])"), "setupItem.codeBody: expected a text"},
        {placements(R"([{"codeBody": "N01", "localPoint": [0, 1]}])"),
         "setupItem.localPoint: expected a list of 3 numbers"},
    };
    std::string logged;
    // The sink writes to a local string by reference, so the previous one must be restored before
    // the test returns. The loop uses EXPECT and not ASSERT, which would leave early and skip
    // that.
    auto previous =
        engine::log::SetSink([&](engine::log::Level, std::string_view text) { logged += std::string(text) + "\n"; });
    for (size_t i = 0; i < std::size(cases); ++i) {
        std::string path = "models/broken_item_" + std::to_string(i) + ".gltf";
        dir.Write(path, cases[i].file);
        engine::World world;
        auto* table = world.CreateObject("Hat")->AddComponent<ItemAddHero>();
        table->setupFromModel = path;
        // Cleared after the path is set, so the message must come from Find itself: the table is
        // read from the model on the first lookup, not when the field is assigned.
        logged.clear();
        EXPECT_EQ(table->Find("N01"), nullptr) << cases[i].file;
        EXPECT_NE(logged.find(path + ": "), std::string::npos) << logged;
        EXPECT_NE(logged.find(cases[i].expected), std::string::npos) << logged;
    }
    engine::log::SetSink(previous);
}

TEST_F(HeroItemModelsTest, EveryCharacterWearsEveryPowerUpFromTheGeneratedTables) {
    for (engine::Object* model : {Modules::itemShoeLeft.get(), Modules::itemShoeRight.get(), Modules::itemMagnet.get(),
                                  Modules::itemRocket.get(), Modules::itemCable.get(), Hero().mySkis.get()}) {
        ASSERT_NE(model, nullptr);
        auto* table = model->GetComponent<ItemAddHero>();
        for (const char* code : {"N01", "N02", "N03", "N04", "N05", "N06", "N07"})
            EXPECT_NE(table->Find(code), nullptr) << model->name << " " << code;
        engine::Object* copy = Modules::SetModelUseItem(&Runner(), Hero().codeBody, model, "Worn", true);
        EXPECT_NE(copy, nullptr) << model->name;
        // The copies share the name Worn, so one is taken off before the next model is attached.
        Modules::RemoveModelUseItem(&Runner(), "Worn");
        game.Frames(1);
    }
}

TEST_F(HeroItemModelsTest, AModelTakesTheChosenBoardsLookAndAnUnknownIdKeepsTheAuthoredMesh) {
    engine::Object* board = game.world().AddTemplate("board");
    auto* deck = game.world().CreateObject("Deck", board)->AddComponent<engine::MeshRenderer>();
    deck->mesh = "models/skis.glb#0";
    engine::Object* look = game.world().CreateObject("Look", &deck->object());
    // The swap component sits on a child of the deck, yet it is the deck's mesh that changes.
    look->AddComponent<ChangeMeshHoverboard>()->listHoverboard = {{"003", "models/skis_003.glb#0", nullptr}};
    struct Case {
        const char* id;
        const char* deck;
    };
    for (const Case& c : {Case{"003", "models/skis_003.glb#0"}, Case{"999", "models/skis.glb#0"}}) {
        Modules::codeSkisUse = c.id;
        // The chosen id is set before the copy is made. Both rounds use the same template, so the
        // second one, expecting the authored mesh, also shows that the first swap changed the copy
        // and not the template.
        engine::Object* shown = game.world().Instantiate(*board);
        EXPECT_EQ(shown->FindChild("Deck")->GetComponent<engine::MeshRenderer>()->mesh, c.deck) << c.id;
        game.world().Destroy(shown);
    }
    // The chosen id is static and would carry over into later tests.
    Modules::codeSkisUse = "001";
}

TEST_F(HeroItemModelsTest, AFlightHidesTheRiddenBoardAndKeepsIt) {
    Modules::totalSkis = 3;
    Hero().UseSkis();
    engine::Object* board = Model("Skis");
    ASSERT_NE(board, nullptr);
    Hero().RunFunctionItem(TypeItems::jetpack, 0, false);
    EXPECT_FALSE(board->ActiveSelf());
    EXPECT_TRUE(Modules::useSkis);
    Hero().RemoveRocketItem(true);
    // The run animation returns to the board's own, which shows that the board was hidden by the
    // flight and not ended.
    EXPECT_EQ(test::Dump(Hero())["typeAniRun"], "runSkis");
}

}  // namespace
}  // namespace trombel
