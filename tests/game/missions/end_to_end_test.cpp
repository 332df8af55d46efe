// The game against the real trombel-scored with the example schedule: the day's mission is offered, taken
// on its own at the first start, counted from tokens on the track and paid.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/device/desktop_device.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "game/missions/mission_record.h"
#include "game/persistence/save_load_data.h"
#include "game/track/item_information.h"
#include "scored/support/scored_process.h"
#include "support/game_harness.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace trombel {
namespace {

using namespace std::chrono_literals;
constexpr const char* kSchedule = "assets/scored/schedule.json";

// One service process and one player, each with a temp directory of its own. The guide flag, the
// default store and the default device are process-wide, so TearDown puts them back for the next
// test.
class MissionsEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        scored = std::make_unique<scored::test::ScoredProcess>(std::vector<std::string>{
            "--db", "sqlite:" + (serviceDir.path() / "scored.db").string(), "--schedule", kSchedule});
        // The port is known once the process runs, so the address is set after it and before a
        // game is made.
        host = std::make_unique<test::ScopedEnv>("TROMBEL_SCORE_SERVICE_HOST",
                                                 "http://127.0.0.1:" + std::to_string(scored->port()));
        // The store has to be in place before LoadDataSave, which reads the profile from it.
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(player.path()));
        engine::Device::Use(std::make_unique<engine::DesktopDevice>(player.path()));
        test::AddContentRoots();
        Modules::LoadDataSave();
        Modules::gameGuide = "NO";
    }
    void TearDown() override {
        // The game goes first, while the store and the device it runs on are still there.
        game.reset();
        Modules::gameGuide = "YES";
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    // Waits in real time and not for a number of frames, because the answers come from another
    // process.
    template <class P>
    bool RunUntil(P pred, std::chrono::milliseconds limit = 5000ms) {
        return game->UntilReal(pred, limit);
    }
    // Maps a reward kind to its stock by position: 0 coins, 1 keys, 2 skis, 3 head starts, 4 score
    // boosters. It returns a reference, so the test can also zero the stock. A kind outside 0 to 4
    // would index past the array.
    static int& Stock(int kind) {
        int* stocks[] = {&Modules::totalCoin, &Modules::totalKey, &Modules::totalSkis, &Modules::totalHeadStart,
                         &Modules::totalScoreBooster};
        return *stocks[kind];
    }

    // Declared first and so destroyed last, after the game and the service that keep files in
    // them.
    test::TempDir serviceDir, player;
    std::unique_ptr<scored::test::ScoredProcess> scored;
    std::unique_ptr<test::ScopedEnv> host;
    std::unique_ptr<test::GameHarness> game;
};

TEST_F(MissionsEndToEndTest, TheSchedulesMissionIsTakenAtTheFirstStartCountedInARunAndPaid) {
    game = std::make_unique<test::GameHarness>();
    ASSERT_TRUE(RunUntil([] { return !Modules::dataMissionsUse.empty() && !Modules::dataChallengeUse.empty(); }))
        << scored->Log();
    // A copy, because completing the mission empties the slot it is read from.
    const std::string mission = Modules::dataMissionsUse;
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), mission);
    const auto f = MissionRecord::Split(mission);
    // Count and reward kind come from the record itself, as the schedule decides which mission is
    // on offer.
    const int count = Modules::IntParseFast(f[MissionRecord::kCountField]);
    const int kind = Modules::IntParseFast(f[MissionRecord::kMissionRewardField]);
    ASSERT_GT(count, 0);

    game->Tap(540, 960);
    ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }));
    game->Seconds(0.5f);
    // Zeroed so that a stock already at its cap cannot hide the reward.
    Stock(kind) = 0;
    // Each token starts at z 40, where it must show itself, and is then moved to the runner's x at
    // z 0. Three frames later it has to be inactive, which is the sign that it was taken.
    for (int i = 0; i < count; ++i) {
        engine::Object* token = game->world().Instantiate(*game->world().Template("items/pickup_mission"));
        const float x = Modules::mainCharacter->transform().Position().x;
        token->transform().SetPosition({x, 0, 40});
        token->SetActive(true);
        token->GetComponent<ItemInformation>()->CallStart();
        ASSERT_TRUE(token->ActiveSelf()) << "a token shows while its mission is in use";
        token->transform().SetPosition({x, 0, 0});
        game->Frames(3);
        ASSERT_FALSE(token->ActiveSelf()) << "token " << i << " taken";
    }
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_EQ(Modules::dataMissionsOld, mission);
    EXPECT_GT(Stock(kind), 0) << "the reward of kind " << kind << " is paid";
}

// Rebuilds each schedule entry as the text record the game receives and asks the game's own check
// whether it can run it. A mission has six fields, as in "m05;2026-12-24;0;5;3;2". A challenge has
// five, the last being the range with a comma.
TEST(ExampleSchedule, EveryRecordIsOneTheContentCanRun) {
    test::GameHarness game;
    std::ifstream in(kSchedule);
    const auto schedule = nlohmann::json::parse(in);
    for (const auto& m : schedule.at("missions")) {
        std::string record = engine::Cat(m.at("id").get<std::string>(), ";", m.at("start").get<std::string>(), ";",
                                         m.at("item").get<int>(), ";", m.at("count").get<int>(), ";",
                                         m.at("rewardKind").get<int>(), ";", m.at("rewardAmount").get<int>());
        EXPECT_TRUE(MissionRecord::MissionOffer(record)) << record;
    }
    for (const auto& c : schedule.at("challenges")) {
        std::string record = engine::Cat(c.at("id").get<std::string>(), ";", c.at("start").get<std::string>(), ";",
                                         c.at("word").get<std::string>(), ";", c.at("rewardKind").get<int>(), ";",
                                         c.at("rewardMin").get<int>(), ",", c.at("rewardMax").get<int>());
        EXPECT_TRUE(MissionRecord::ChallengeOffer(record)) << record;
    }
    // The loops above would pass on empty lists, so a least number of records is required too.
    EXPECT_GE(schedule.at("missions").size(), 7u);
    EXPECT_GE(schedule.at("challenges").size(), 7u);
}

}  // namespace
}  // namespace trombel
