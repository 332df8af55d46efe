// Two games given one race seed lay the same track: the same piece codes in the same places and the same
// obstacles and pickups shown, whatever else each game draws from its own random.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "game/core/modules.h"
#include "game/track/layout_random.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "support/game_harness.h"

namespace trombel::test {
namespace {

// The laid pieces as "code@z", then the names of every shown object on them, depth first.
std::vector<std::string> Track(TerrainController& track) {
    std::vector<std::string> out;
    std::vector<engine::Object*> stack;
    for (auto& piece : track.listShowTerrain) {
        out.push_back(piece->codeTerrain + "@" + std::to_string(piece->transform().LocalPosition().z));
        stack.push_back(&piece->object());
    }
    while (!stack.empty()) {
        engine::Object* o = stack.back();
        stack.pop_back();
        if (!o->ActiveSelf()) continue;
        out.push_back(o->name);
        for (engine::Object* child : o->Children()) stack.push_back(child);
    }
    return out;
}

// A race's track after a second of waiting, in a game whose own random was seeded by gameSeed and drawn
// from draws times in between.
std::vector<std::string> RaceTrack(uint64_t gameSeed, uint64_t raceSeed, int draws) {
    GameHarness game("MainGame", gameSeed);
    Modules::gameGuide = "NO";
    TerrainController& track = *TerrainController::OnMainCamera();
    for (int i = 0; i < draws; ++i) engine::Random::Global().NextBits();
    track.ResetTerrainRace(raceSeed);
    game.Seconds(1);
    auto laid = Track(track);
    Modules::gameGuide = "YES";
    return laid;
}

TEST(LayoutRandomTest, OneRaceSeedLaysOneTrackWhateverEachGameDraws) {
    const auto a = RaceTrack(1, 77, 0);
    const auto b = RaceTrack(9, 77, 13);
    ASSERT_GT(a.size(), 4u);
    EXPECT_EQ(a, b);
    EXPECT_NE(RaceTrack(1, 78, 0), a) << "another race seed should lay another track";
}

TEST(LayoutRandomTest, APieceDrawsFromItsOwnStreamSoADrawOnOnePieceShiftsNoOther) {
    LayoutRandom::Begin(5);
    const uint64_t first = LayoutRandom::NextPieceSeed(), second = LayoutRandom::NextPieceSeed();
    LayoutRandom::Begin(5);
    EXPECT_EQ(LayoutRandom::NextPieceSeed(), first);
    engine::Random piece(first);
    {
        LayoutRandom::Scope scope(piece);
        EXPECT_EQ(&LayoutRandom::Stream(), &piece);
        LayoutRandom::Stream().NextBits();  // one more draw on this piece than the other game made
    }
    EXPECT_NE(&LayoutRandom::Stream(), &piece);
    EXPECT_EQ(LayoutRandom::NextPieceSeed(), second);
}

}  // namespace
}  // namespace trombel::test
