/*
 * Runs a chain of accepts in which each finished accept starts the next, until a drain closes the
 * acceptor. Accepting, the retry timer and that close share one strand. Sessions end on other
 * strands, so the session map and the drain state are guarded by mutex_.
 */
#include "scored/http_server.h"

#include "scored/http_session.h"
#include "scored/log.h"

namespace scored {
namespace asio = boost::asio;
using asio::ip::tcp;

namespace {
// After an accept error (out of descriptors), try again a little later rather than spin.
constexpr auto kAcceptRetry = std::chrono::milliseconds(100);
}  // namespace

HttpServer::HttpServer(asio::io_context& io, const tcp::endpoint& endpoint, ScoreRoutes& routes, RaceRooms& races,
                       Metrics& metrics, ConnectionLimits limits)
    : io_(io),
      acceptor_(asio::make_strand(io)),
      retry_(acceptor_.get_executor()),
      routes_(routes),
      races_(races),
      metrics_(metrics),
      limits_(limits) {
    acceptor_.open(endpoint.protocol());
    acceptor_.set_option(asio::socket_base::reuse_address(true));
    acceptor_.bind(endpoint);
    acceptor_.listen(asio::socket_base::max_listen_connections);
}

HttpServer::~HttpServer() = default;

void HttpServer::Start() { Accept(); }

void HttpServer::Accept() {
    acceptor_.async_accept(asio::make_strand(io_),
                           [this](boost::system::error_code ec, tcp::socket socket) { OnAccept(ec, std::move(socket)); });
}

void HttpServer::OnAccept(boost::system::error_code ec, tcp::socket socket) {
    // Closing the acceptor ends the pending accept with this error, and the chain stops here.
    if (ec == asio::error::operation_aborted) return;
    if (ec) {
        Log("accept failed: " + ec.message());
        retry_.expires_after(kAcceptRetry);
        retry_.async_wait([this](boost::system::error_code wait) {
            if (!wait) Accept();
        });
        return;
    }
    std::shared_ptr<HttpSession> session;
    {
        std::lock_guard lock(mutex_);
        // A drain may begin after the connection was accepted but before this point; returning
        // drops the socket, which closes it.
        if (draining_) return;
        if (sessions_.size() >= limits_.maxConnections) {
            metrics_.CountConnectionRefused();
            auto now = std::chrono::steady_clock::now();
            // Each refusal is counted, but at most about one a second is logged.
            if (now - lastRefusalLog_ > std::chrono::seconds(1)) {
                lastRefusalLog_ = now;
                Log("connection refused: " + std::to_string(limits_.maxConnections) + " connections already open");
            }
        } else {
            // The map holds only a weak pointer; a session is kept alive by its own pending
            // operations and leaves the map in its destructor.
            session = std::make_shared<HttpSession>(std::move(socket), *this);
            sessions_.emplace(session.get(), session);
        }
    }
    if (session) session->Start();
    Accept();
}

void HttpServer::SessionEnded(HttpSession* session) {
    std::function<void()> drained;
    {
        std::lock_guard lock(mutex_);
        sessions_.erase(session);
        // Swapped out under the lock so that it runs once, and posted below so that it does not
        // run inside a session's destructor.
        if (draining_ && sessions_.empty()) drained.swap(drained_);
    }
    if (drained) asio::post(io_, std::move(drained));
}

void HttpServer::Drain(std::function<void()> drained) {
    // Declared outside the lock's scope: letting go of the last reference to a session runs
    // SessionEnded, which takes mutex_ itself.
    std::vector<std::shared_ptr<HttpSession>> open;
    {
        std::lock_guard lock(mutex_);
        draining_ = true;
        for (auto& [raw, weak] : sessions_)
            if (auto s = weak.lock()) open.push_back(std::move(s));
        // Tests the map and not the list above: a session being destroyed can no longer be locked
        // but keeps its entry until SessionEnded, and the drain waits for it.
        if (sessions_.empty()) {
            asio::post(io_, std::move(drained));
        } else {
            drained_ = std::move(drained);
        }
    }
    asio::post(acceptor_.get_executor(), [this] {
        boost::system::error_code ec;
        acceptor_.close(ec);
        retry_.cancel();
    });
    for (auto& s : open) s->Drain();
}

}  // namespace scored
