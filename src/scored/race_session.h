#pragma once
// One race connection: the WebSocket that an HTTP request upgraded to. It reads messages of at most
// kRaceMessageMax bytes (a larger one ends the connection) and hands them to the rooms, and writes what the
// rooms send in order, on its own strand. A reader that falls behind loses pictures, never state.
#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>
#include <memory>
#include <string>

#include "scored/race_rooms.h"

namespace scored {

class RaceSession : public RacePeer, public std::enable_shared_from_this<RaceSession> {
public:
    RaceSession(boost::beast::tcp_stream stream, RaceRooms& rooms, std::string address);
    ~RaceSession() override;

    // Answers the upgrade request and starts reading.
    void Start(boost::beast::http::request<boost::beast::http::string_body> request);
    void Send(std::string message, bool binary) override;
    void Close() override;

private:
    struct Outgoing {
        std::string data;
        bool binary;
    };
    void OnAccept(boost::beast::error_code ec);
    void Read();
    void OnRead(boost::beast::error_code ec, size_t bytes);
    void Write();
    void OnWrite(boost::beast::error_code ec, size_t bytes);
    void End();

    boost::beast::websocket::stream<boost::beast::tcp_stream> socket_;
    boost::beast::flat_buffer buffer_;
    RaceRooms& rooms_;
    std::string address_;
    uint64_t player_ = 0;
    std::deque<Outgoing> queue_;
    bool writing_ = false, ended_ = false;
};

}  // namespace scored
