#pragma once
// The whole service in one process: the store, the one writer, the routes and the HTTP server on a small
// pool of I/O threads.
#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

#include "scored/group_committer.h"
#include "scored/http_server.h"
#include "scored/metrics.h"
#include "scored/race_rooms.h"
#include "scored/rate_limiter.h"
#include "scored/score_routes.h"
#include "scored/store.h"

namespace scored {

struct ServiceConfig {
    std::string listen = "127.0.0.1:8642";
    std::string db;                     // "sqlite:PATH" or "postgresql://..."
    std::filesystem::path schedule;     // empty: no missions or challenges
    std::filesystem::path privacy;      // the game's language files; empty: no privacy page
    int threads = 4;
    double requestsPerSecond = 200;     // per client address; 0 turns it off
    double postsPerSecond = 20;
    ConnectionLimits limits;
    // How long a list answer may be served again when another process may have changed the store.
    std::chrono::milliseconds listCacheAge{1000};
};

class Service {
public:
    // Opens the store (applying migrations), reads the schedule and binds the address; throws on failure.
    explicit Service(ServiceConfig config);
    ~Service();

    boost::asio::io_context& io() { return io_; }
    boost::asio::ip::tcp::endpoint Endpoint() const { return server_->LocalEndpoint(); }
    // Serves until Shutdown has drained everything; returns on the calling thread.
    void Run();
    // Stops accepting, answers what is in flight, commits, then lets Run return. Safe from any thread.
    void Shutdown();
    // Reads the schedule file again; a bad file keeps the schedule in force (and says why in the log).
    bool ReloadSchedule();

private:
    void TickRaces();

    ServiceConfig config_;
    boost::asio::io_context io_;
    Metrics metrics_;
    RateLimiter limiter_;
    ListCache lists_;
    std::unique_ptr<Store> store_;
    std::unique_ptr<GroupCommitter> committer_;
    std::unique_ptr<ScoreRoutes> routes_;
    RaceRooms races_;
    boost::asio::steady_timer raceTicker_;
    std::unique_ptr<HttpServer> server_;
    std::atomic<bool> shuttingDown_{false};
    boost::asio::steady_timer deadline_;
};

// "HOST:PORT", "[V6]:PORT" or ":PORT" (every address) to an endpoint; throws std::invalid_argument.
boost::asio::ip::tcp::endpoint ParseListen(const std::string& listen);

}  // namespace scored
