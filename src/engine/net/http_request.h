#pragma once
// One HTTP exchange, polled by the stepped task that started it: Done() turns true once, with either the
// body (and for a picture request the decoded picture) or an error. A request that failed in any way, a
// limit reached or a status other than 2xx included, has an empty body and no picture.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/image.h"

namespace engine {

class HttpRequest;
namespace detail {
// libcurl's write callback: counts the body against the request's limit.
size_t WriteHttpBody(char* data, size_t size, size_t count, void* request);
size_t CountHttpHeader(char* data, size_t size, size_t count, void* request);
}  // namespace detail

class HttpRequest {
public:
    enum class Kind { text, picture };

    bool Done() const { return done_; }
    bool Failed() const { return done_ && !error_.empty(); }
    const std::string& Text() const { return body_; }
    // The decoded picture of a successful picture request.
    std::shared_ptr<const Image> Picture() const { return picture_; }
    // Why it failed, for the log; empty on success.
    const std::string& Error() const { return error_; }
    const std::string& Url() const { return url_; }
    Kind kind() const { return kind_; }

private:
    friend class HttpClient;
    friend size_t detail::WriteHttpBody(char*, size_t, size_t, void*);
    friend size_t detail::CountHttpHeader(char*, size_t, size_t, void*);

    HttpRequest(Kind kind, std::string url) : kind_(kind), url_(std::move(url)) {}
    void NoteReceived(size_t n);
    // Whether the reply fell below the pace over the last full window (then a new window begins).
    bool TooSlow(long bytesPerSecond, std::chrono::milliseconds window);
    void Succeed();
    void Fail(std::string why);

    Kind kind_;
    std::string url_;
    std::string body_;
    std::string form_;
    size_t maxBytes_ = 0;
    bool overLimit_ = false;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<const Image> picture_;
    // The reply's pace: bytes received (headers too) and the window they are measured over.
    size_t received_ = 0;
    size_t windowBytes_ = 0;
    std::chrono::steady_clock::time_point windowStart_;
    bool replying_ = false;
    void* easy_ = nullptr;  // the transfer while it runs
    uint64_t decodeJob_ = 0;
};

using HttpRequestRef = std::shared_ptr<HttpRequest>;

}  // namespace engine
