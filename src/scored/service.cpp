/*
 * Builds the service from its configuration and takes it through start, serving and drain. The
 * constructor makes the store, committer, routes and server in that order, since each after the
 * first refers to one before it. Run lends the calling thread to the I/O pool and returns after
 * io_ has been stopped, which Shutdown arranges when the server has drained or the time limit has
 * passed. Both timers sit on strands because several threads may run io_.
 */
#include "scored/service.h"

#include <charconv>
#include <stdexcept>
#include <thread>
#include <vector>

#include "scored/log.h"

namespace scored {
namespace asio = boost::asio;
using asio::ip::tcp;

namespace {
// A drain that has not finished by then (a client that never reads its answer) is cut short.
constexpr auto kDrainLimit = std::chrono::seconds(15);
}  // namespace

// Splits at the last colon, so "[::1]:8642" gives the host "[::1]" and the port "8642"; without a
// colon it throws.
tcp::endpoint ParseListen(const std::string& listen) {
    size_t colon = listen.rfind(':');
    if (colon == std::string::npos) throw std::invalid_argument("--listen takes HOST:PORT, not " + listen);
    std::string host = listen.substr(0, colon), portText = listen.substr(colon + 1);
    unsigned port = 0;
    auto [end, ec] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
    // The whole text must be a number: "80x" stops early and is refused, 70000 parses but is past
    // 65535. Port 0 passes and lets the system choose; Endpoint then tells which.
    if (ec != std::errc() || end != portText.data() + portText.size() || port > 65535)
        throw std::invalid_argument("--listen has no valid port: " + listen);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    if (host.empty()) return {tcp::v6(), static_cast<unsigned short>(port)};
    if (host == "localhost") host = "127.0.0.1";
    boost::system::error_code bad;
    auto address = asio::ip::make_address(host, bad);
    if (bad) throw std::invalid_argument("--listen takes a numeric address or localhost, not " + host);
    return {address, static_cast<unsigned short>(port)};
}

Service::Service(ServiceConfig config)
    : config_(std::move(config)),
      limiter_(config_.requestsPerSecond, config_.postsPerSecond),
      lists_(config_.listCacheAge),
      races_(config_.limits.maxConnections),
      raceTicker_(asio::make_strand(io_)),
      deadline_(asio::make_strand(io_)) {
    store_ = OpenStore(config_.db, config_.threads);
    committer_ = std::make_unique<GroupCommitter>(*store_);
    routes_ = std::make_unique<ScoreRoutes>(*store_, *committer_, metrics_, limiter_, lists_);
    if (!config_.schedule.empty()) {
        std::string error;
        auto schedule = Schedule::Load(config_.schedule, error);
        if (!schedule) throw std::runtime_error("schedule: " + error);
        Log("schedule " + config_.schedule.string() + ": " + std::to_string(schedule->MissionCount()) +
            " missions, " + std::to_string(schedule->ChallengeCount()) + " challenges");
        routes_->SetSchedule(std::make_shared<Schedule>(std::move(*schedule)));
    }
    if (!config_.privacy.empty()) {
        std::string error;
        auto page = PrivacyPage::Load(config_.privacy, error);
        if (!page) throw std::runtime_error("privacy: " + error);
        Log("privacy page in " + std::to_string(page->LanguageCount()) + " languages from " + config_.privacy.string());
        routes_->SetPrivacy(std::make_shared<PrivacyPage>(std::move(*page)));
    }
    server_ =
        std::make_unique<HttpServer>(io_, ParseListen(config_.listen), *routes_, races_, metrics_, config_.limits);
}

// The server goes first, as it uses the routes; the committer stops while the metrics its
// callbacks count in still exist. After Run this is a second Stop, so Stop has to allow that.
Service::~Service() {
    server_.reset();
    if (committer_) committer_->Stop();
}

// Arms the next wait only after a tick is done, so ticks do not overlap. A cancelled wait arrives
// with `ec` set and does not arm another.
void Service::TickRaces() {
    raceTicker_.expires_after(std::chrono::seconds(1));
    raceTicker_.async_wait([this](boost::system::error_code ec) {
        if (ec) return;
        races_.Tick();
        TickRaces();
    });
}

void Service::Run() {
    server_->Start();
    TickRaces();
    auto endpoint = Endpoint();
    Log("listening on " + (endpoint.address().is_v6() ? "[" + endpoint.address().to_string() + "]"
                                                      : endpoint.address().to_string()) +
        ":" + std::to_string(endpoint.port()) + " with " + store_->Describe() + ", " +
        std::to_string(config_.threads) + " threads");
    // The guard keeps run() from returning while there is nothing to do, so it takes io_.stop() to
    // end it. With 4 threads the loop starts 3, and the caller is the fourth.
    auto guard = asio::make_work_guard(io_);
    std::vector<std::thread> pool;
    for (int i = 1; i < config_.threads; ++i) pool.emplace_back([this] { io_.run(); });
    io_.run();
    for (auto& t : pool) t.join();
    // Must follow the join: by then no pool thread is left that could submit another post.
    committer_->Stop();
    Log("stopped");
}

void Service::Shutdown() {
    // Only the first call goes on; a second would arm the drain limit again.
    if (shuttingDown_.exchange(true)) return;
    Log("shutting down: finishing the requests in flight");
    asio::post(raceTicker_.get_executor(), [this] { raceTicker_.cancel(); });
    races_.CloseAll();
    // Posted before Drain is called and to the same strand as the cancel below, so the cancel
    // cannot run ahead of the arming.
    asio::post(deadline_.get_executor(), [this] {
        deadline_.expires_after(kDrainLimit);
        deadline_.async_wait([this](boost::system::error_code ec) {
            if (ec) return;
            Log("shutdown: connections still busy after the drain limit, closing them");
            io_.stop();
        });
    });
    server_->Drain([this] {
        asio::post(deadline_.get_executor(), [this] {
            deadline_.cancel();
            io_.stop();
        });
    });
}

bool Service::ReloadSchedule() {
    if (config_.schedule.empty()) {
        Log("reload: no schedule file was given (--schedule)");
        return false;
    }
    std::string error;
    auto schedule = Schedule::Load(config_.schedule, error);
    if (!schedule) {
        Log("reload: keeping the schedule in force: " + error);
        return false;
    }
    // Counted before the move below, after which the records belong to the new object.
    std::string counts = std::to_string(schedule->MissionCount()) + " missions, " +
                         std::to_string(schedule->ChallengeCount()) + " challenges";
    routes_->SetSchedule(std::make_shared<Schedule>(std::move(*schedule)));
    Log("reload: schedule " + config_.schedule.string() + ": " + counts);
    return true;
}

}  // namespace scored
