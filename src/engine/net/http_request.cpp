/*
 * Collects a reply as libcurl delivers it and judges its size and pace. Both callbacks receive the
 * request as their user pointer and report to NoteReceived, whose byte count TooSlow compares with
 * the clock; Succeed and Fail settle the outcome.
 */
#include "engine/net/http_request.h"

namespace engine {

size_t detail::CountHttpHeader(char*, size_t size, size_t count, void* user) {
    static_cast<HttpRequest*>(user)->NoteReceived(size * count);
    return size * count;
}

size_t detail::WriteHttpBody(char* data, size_t size, size_t count, void* user) {
    auto& request = *static_cast<HttpRequest*>(user);
    const size_t n = size * count;
    request.NoteReceived(n);
    // A body of exactly maxBytes_ still passes; a chunk that would cross the limit is dropped
    // whole.
    if (request.body_.size() + n > request.maxBytes_) {
        request.overLimit_ = true;
        return 0;  // ends the transfer
    }
    request.body_.append(data, n);
    return n;
}

void HttpRequest::NoteReceived(size_t n) {
    if (!replying_) {
        replying_ = true;
        windowStart_ = std::chrono::steady_clock::now();
    }
    received_ += n;
}

bool HttpRequest::TooSlow(long bytesPerSecond, std::chrono::milliseconds window) {
    if (!replying_) return false;
    const auto now = std::chrono::steady_clock::now();
    if (now - windowStart_ < window) return false;
    const double seconds = std::chrono::duration<double>(now - windowStart_).count();
    // At 16 bytes per second, a window checked after 15 seconds needs 240 bytes: 239 is too slow.
    if (static_cast<double>(received_ - windowBytes_) < bytesPerSecond * seconds) return true;
    windowStart_ = now;
    windowBytes_ = received_;
    return false;
}

void HttpRequest::Succeed() {
    done_ = true;
    error_.clear();
}

void HttpRequest::Fail(std::string why) {
    done_ = true;
    // Failed() relies on a non-empty error, so an empty reason is replaced.
    error_ = why.empty() ? "failed" : std::move(why);
    body_.clear();
    picture_.reset();
}

}  // namespace engine
