/*
 * Carries one player's messages between a WebSocket and the race rooms. After the upgrade it joins
 * the rooms, then alternates between Read and OnRead; in the other direction Send fills a queue
 * that Write and OnWrite drain one message at a time. Pending handlers hold a shared pointer to
 * the session, which keeps it alive. A failed read or write leads to End, which takes the player
 * out of the rooms.
 */
#include "scored/race_session.h"

#include "protocol/race_message.h"
#include "scored/log.h"

namespace scored {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// Pictures waiting beyond this many messages are dropped: the reader is slower than the race.
constexpr size_t kMaxQueued = 32;
}  // namespace

RaceSession::RaceSession(beast::tcp_stream stream, RaceRooms& rooms, std::string address)
    : socket_(std::move(stream)), rooms_(rooms), address_(std::move(address)) {}

RaceSession::~RaceSession() = default;

void RaceSession::Start(beast::http::request<beast::http::string_body> request) {
    // The WebSocket layer brings its own timeouts, and one left on the TCP stream would interfere
    // with them.
    beast::get_lowest_layer(socket_).expires_never();
    // Pings keep a quiet connection alive and find a vanished peer; silence in a race is judged by the rooms.
    socket_.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    socket_.read_message_max(protocol::kRaceMessageMax);
    socket_.async_accept(request, beast::bind_front_handler(&RaceSession::OnAccept, shared_from_this()));
}

void RaceSession::OnAccept(beast::error_code ec) {
    if (ec) return;
    player_ = rooms_.Join(shared_from_this(), address_);
    if (player_ == 0) {
        Log("race connection from " + address_ + " refused: too many players");
        return Close();
    }
    Read();
}

void RaceSession::Read() {
    socket_.async_read(buffer_, beast::bind_front_handler(&RaceSession::OnRead, shared_from_this()));
}

void RaceSession::OnRead(beast::error_code ec, size_t) {
    if (ec == websocket::error::message_too_big)
        Log("race connection from " + address_ + " cut: a message over " + std::to_string(protocol::kRaceMessageMax) +
            " bytes");
    if (ec) return End();
    std::string data = beast::buffers_to_string(buffer_.data());
    // Without this the next message would be appended to this one.
    buffer_.consume(buffer_.size());
    rooms_.Receive(player_, data, !socket_.got_text());
    Read();
}

void RaceSession::Send(std::string message, bool binary) {
    // The rooms call this with their lock held; posting returns without running the body inside
    // that call.
    asio::post(socket_.get_executor(), [self = shared_from_this(), message = std::move(message), binary]() mutable {
        if (self->ended_) return;
        // With 32 queued a picture is dropped, while a text still becomes the 33rd.
        if (binary && self->queue_.size() >= kMaxQueued) return;
        self->queue_.push_back({std::move(message), binary});
        if (!self->writing_) self->Write();
    });
}

// A WebSocket stream allows one write at a time; writing_ keeps Send from starting another.
void RaceSession::Write() {
    writing_ = true;
    socket_.binary(queue_.front().binary);
    socket_.async_write(asio::buffer(queue_.front().data),
                        beast::bind_front_handler(&RaceSession::OnWrite, shared_from_this()));
}

void RaceSession::OnWrite(beast::error_code ec, size_t) {
    writing_ = false;
    if (ec) return End();
    queue_.pop_front();
    if (!queue_.empty()) Write();
}

void RaceSession::Close() {
    // Cuts the TCP connection without a closing handshake; a pending read then fails and OnRead
    // calls End.
    asio::post(socket_.get_executor(), [self = shared_from_this()] {
        beast::error_code ec;
        beast::get_lowest_layer(self->socket_).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(self->socket_).close();
    });
}

void RaceSession::End() {
    if (ended_) return;
    // Set before Leave, so the result that Leave sends back to this player is dropped.
    ended_ = true;
    queue_.clear();
    if (player_) rooms_.Leave(player_);
}

}  // namespace scored
