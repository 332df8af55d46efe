// The race rooms on a clock of the test's own: a racing player silent for 10 s loses.
#include "scored/race_rooms.h"

#include <gtest/gtest.h>

#include <vector>

#include "protocol/race_message.h"

namespace scored {
namespace {
using namespace std::chrono_literals;

struct Peer : RacePeer {
    std::vector<std::string> got;
    void Send(std::string message, bool) override { got.push_back(std::move(message)); }
    void Close() override {}
};

TEST(RaceRoomsTest, ARacingPlayerSilentForTenSecondsLosesAndTheOtherWins) {
    RaceRooms rooms;
    auto anna = std::make_shared<Peer>(), bo = std::make_shared<Peer>();
    uint64_t a = rooms.Join(anna, "a"), b = rooms.Join(bo, "b");
    const auto t0 = RaceRooms::Clock::now();
    rooms.Receive(a, protocol::RaceMessage("create", {{"name", "Anna"}, {"room", "R"}}), false, t0);
    rooms.Receive(b, protocol::RaceMessage("join", {{"name", "Bo"}, {"room", "R"}}), false, t0);
    ASSERT_EQ(anna->got.size(), 2u);
    // Bo keeps talking; Anna says nothing after the start.
    for (int s = 1; s <= 10; ++s) {
        rooms.Receive(b, protocol::RaceMessage("state", {{"score", "10"}, {"ended", "0"}}), false, t0 + s * 1s);
        rooms.Tick(t0 + s * 1s);
    }
    EXPECT_EQ(bo->got.back().rfind("op=result", 0), std::string::npos) << "ten seconds are allowed";
    rooms.Tick(t0 + 10500ms);
    EXPECT_EQ(bo->got.back(), "op=result&win=1&why=silent");
    EXPECT_EQ(anna->got.back(), "op=result&win=0&why=silent");
    rooms.Tick(t0 + 30s);
    EXPECT_EQ(bo->got.back(), "op=result&win=1&why=silent") << "the race is decided once";
}

TEST(RaceRoomsTest, AFullServiceTurnsANewPlayerAway) {
    RaceRooms rooms(1);
    EXPECT_NE(rooms.Join(std::make_shared<Peer>(), "a"), 0u);
    EXPECT_EQ(rooms.Join(std::make_shared<Peer>(), "b"), 0u);
}

}  // namespace
}  // namespace scored
