// Online races through the real service: rooms, the start with one seed, the relay of score and view,
// the outcome, and the checks on every message.
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <optional>
#include <string>

#include "protocol/race_message.h"
#include "scored/support/service_fixture.h"

namespace scored::test {
namespace {
using namespace std::chrono_literals;
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

struct Message {
    std::string data;
    bool binary = false;
    std::string Op() const {
        auto m = protocol::ReadRaceMessage(data);
        return binary || !m ? std::string() : m->first;
    }
    std::string Field(const char* name) const {
        auto m = protocol::ReadRaceMessage(data);
        const std::string* v = m ? protocol::FindField(m->second, name) : nullptr;
        return v ? *v : std::string();
    }
};

// Just the frame header of a JPEG of that size: what the service looks at.
std::string JpegHeader(int width, int height) {
    std::string j = "\xFF\xD8\xFF\xC0";
    j += std::string("\x00\x11\x08", 3);
    j += static_cast<char>(height >> 8), j += static_cast<char>(height & 0xFF);
    j += static_cast<char>(width >> 8), j += static_cast<char>(width & 0xFF);
    j += std::string("\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01\xFF\xD9", 12);
    return j;
}

class RaceClient {
public:
    explicit RaceClient(unsigned short port) : ws_(io_) {
        beast::get_lowest_layer(ws_).connect({asio::ip::make_address("127.0.0.1"), port});
        ws_.handshake("127.0.0.1", protocol::kRacePath);
    }
    void Send(const std::string& op, protocol::FormFields fields = {}) {
        ws_.text(true);
        ws_.write(asio::buffer(protocol::RaceMessage(op, std::move(fields))));
    }
    void SendBinary(const std::string& bytes) {
        ws_.binary(true);
        ws_.write(asio::buffer(bytes));
    }
    // The next message within the limit; none when nothing came or the connection closed.
    std::optional<Message> Next(std::chrono::milliseconds limit = 3000ms) {
        if (closed_) return std::nullopt;
        std::optional<Message> got;
        bool done = false;
        ws_.async_read(buffer_, [&](beast::error_code ec, size_t) {
            done = true;
            if (ec) {
                closed_ = true;
                return;
            }
            got = Message{beast::buffers_to_string(buffer_.data()), !ws_.got_text()};
            buffer_.consume(buffer_.size());
        });
        io_.restart();
        io_.run_for(limit);
        if (!done) {
            // Nothing came: give up on this read; the connection stays usable for writing.
            beast::get_lowest_layer(ws_).cancel();
            io_.restart();
            io_.run();
            closed_ = !got;
        }
        return got;
    }
    // The next message with that op, skipping others (such as relayed states).
    std::optional<Message> NextOp(const std::string& op, std::chrono::milliseconds limit = 3000ms) {
        for (int i = 0; i < 100; ++i) {
            auto m = Next(limit);
            if (!m || m->Op() == op) return m;
        }
        return std::nullopt;
    }
    bool Closed() const { return closed_; }
    void Drop() { beast::get_lowest_layer(ws_).close(); }

private:
    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    bool closed_ = false;
};

class RaceTest : public ::testing::Test {
protected:
    trombel::test::TempDir dir;
    ScoredProcess service{{"--db", "sqlite:" + (dir.path() / "scored.db").string()}};

    // Two players in one race, A's room joined by B.
    void Pair(RaceClient& a, RaceClient& b, Message* startA = nullptr, Message* startB = nullptr) {
        a.Send("create", {{"name", "Anna"}, {"room", "Harbour"}});
        ASSERT_EQ(a.Next()->Op(), "waiting");
        b.Send("join", {{"name", "Bo"}, {"room", "Harbour"}});
        auto sa = a.NextOp("start"), sb = b.NextOp("start");
        ASSERT_TRUE(sa && sb);
        if (startA) *startA = *sa;
        if (startB) *startB = *sb;
    }
};

TEST_F(RaceTest, TwoWaitingRoomsAreListedAndTheSecondPlayerStartsARaceOnOneSeed) {
    RaceClient a(service.port()), c(service.port()), b(service.port());
    a.Send("create", {{"name", "Anna"}, {"room", "Harbour"}});
    EXPECT_EQ(a.Next()->Field("room"), "Harbour");
    c.Send("create", {{"name", "Cy"}, {"room", "Rail;yard"}});
    EXPECT_EQ(c.Next()->Field("room"), "Rail yard") << "a room is named by the score post's rules";
    c.Send("create", {{"name", "Cy"}, {"room", "Other"}});
    EXPECT_EQ(c.Next()->Field("why"), "busy") << "one room per connection";

    b.Send("rooms");
    auto rooms = b.Next();
    ASSERT_TRUE(rooms);
    EXPECT_EQ(rooms->data, "op=rooms&room=Harbour&room=Rail+yard");

    b.Send("join", {{"name", "Bo"}, {"room", "Harbour"}});
    auto sa = a.Next(), sb = b.Next();
    ASSERT_TRUE(sa && sb);
    EXPECT_EQ(sa->Op(), "start");
    EXPECT_EQ(sa->Field("seed"), sb->Field("seed"));
    EXPECT_FALSE(sa->Field("seed").empty());
    EXPECT_EQ(sa->Field("enemy"), "Bo");
    EXPECT_EQ(sb->Field("enemy"), "Anna");
    EXPECT_EQ(sa->Field("count"), "3");
    b.Send("rooms");
    EXPECT_EQ(b.Next()->data, "op=rooms&room=Rail+yard") << "a full room is no longer listed";
}

TEST_F(RaceTest, RefusedRequestsSayWhy) {
    RaceClient a(service.port()), b(service.port());
    struct Case {
        const char* op;
        protocol::FormFields fields;
        const char* why;
    } cases[] = {
        {"create", {{"name", ""}, {"room", "R"}}, "name"},
        {"create", {{"name", std::string(33, 'x')}, {"room", "R"}}, "name"},
        {"create", {{"name", "Bo"}, {"room", ""}}, "room"},
        {"join", {{"name", "Bo"}, {"room", "Nowhere"}}, "noroom"},
        {"create", {{"name", "Bo"}, {"room", "Taken"}}, "taken"},
    };
    a.Send("create", {{"name", "Anna"}, {"room", "Taken"}});
    ASSERT_EQ(a.Next()->Op(), "waiting");
    for (const Case& c : cases) {
        b.Send(c.op, c.fields);
        auto m = b.Next();
        ASSERT_TRUE(m) << c.op;
        EXPECT_EQ(m->Op(), "refused");
        EXPECT_EQ(m->Field("why"), c.why);
    }
}

TEST_F(RaceTest, ARandomJoinTakesTheWaitingRoomOrOpensOneUnderThePlayersName) {
    RaceClient a(service.port()), b(service.port());
    a.Send("random", {{"name", "Anna"}});
    auto waiting = a.Next();
    EXPECT_EQ(waiting->Op(), "waiting");
    EXPECT_EQ(waiting->Field("room"), "Anna");
    b.Send("random", {{"name", "Bo"}});
    EXPECT_EQ(b.Next()->Op(), "start");
    EXPECT_EQ(a.Next()->Field("enemy"), "Bo");
}

TEST_F(RaceTest, ScoresAndViewsReachTheOpponentAndTheHigherScoreWinsOnceBothEnded) {
    RaceClient a(service.port()), b(service.port());
    Pair(a, b);
    a.Send("state", {{"score", "120"}, {"ended", "0"}});
    auto relayed = b.Next();
    EXPECT_EQ(relayed->data, "op=enemy&score=120&ended=0");

    // Only a 60 x 80 JPEG is passed on: the next thing B gets after the wrong ones is the right one.
    a.SendBinary(JpegHeader(640, 480));
    a.SendBinary("not a picture");
    a.SendBinary(JpegHeader(60, 80));
    auto view = b.Next();
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->binary);
    EXPECT_EQ(view->data, JpegHeader(60, 80));

    // A ends first with the lower score; nothing is decided until B ends too.
    a.Send("state", {{"score", "300"}, {"ended", "1"}});
    EXPECT_EQ(b.Next()->Field("ended"), "1");
    a.Send("state", {{"score", "9999"}, {"ended", "1"}});
    EXPECT_EQ(b.Next()->Field("score"), "300") << "an ended run keeps the score it ended with";
    b.Send("state", {{"score", "450"}, {"ended", "1"}});
    auto ra = a.NextOp("result"), rb = b.NextOp("result");
    ASSERT_TRUE(ra && rb);
    EXPECT_EQ(ra->Field("win"), "0");
    EXPECT_EQ(rb->Field("win"), "1");
    EXPECT_EQ(rb->Field("why"), "score");
}

TEST_F(RaceTest, APlayerWhoLeavesOrDropsLosesAndTheOtherWinsAtOnce) {
    {
        RaceClient a(service.port()), b(service.port());
        Pair(a, b);
        a.Send("leave");
        EXPECT_EQ(a.NextOp("result")->Field("win"), "0");
        auto rb = b.NextOp("result");
        EXPECT_EQ(rb->Field("win"), "1");
        EXPECT_EQ(rb->Field("why"), "left");
    }
    RaceClient a(service.port()), b(service.port());
    Pair(a, b);
    a.Drop();
    auto rb = b.NextOp("result");
    ASSERT_TRUE(rb);
    EXPECT_EQ(rb->Field("win"), "1");
    EXPECT_TRUE(service.WaitForLog("left the race"));
}

TEST_F(RaceTest, AMessageOverSixteenKibibytesEndsTheConnectionAndLosesTheRace) {
    RaceClient a(service.port()), b(service.port());
    Pair(a, b);
    a.SendBinary(std::string(protocol::kRaceMessageMax + 1, 'x'));
    EXPECT_FALSE(a.NextOp("never"));
    EXPECT_TRUE(a.Closed());
    EXPECT_EQ(b.NextOp("result")->Field("win"), "1");
    EXPECT_TRUE(service.WaitForLog("a message over 16384 bytes"));
}

TEST_F(RaceTest, MessagesOverThirtyASecondAreDropped) {
    RaceClient a(service.port()), b(service.port());
    Pair(a, b);
    for (int i = 0; i < 60; ++i) a.Send("state", {{"score", std::to_string(i)}, {"ended", "0"}});
    int relayed = 0;
    while (auto m = b.Next(500ms)) relayed += m->Op() == "enemy";
    EXPECT_GE(relayed, 25);
    EXPECT_LE(relayed, 32) << "a burst is held to about a second's worth";
}

}  // namespace
}  // namespace scored::test
