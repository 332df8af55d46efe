// The connection limits: kept-alive connections, idle ones closed, slow senders cut, a cap on how many.
#include <chrono>
#include <thread>

#include "scored/support/service_fixture.h"

namespace scored::test {
namespace {
using namespace std::chrono_literals;
namespace asio = boost::asio;

// A bare TCP client that shows the raw bytes and the moment the server closes, with no HTTP
// parsing in between.
class RawConnection {
public:
    // The connect call throws if the server does not accept, which fails the test at once.
    explicit RawConnection(unsigned short port) : socket_(io_) {
        socket_.connect({asio::ip::make_address("127.0.0.1"), port});
    }
    // Blocks until the whole text is written. Call it before ReadUntilClosed, which leaves the
    // socket non-blocking; a later write could then fail with would_block.
    void Send(const std::string& text) { asio::write(socket_, asio::buffer(text)); }
    // Reads until the server closes the connection or `limit` passes; what came, and whether it closed.
    std::pair<std::string, bool> ReadUntilClosed(std::chrono::milliseconds limit) {
        std::string got;
        auto until = std::chrono::steady_clock::now() + limit;
        socket_.non_blocking(true);
        while (std::chrono::steady_clock::now() < until) {
            char buffer[1024];
            boost::system::error_code ec;
            size_t n = socket_.read_some(asio::buffer(buffer), ec);
            // No data yet is not a close: wait a little instead of spinning, then try again until
            // the limit.
            if (ec == asio::error::would_block) {
                std::this_thread::sleep_for(5ms);
                continue;
            }
            // End of stream and a reset both count as closed; what came before is still returned.
            if (ec) return {got, true};
            got.append(buffer, n);
        }
        return {got, false};
    }

private:
    // Declared before the socket, which is built on it and must be destroyed first.
    asio::io_context io_;
    asio::ip::tcp::socket socket_;
};

using ConnectionsTest = ServiceTest;

TEST_P(ConnectionsTest, OneConnectionCarriesManyRequestsUntilItIdlesTooLong) {
    auto service = Start({"--idle-timeout", "0.3"});
    RawConnection c(service->port());
    const std::string request = "GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n";
    // Both requests go out in one write, so the second is sent without waiting for the first
    // answer.
    c.Send(request + request);  // pipelined
    auto [got, closed] = c.ReadUntilClosed(1500ms);
    EXPECT_TRUE(closed);
    // The blank line that ends the headers, followed by the body. Searching again from one past
    // the first match finds the second answer.
    size_t first = got.find("\r\n\r\nok");
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(got.find("\r\n\r\nok", first + 1), std::string::npos) << got;
}

TEST_P(ConnectionsTest, ASlowSenderIsCutAndLogged) {
    // The idle limit of 5 s lies beyond the 2 s of reading, so a close seen here comes from the
    // request limit.
    auto service = Start({"--request-timeout", "0.3", "--idle-timeout", "5"});
    RawConnection c(service->port());
    // The headers promise 100 bytes but only 9 follow, so the request never completes.
    c.Send("POST /PostScoreQX.php HTTP/1.1\r\nHost: x\r\nContent-Length: 100\r\n\r\ntable=use");
    auto [got, closed] = c.ReadUntilClosed(2000ms);
    EXPECT_TRUE(closed);
    EXPECT_EQ(got, "");
    EXPECT_TRUE(service->WaitForLog("cut: request not complete within the time limit"));
}

TEST_P(ConnectionsTest, ConnectionsPastTheCapAreClosedAtOnce) {
    auto service = Start({"--max-connections", "2"});
    HttpClient a(service->port()), b(service->port());
    // The answers prove that both connections are accepted and hold the two places before the
    // third one arrives.
    ASSERT_EQ(a.Get("/healthz").body, "ok");
    ASSERT_EQ(b.Get("/healthz").body, "ok");
    RawConnection third(service->port());
    third.Send("GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    auto [got, closed] = third.ReadUntilClosed(2000ms);
    EXPECT_TRUE(closed);
    EXPECT_EQ(got, "");
    EXPECT_TRUE(service->WaitForLog("connection refused: 2 connections already open"));
    // Asked through a, which already has a place; a new client would be refused like the third.
    EXPECT_NE(a.Get("/metrics").body.find("trombel_scored_connections_refused_total 1"),
              std::string::npos);
}

TEST_P(ConnectionsTest, UnknownPathsAndWrongMethodsAreRefused) {
    auto service = Start();
    HttpClient client(service->port());
    EXPECT_EQ(client.Get("/index.php").status, 404u);
    Answer get = client.Get("/PostScoreQX.php");
    EXPECT_EQ(get.status, 405u);
    EXPECT_EQ(get.body, "Error");
    EXPECT_EQ(client.Get("/GetScoreQX.php").body, "null");
    EXPECT_EQ(client.Post("/healthz", "").status, 405u);
    std::string metrics = client.Get("/metrics").body;
    // Only /index.php counts as "other"; the wrong method on a known path does not add to it.
    EXPECT_NE(metrics.find("trombel_scored_requests_total{path=\"other\",result=\"refused\"} 1"), std::string::npos);
    // The refused POST is this test's only request to /healthz, so refused requests are timed as
    // well.
    EXPECT_NE(metrics.find("trombel_scored_request_duration_seconds_bucket{path=\"healthz\",le=\"+Inf\"} 1"),
              std::string::npos);
}

// One store is enough: no test here gets a score stored.
INSTANTIATE_TEST_SUITE_P(SQLite, ConnectionsTest, ::testing::Values(Backend::sqlite), BackendName);

}  // namespace
}  // namespace scored::test
