/*
 * Checks how the terrain pool copies its piece templates, either spread over fixed ticks after
 * CallStart or all at once with BuildNow. Piece registers a template and MakePool then loads one
 * list of codes per scene, so the templates have to come first: a code without one makes the load
 * throw.
 */
#include "engine/core/field_io.h"
#include "track_fixture.h"

namespace trombel::test {
namespace {

class PoolTest : public TrackFixture {};

TEST_F(PoolTest, PercentClimbsOneCopyPerFixedTickAndEndsAtExactlyOne) {
    for (const char* code : {"A", "B", "C"}) Piece({code});
    MakePool({{"A", "B", "A"}, {"C", "A", "B", "C"}});
    pool->CallStart();
    // Two scenes of 3 and 4 codes; repeated codes count each time, so three templates give seven
    // copies.
    const int total = 7;
    std::vector<float> seen = {pool->GetPercent()};
    // The three extra ticks show that the value stays at 1 once the pool is full.
    for (int tick = 0; tick < total + 3; ++tick) {
        world.Frame(world.time().fixedDeltaTime);
        // Equal readings are dropped. A tick that made two copies would skip a value and leave
        // fewer than eight entries.
        if (pool->GetPercent() != seen.back()) seen.push_back(pool->GetPercent());
    }
    ASSERT_EQ(seen.size(), static_cast<size_t>(total + 1)) << "one copy per tick, never two";
    for (int k = 0; k <= total; ++k) EXPECT_FLOAT_EQ(seen[static_cast<size_t>(k)], static_cast<float>(k) / total);
    EXPECT_EQ(seen.back(), 1.0f);
}

TEST_F(PoolTest, EveryCodeGetsItsOwnInactiveCopyInCodeOrder) {
    for (const char* code : {"A", "B"}) Piece({code});
    MakePool({{"A", "B", "A"}, {"A"}});
    pool->BuildNow();
    ASSERT_EQ(pool->listUseTerrain.size(), 2u);
    const auto& first = pool->listUseTerrain[0].listTerrain;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0]->codeTerrain, "A");
    EXPECT_EQ(first[1]->codeTerrain, "B");
    EXPECT_NE(first[0].get(), first[2].get()) << "a repeated code has two copies";
    EXPECT_NE(first[0].get(), pool->listUseTerrain[1].listTerrain[0].get()) << "two scenes, two copies";
    for (auto& piece : first) {
        EXPECT_FALSE(piece->object().ActiveSelf());
        EXPECT_EQ(piece->object().Parent(), &pool->object());
    }
    // Waking one A must leave the other inactive, which two references to one object could not do.
    first[0]->object().SetActive(true);
    EXPECT_FALSE(first[2]->object().ActiveSelf());
}

TEST_F(PoolTest, ACodeWithoutATemplateFailsAtLoadNamingTheCodeAndTheScene) {
    Piece({"A"});
    try {
        // Scenes are numbered from 0, so the second list is reported as scene 1.
        MakePool({{"A"}, {"A", "Z9"}});
        FAIL() << "the pool loaded";
    } catch (const engine::LoadError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("\"Z9\""), std::string::npos) << what;
        EXPECT_NE(what.find("scene 1"), std::string::npos) << what;
    }
}

TEST_F(PoolTest, TheNewestPoolSurvivesAndReplacesTheOlder) {
    Piece({"A"});
    MakePool({{"A"}});
    CreatePoolTerrains* older = pool;
    MakePool({{"A"}});
    EXPECT_EQ(CreatePoolTerrains::Instance.get(), pool);
    EXPECT_TRUE(pool->object().survive);
    world.Frame(kFrame);
    EXPECT_EQ(world.Find("PoolTerrains"), &pool->object());
    (void)older;
}

}  // namespace
}  // namespace trombel::test
