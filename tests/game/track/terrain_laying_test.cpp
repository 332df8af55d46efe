/*
 * Lays track from small made-up pieces and checks which codes are queued, where they stand and
 * when a variant or a saved list replaces a code. Piece registers the templates, Build makes the
 * pool and the track from them, and ResetTerrain fills a queue of four. RunToNextPiece then moves
 * the run on until another piece is laid and returns its code. Settings in Modules must be in
 * place before ResetTerrain reads them.
 */
#include "track_fixture.h"

namespace trombel::test {
namespace {

class LayingTest : public TrackFixture {};

TEST_F(LayingTest, FourPiecesQueueInCodeOrderEndToEndAndTheSceneWraps) {
    // Positions are piece centres, so neighbours are half of each length apart. With A2 20 long
    // and the rest 10, A2 stands at 10 + 5 + 10 = 25 and A3 at 25 + 10 + 5 = 40.
    for (int i = 0; i < 6; ++i) Piece({Code("A", i), i == 2 ? 20.0f : 10.0f});
    Build({{"A0", "A1", "A2", "A3", "A4", "A5"}});
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
    EXPECT_EQ(QueueCodes(), (std::vector<std::string>{"A0", "A1", "A2", "A3"}));
    EXPECT_EQ(QueueZ(), (std::vector<float>{0, 10, 25, 40}));
    std::vector<std::string> laid;
    for (int i = 0; i < 6; ++i) {
        laid.push_back(RunToNextPiece());
        EXPECT_EQ(track->listShowTerrain.size(), 4u);
    }
    EXPECT_EQ(laid, (std::vector<std::string>{"A4", "A5", "A0", "A1", "A2", "A3"}));
}

// Scene: a base piece P whose variant V is pooled in the scene too, with fillers A around them.
struct VariantCase {
    const char* name;
    std::vector<std::string> scene;
    int percent;
    bool variantInUse;
    const char* expected;
};

// GoogleTest finds this overload by argument type and prints the case name in its messages instead
// of raw bytes.
void PrintTo(const VariantCase& c, std::ostream* os) { *os << c.name; }

class VariantTest : public TrackFixture, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(VariantTest, TheVariantRuleLaysTheVariantOnlyWhenAFreeCopyLiesOutsideTheWindow) {
    const VariantCase& c = GetParam();
    Piece({"A"});
    Piece({"V"});
    Piece({"P", 10, {"V"}, c.percent});
    Build({c.scene});
    int base = static_cast<int>(std::find(c.scene.begin(), c.scene.end(), "P") - c.scene.begin());
    // The variant rule draws at random, so one round could pass by luck; at 0 and 100 percent all
    // forty must agree.
    for (int round = 0; round < 40; ++round) {
        // Inactive copies count as free. Hiding all of them and emptying the queue undoes the
        // previous round, and the V woken below then stands for a copy in use.
        for (auto& piece : pool->listUseTerrain[0].listTerrain) piece->object().SetActive(false);
        track->listShowTerrain.clear();
        if (c.variantInUse)
            for (auto& piece : pool->listUseTerrain[0].listTerrain)
                if (piece->codeTerrain == "V") piece->object().SetActive(true);
        // Laying starts at P's own index, so the front of the queue is the place where the variant
        // rule is decided.
        Modules::indexRunTerrain = base;
        track->ResetTerrain();
        ASSERT_EQ(track->listShowTerrain.front()->codeTerrain, c.expected) << c.name << " round " << round;
        EXPECT_EQ(track->RunCodeTerrain(), base + 4) << "a variant does not change the code order";
    }
}

// The window is the four codes laid from P on. In "before" P is at index 1, so the window is 1 to
// 4 and V at 0 is outside; in "inWindow" V is at 3 and will be needed for its own place, so P
// stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, VariantTest,
    ::testing::Values(VariantCase{"never", {"P", "A", "A", "A", "A", "V"}, 0, false, "P"},
                      VariantCase{"always", {"P", "A", "A", "A", "A", "V"}, 100, false, "V"},
                      VariantCase{"before", {"V", "P", "A", "A", "A", "A"}, 100, false, "V"},
                      VariantCase{"inUse", {"P", "A", "A", "A", "A", "V"}, 100, true, "P"},
                      VariantCase{"inWindow", {"A", "P", "A", "V", "A", "A"}, 100, false, "P"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LayingTest, ASavedListReplaysOneCodePerPieceAgainstThatPiecesOwnVariants) {
    for (int i = 0; i < 5; ++i) Piece({Code("V", i)});
    // P0 to P2 have a chance of 0, so a variant in their places can come from the saved list
    // alone.
    for (int i = 0; i < 5; ++i) Piece({Code("P", i), 10, {Code("V", i)}, i == 3 ? 100 : 0});
    Build({{"P0", "P1", "P2", "P3", "P4", "V0", "V1", "V2", "V3", "V4"}});
    // Each code is used up by its own piece even when it does not fit: P1 refuses V2 and stays,
    // and P2 takes the next V2.
    Modules::listCodeTerrain = "V0;V2;V2";  // the second code is not among P1's variants
    track->ResetTerrain();
    EXPECT_EQ(QueueCodes(), (std::vector<std::string>{"V0", "P1", "V2", "V3"}))
        << "from the fourth piece on the random rule (100 here) takes over";
    EXPECT_EQ(track->listCodeTerrain, "");
}

TEST_F(LayingTest, TheTutorialLoopsTheFirstFourPiecesWithoutScore) {
    for (int i = 0; i < 7; ++i) Piece({Code("T", i)});
    Build({{"T0", "T1", "T2", "T3", "T4", "T5", "T6"}});
    engine::Object* hud = world.CreateObject("Score");
    Modules::textScorePlay = hud->AddComponent<engine::UiText>();
    // A marker text, so that any write to the score display would show.
    Modules::textScorePlay->text = "unchanged";
    Modules::gameGuide = "YES";
    Modules::statusGame = StatusGame::play;
    track->ResetTerrain();
    std::vector<std::string> laid;
    for (int i = 0; i < 6; ++i) laid.push_back(RunToNextPiece());
    // T0 to T3 are queued by ResetTerrain, so the first new piece is T0 again; T4 to T6 are in the
    // scene but do not appear.
    EXPECT_EQ(laid, (std::vector<std::string>{"T0", "T1", "T2", "T3", "T0", "T1"}));
    EXPECT_EQ(Modules::scorePlayer, 0);
    EXPECT_EQ(Modules::textScorePlay->text, "unchanged");
}

}  // namespace
}  // namespace trombel::test
