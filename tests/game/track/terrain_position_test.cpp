/*
 * Checks which resume point the track reports and that a stored one brings back the same road. The
 * tests put a piece index and a z into the static Modules fields, let ResetTerrain lay the queue
 * from them, then read GetPointRunTerrain and listCodeTerrain. Two tests go on to
 * Modules::UpdateIndexRunTerrain, which writes the point back into those fields.
 */
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "support/temp_dir.h"
#include "track_fixture.h"

namespace trombel::test {
namespace {

// Scene 0: M0 M1 N2 N3 M4 M5 (N pieces may not open the menu); scene 1: a bonus road.
class PositionTest : public TrackFixture {
protected:
    void SetUp() override {
        TrackFixture::SetUp();
        // Pieces come before Build, which hands the pool only the templates collected so far.
        for (const char* code : {"M0", "M1", "M4", "M5", "B0", "B1"}) Piece({code});
        for (const char* code : {"N2", "N3"}) Piece({code, 10, {}, 0, false});
        Build({{"M0", "M1", "N2", "N3", "M4", "M5"}, {"B0", "B1", "B0", "B1", "B0", "B1"}}, {0}, {1});
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(dir.path()));
    }
    void TearDown() override {
        // TearDown runs before the fixture's members are destroyed, so the default store is
        // replaced while dir still exists.
        engine::KeyValueStore::UseDefault(nullptr);
        TrackFixture::TearDown();
    }
    void ResetAt(int index, float z = 0) {
        Modules::indexRunTerrain = index;
        Modules::pointRunTerrain = z;
        track->ResetTerrain();
    }
    TempDir dir;
};

TEST_F(PositionTest, AFirstPieceWithoutMenuSupportMovesTheResumePointBackToZero) {
    ResetAt(3, 2);
    EXPECT_EQ(track->GetPointRunTerrain(), (engine::Vec4{0, 1, 0, 0})) << "back past N2 to M1";
    EXPECT_EQ(track->listCodeTerrain, "");
}

TEST_F(PositionTest, AMenuPieceBeforeANearPieceWithoutSupportResumesAtZeroWithTheQueuesCodes) {
    ResetAt(1, 2);  // M1 at z 2, N2 at z 12: closer than half its length plus 15
    EXPECT_EQ(track->GetPointRunTerrain(), (engine::Vec4{0, 1, 0, 0}));
    EXPECT_EQ(track->listCodeTerrain, "M1;N2;N3;M4");
}

// M5 stands at 17.5, also within 20 units, but it allows the menu, so index 4 and z 7.5 are kept.
// The queue wraps from M5 to M0.
TEST_F(PositionTest, TwoMenuPiecesResumeWhereTheFirstStands) {
    ResetAt(4, 7.5f);
    EXPECT_EQ(track->GetPointRunTerrain(), (engine::Vec4{0, 4, 7.5f, 0}));
    EXPECT_EQ(track->listCodeTerrain, "M4;M5;M0;M1");
}

TEST_F(PositionTest, ABonusRoadReportsZerosSoTheResumePointBecomesTheFirstScene) {
    ResetAt(4, 7.5f);
    track->SetBonusScene();
    EXPECT_EQ(track->GetPointRunTerrain(), (engine::Vec4{0, 0, 0, 0}));
    Modules::UpdateIndexRunTerrain();
    EXPECT_EQ(Modules::indexTypeTerrain, 0);
    EXPECT_EQ(Modules::indexRunTerrain, 0);
    EXPECT_EQ(Modules::pointRunTerrain, 0);
}

TEST_F(PositionTest, TheStoredResumePointRebuildsTheSameTrack) {
    ResetAt(4, 7.5f);
    // Cleared so that the 4 and 7.5 expected below can only come from UpdateIndexRunTerrain, not
    // from what ResetAt left.
    Modules::indexRunTerrain = 0;
    Modules::pointRunTerrain = 0;
    Modules::UpdateIndexRunTerrain();
    EXPECT_EQ(Modules::indexRunTerrain, 4);
    EXPECT_FLOAT_EQ(Modules::pointRunTerrain, 7.5f);
    EXPECT_EQ(Modules::listCodeTerrain, "M4;M5;M0;M1");
    track->ResetTerrain();
    EXPECT_EQ(QueueZ().front(), 7.5f);
    EXPECT_EQ(QueueCodes(), (std::vector<std::string>{"M4", "M5", "M0", "M1"}));
}

}  // namespace
}  // namespace trombel::test
