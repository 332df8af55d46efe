#pragma once
// An HTTP server on 127.0.0.1 with a port of the system's choosing, serving the routes a test gives it
// on its own threads. Handlers that stall (drips, slow replies) watch Stopping() so the server can end.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace trombel::test {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& routes() { return server_; }
    // Binds and serves; the routes are set before.
    void Start();
    void Stop();
    int port() const { return port_; }
    std::string Url(const std::string& path) const;
    bool Stopping() const { return stopping_; }
    // Sleeps up to d, less when the server stops meanwhile; false once stopping.
    bool Sleep(std::chrono::milliseconds d) const;

private:
    httplib::Server server_;
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    int port_ = 0;
};

}  // namespace trombel::test
