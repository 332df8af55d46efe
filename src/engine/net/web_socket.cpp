/*
 * Runs a WebSocket connection as a chain of asynchronous steps on one I/O thread: resolve,
 * connect, handshake, then a repeating read beside a queue of writes. The public methods post work
 * to that thread or read shared state under the mutex. The constructor starts the chain before the
 * thread, and the destructor posts Close and joins.
 */
#include "engine/net/web_socket.h"

#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

namespace engine {
namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;

namespace {
// Counted from the end of name resolution and covers connecting and the handshake together.
constexpr auto kConnectLimit = std::chrono::seconds(10);

struct Address {
    std::string host, port, target;
};

// ws://host[:port][/target]
bool ParseWsUrl(const std::string& url, Address& out) {
    const std::string scheme = "ws://";
    if (url.rfind(scheme, 0) != 0) return false;
    std::string rest = url.substr(scheme.size());
    size_t slash = rest.find('/');
    std::string authority = rest.substr(0, slash);
    out.target = slash == std::string::npos ? "/" : rest.substr(slash);
    size_t colon = authority.rfind(':');
    out.host = colon == std::string::npos ? authority : authority.substr(0, colon);
    out.port = colon == std::string::npos ? "80" : authority.substr(colon + 1);
    return !out.host.empty() && !out.port.empty();
}
}  // namespace

// Each handler holds a shared pointer to this object, so it outlives the operations in flight. The
// mutex covers received, status and error, which the main thread reads; once the thread runs, only
// the I/O thread writes status, so it may read it there without locking.
struct WebSocket::Impl : std::enable_shared_from_this<WebSocket::Impl> {
    asio::io_context io;
    asio::ip::tcp::resolver resolver{io};
    websocket::stream<beast::tcp_stream> ws{io};
    beast::flat_buffer buffer;
    Address address;
    mutable std::mutex mutex;
    std::vector<Message> received;
    std::deque<Message> outgoing;  // on the I/O thread only
    Status status = Status::connecting;
    std::string error;
    bool writing = false;

    void Fail(const std::string& why) {
        std::lock_guard lock(mutex);
        // The first reason is kept; errors from operations that break off afterwards do not
        // replace it.
        if (status == Status::closed) return;
        status = Status::closed;
        error = why;
    }
    void Connect() {
        resolver.async_resolve(
            address.host, address.port,
            [self = shared_from_this()](beast::error_code ec, asio::ip::tcp::resolver::results_type r) {
                if (ec) return self->Fail("resolve: " + ec.message());
                beast::get_lowest_layer(self->ws).expires_after(kConnectLimit);
                beast::get_lowest_layer(self->ws).async_connect(
                    r, [self](beast::error_code ec2, auto) { self->Handshake(ec2); });
            });
    }
    void Handshake(beast::error_code ec) {
        if (ec) return Fail("connect: " + ec.message());
        beast::get_lowest_layer(ws).socket().set_option(asio::ip::tcp::no_delay(true));
        ws.async_handshake(address.host, address.target, [self = shared_from_this()](beast::error_code ec2) {
            if (ec2) return self->Fail("handshake: " + ec2.message());
            // The socket's own timer must be off before the WebSocket layer's timeouts take over,
            // or it would end a healthy connection at the connect limit.
            beast::get_lowest_layer(self->ws).expires_never();
            self->ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
            {
                std::lock_guard lock(self->mutex);
                self->status = Status::open;
            }
            self->Read();
            // Messages sent while connecting were only queued, so their writing is started here.
            if (!self->outgoing.empty()) self->Write();
        });
    }
    void Read() {
        ws.async_read(buffer, [self = shared_from_this()](beast::error_code ec, size_t) {
            if (ec) return self->Fail(ec.message());
            Message m{beast::buffers_to_string(self->buffer.data()), !self->ws.got_text()};
            // The buffer has to be emptied, or the next message would be appended to this one.
            self->buffer.consume(self->buffer.size());
            {
                std::lock_guard lock(self->mutex);
                self->received.push_back(std::move(m));
            }
            self->Read();
        });
    }
    void Queue(Message m) {
        if (status == Status::closed) return;
        if (m.binary) {
            // The count includes a picture being written. With eight in the queue a new one is
            // dropped, while text is still accepted.
            size_t pictures = 0;
            for (auto& o : outgoing) pictures += o.binary;
            if (pictures >= maxQueued) return;
        }
        outgoing.push_back(std::move(m));
        if (!writing && status == Status::open) Write();
    }
    // Only one write may be in flight, which the writing flag ensures. The message stays at the
    // front until its handler runs because the buffer merely points at its bytes; adding to the
    // back of a deque does not move it.
    void Write() {
        writing = true;
        ws.binary(outgoing.front().binary);
        ws.async_write(asio::buffer(outgoing.front().data), [self = shared_from_this()](beast::error_code ec, size_t) {
            self->writing = false;
            if (ec) return self->Fail(ec.message());
            self->outgoing.pop_front();
            if (!self->outgoing.empty()) self->Write();
        });
    }
    void Close() {
        // Recorded first, so that the cancelled operations do not report their own errors as the
        // reason.
        Fail("closed");
        beast::error_code ec;
        resolver.cancel();
        beast::get_lowest_layer(ws).socket().shutdown(asio::ip::tcp::socket::shutdown_both, ec);
        beast::get_lowest_layer(ws).close();
    }
};

WebSocket::WebSocket(const std::string& url, size_t maxMessage) : impl_(std::make_shared<Impl>()) {
    if (!ParseWsUrl(url, impl_->address)) {
        // No thread is started for a bad address, so Send and the destructor return early and
        // status() reports closed from the outset.
        impl_->status = Status::closed;
        impl_->error = "not a ws:// address: " + url;
        return;
    }
    impl_->ws.read_message_max(maxMessage);
    // Must come before run(), which returns at once when it has no work.
    impl_->Connect();
    thread_ = std::thread([impl = impl_] { impl->io.run(); });
}

WebSocket::~WebSocket() {
    if (!thread_.joinable()) return;
    // Closing cancels every operation in flight, so the thread's run ends with the last handler.
    asio::post(impl_->io, [impl = impl_] { impl->Close(); });
    thread_.join();
}

void WebSocket::Send(std::string data, bool binary) {
    if (!thread_.joinable()) return;
    asio::post(impl_->io,
               [impl = impl_, m = Message{std::move(data), binary}]() mutable { impl->Queue(std::move(m)); });
}

std::vector<WebSocket::Message> WebSocket::Take() {
    std::lock_guard lock(impl_->mutex);
    return std::exchange(impl_->received, {});
}

WebSocket::Status WebSocket::status() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->status;
}

std::string WebSocket::Error() const {
    std::lock_guard lock(impl_->mutex);
    return impl_->error;
}

std::string WebSocketUrl(const std::string& httpBase, const std::string& path) {
    std::string rest;
    if (httpBase.rfind("http://", 0) == 0) rest = httpBase.substr(7);
    else if (httpBase.rfind("ws://", 0) == 0) rest = httpBase.substr(5);
    else return {};
    rest = rest.substr(0, rest.find('/'));
    if (rest.empty()) return {};
    return "ws://" + rest + path;
}

}  // namespace engine
