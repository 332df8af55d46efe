#pragma once
// HTTP/1.1 with keep-alive over Boost.Beast: accepts connections up to a limit, gives each a session on its
// own strand, and drains them on shutdown (idle ones close at once, busy ones after their answer).
#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>

#include "scored/metrics.h"
#include "scored/race_rooms.h"
#include "scored/score_routes.h"

namespace scored {

class HttpSession;

struct ConnectionLimits {
    size_t maxConnections = 1024;
    std::chrono::milliseconds idle{30000};     // waiting for the next request on a kept-alive connection
    std::chrono::milliseconds request{10000};  // from a request's first byte to its last, and for writing the answer
    size_t maxBody = 8192;
    size_t maxHeader = 8192;
};

class HttpServer {
public:
    HttpServer(boost::asio::io_context& io, const boost::asio::ip::tcp::endpoint& endpoint, ScoreRoutes& routes,
               RaceRooms& races, Metrics& metrics, ConnectionLimits limits);
    ~HttpServer();

    boost::asio::ip::tcp::endpoint LocalEndpoint() const { return acceptor_.local_endpoint(); }
    void Start();
    // Stops accepting and ends every session as soon as it is between requests; `drained` runs (on an I/O
    // thread) once the last one is gone.
    void Drain(std::function<void()> drained);

    ScoreRoutes& routes() { return routes_; }
    RaceRooms& races() { return races_; }
    Metrics& metrics() { return metrics_; }
    const ConnectionLimits& limits() const { return limits_; }
    void SessionEnded(HttpSession* session);

private:
    void Accept();
    void OnAccept(boost::system::error_code ec, boost::asio::ip::tcp::socket socket);

    boost::asio::io_context& io_;
    boost::asio::ip::tcp::acceptor acceptor_;
    boost::asio::steady_timer retry_;
    ScoreRoutes& routes_;
    RaceRooms& races_;
    Metrics& metrics_;
    ConnectionLimits limits_;
    std::mutex mutex_;
    std::unordered_map<HttpSession*, std::weak_ptr<HttpSession>> sessions_;
    bool draining_ = false;
    std::function<void()> drained_;
    std::chrono::steady_clock::time_point lastRefusalLog_;
};

}  // namespace scored
