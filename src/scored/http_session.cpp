/*
 * Serves one connection as a loop: wait for the first bytes, read the request, hand it to the
 * routes, write the answer, then wait again or close. Pending stream operations hold a shared
 * pointer to the session, so it is destroyed once the last of them is done. busy_ and draining_
 * belong to the stream's strand and decide together whether a drain cuts the connection at once or
 * after the answer.
 */
#include "scored/http_session.h"

#include "protocol/race_message.h"
#include "scored/http_server.h"
#include "scored/log.h"
#include "scored/race_session.h"

namespace scored {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {
constexpr size_t kReadChunk = 4096;
constexpr const char* kServerName = "trombel-scored";

// The race path, also with the doubled leading slash a host setting ending in '/' gives.
bool IsRacePath(beast::string_view target) {
    std::string_view path(target.data(), target.size());
    if (path.starts_with("//")) path.remove_prefix(1);
    return path == protocol::kRacePath;
}
}  // namespace

HttpSession::HttpSession(asio::ip::tcp::socket socket, HttpServer& server)
    : stream_(std::move(socket)), server_(server) {
    beast::error_code ec;
    // Fails when the client has already gone; the error code keeps that from throwing.
    auto remote = stream_.socket().remote_endpoint(ec);
    address_ = ec ? "unknown" : remote.address().to_string();
    stream_.socket().set_option(asio::ip::tcp::no_delay(true), ec);
    server_.metrics().ConnectionOpened();
}

HttpSession::~HttpSession() {
    server_.metrics().ConnectionClosed();
    // Comes last, as it may set off the server's drained callback.
    server_.SessionEnded(this);
}

// Kept apart from the constructor, where shared_from_this() does not work yet.
void HttpSession::Start() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->WaitForRequest(); });
}

void HttpSession::Drain() {
    asio::dispatch(stream_.get_executor(), [self = shared_from_this()] {
        self->draining_ = true;
        // Cancelling ends the idle read with an error, and OnFirstBytes then closes. A busy
        // session only keeps the flag, which Write and WaitForRequest look at.
        if (!self->busy_) self->stream_.cancel();
    });
}

void HttpSession::WaitForRequest() {
    if (draining_) return Close();
    // A Beast parser serves a single message, so each request gets a new one, and the limits must
    // be set again.
    parser_.emplace();
    parser_->body_limit(server_.limits().maxBody);
    parser_->header_limit(static_cast<uint32_t>(server_.limits().maxHeader));
    if (buffer_.size() > 0) return ReadRequest();  // a pipelined request is already here
    // This limit covers only the wait for the first bytes; ReadRequest replaces it with the one
    // for a whole request.
    stream_.expires_after(server_.limits().idle);
    stream_.async_read_some(buffer_.prepare(kReadChunk),
                            beast::bind_front_handler(&HttpSession::OnFirstBytes, shared_from_this()));
}

void HttpSession::OnFirstBytes(beast::error_code ec, size_t bytes) {
    if (ec) return Close();  // idle limit, the client left, or a drain
    buffer_.commit(bytes);
    ReadRequest();
}

void HttpSession::ReadRequest() {
    busy_ = true;
    stream_.expires_after(server_.limits().request);
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
}

void HttpSession::OnRead(beast::error_code ec, size_t) {
    if (ec == http::error::body_limit) {
        // The rest of the body is still unread and would be taken for the next request, so the
        // connection ends after this answer.
        keepAlive_ = false;
        std::string target(parser_->get().target().data(), parser_->get().target().size());
        server_.routes().RefuseTooLarge(target, [this](Reply reply) { Write(std::move(reply)); });
        return;
    }
    if (ec == beast::error::timeout) {
        Log("connection from " + address_ + " cut: request not complete within the time limit");
        return Close();
    }
    if (ec) return Close();
    auto& request = parser_->get();
    if (beast::websocket::is_upgrade(request) && IsRacePath(request.target())) {
        // The connection becomes a race connection; this session ends here (busy, so a drain leaves the
        // moved stream alone).
        std::make_shared<RaceSession>(std::move(stream_), server_.races(), address_)->Start(parser_->release());
        return;
    }
    keepAlive_ = request.keep_alive();
    std::string method(request.method_string());
    server_.routes().Handle(
        Request{method, std::string_view(request.target().data(), request.target().size()), request.body(), address_},
        [self = shared_from_this()](Reply reply) {
            // Wherever the routes give the answer, Write runs on the stream's strand, and the
            // captured pointer keeps the session alive until then.
            asio::dispatch(self->stream_.get_executor(),
                           [self, reply = std::move(reply)]() mutable { self->Write(std::move(reply)); });
        });
}

void HttpSession::Write(Reply reply) {
    // A member and not a local, because async_write refers to it until OnWrite.
    response_ = {};
    response_.version(11);
    response_.result(reply.status);
    response_.set(http::field::server, kServerName);
    response_.set(http::field::content_type, reply.contentType);
    response_.body() = std::move(reply.body);
    // A drain that began while the request was handled turns keep-alive off here; the client is
    // told, and OnWrite closes.
    response_.keep_alive(keepAlive_ && !draining_);
    // Sets the length header from the body, so it must follow the body.
    response_.prepare_payload();
    stream_.expires_after(server_.limits().request);
    http::async_write(stream_, response_, beast::bind_front_handler(&HttpSession::OnWrite, shared_from_this()));
}

void HttpSession::OnWrite(beast::error_code ec, size_t) {
    // Cleared before the next wait, so that a drain during that wait cancels it.
    busy_ = false;
    if (ec || !response_.keep_alive()) return Close();
    WaitForRequest();
}

// Errors are ignored, since the socket may already be closed, as after a timeout.
void HttpSession::Close() {
    beast::error_code ec;
    stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ec);
    stream_.socket().close(ec);
}

}  // namespace scored
