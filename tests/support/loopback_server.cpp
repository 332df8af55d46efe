/*
 * Serves a test's routes from a background thread between Start and Stop. stopping_ links Stop to
 * handlers that stall in Sleep.
 */
#include "support/loopback_server.h"

#include <stdexcept>

namespace trombel::test {

void LoopbackServer::Start() {
    // Binding comes before the thread, so the port is known when Start returns.
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("no loopback port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void LoopbackServer::Stop() {
    if (!thread_.joinable()) return;
    // Raised first, or the join could wait out a handler's whole sleep.
    stopping_ = true;
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

bool LoopbackServer::Sleep(std::chrono::milliseconds d) const {
    const auto end = std::chrono::steady_clock::now() + d;
    while (!stopping_ && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return !stopping_;
}

}  // namespace trombel::test
