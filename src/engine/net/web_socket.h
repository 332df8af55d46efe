#pragma once
// A WebSocket client (ws:// only) on a thread of its own: connecting, reading and writing never block the
// caller. What arrives waits in a queue that the main thread takes once a frame; what is sent is queued
// and written in order. Messages over maxMessage bytes end the connection.
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {

class WebSocket {
public:
    enum class Status { connecting, open, closed };
    struct Message {
        std::string data;
        bool binary = false;
    };

    // Starts connecting to url ("ws://host:port/path").
    WebSocket(const std::string& url, size_t maxMessage);
    // Closes the connection and waits for its thread.
    ~WebSocket();
    WebSocket(const WebSocket&) = delete;
    WebSocket& operator=(const WebSocket&) = delete;

    // Queued for writing; dropped once the connection is closed. At most maxQueued pictures wait: a slow
    // link loses views rather than falling behind.
    void Send(std::string data, bool binary);
    // Everything received since the last call, in order.
    std::vector<Message> Take();
    Status status() const;
    // Why the connection closed, for the log.
    std::string Error() const;

    static constexpr size_t maxQueued = 8;

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    std::thread thread_;
};

// "http://host:port/..." or "ws://..." to the ws:// address of path on that host; empty for other schemes.
std::string WebSocketUrl(const std::string& httpBase, const std::string& path);

}  // namespace engine
