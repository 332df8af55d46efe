/*
 * Runs HTTP transfers on one libcurl multi handle and carries each to a result. PostForm and
 * GetPicture build a request; Begin gives it an easy handle and, if it starts, puts it in
 * running_. Poll then drives libcurl and hands ended transfers to Finish, while a fetched picture
 * goes on through FinishPicture to the decoder and waits in decoding_ for its result. A non-null
 * easy_ marks a transfer the multi handle still holds; once Release has cleared it, Poll drops the
 * request from running_.
 */
#include "engine/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "engine/core/log.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"

namespace engine {
namespace {

void InitCurlOnce() {
    // libcurl's global setup is process-wide and has to precede its other calls, so call_once
    // keeps a second client from repeating it.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

HttpClient::HttpClient(World&) : proxy(Settings::GetString("httpProxy", "")) {
    InitCurlOnce();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    // The easy handles have to be detached before the multi handle they belong to is cleaned up.
    for (auto& request : running_) Release(*request);
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Of(World& world) { return world.GetOrAddSystem<HttpClient>(); }

HttpRequestRef HttpClient::PostForm(const std::string& url, std::string body) {
    HttpRequestRef request(new HttpRequest(HttpRequest::Kind::text, url));
    request->form_ = std::move(body);
    request->maxBytes_ = limits.maxTextBytes;
    return Begin(std::move(request));
}

HttpRequestRef HttpClient::GetPicture(const std::string& url) {
    HttpRequestRef request(new HttpRequest(HttpRequest::Kind::picture, url));
    request->maxBytes_ = limits.maxPictureBytes;
    return Begin(std::move(request));
}

// Hands back a request in either case: one that could not start is already done and failed, so
// callers poll both alike. Adding the handle moves no data yet; that begins with the next Poll.
HttpRequestRef HttpClient::Begin(HttpRequestRef request) {
    CURL* easy = curl_easy_init();
    if (!easy || !multi_) {
        if (easy) curl_easy_cleanup(easy);
        request->Fail("no HTTP transfer could be made");
        return request;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request->url_.c_str());
    // The raw pointers given to libcurl here and below stay valid because running_ keeps the
    // request alive until its handle is released. Poll reads this one back to find the request of
    // an ended transfer.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, request.get());
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, limits.maxRedirects);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, detail::CountHttpHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, request.get());
    // This turns down a body whose announced length is over the limit; WriteHttpBody stops one
    // that grows past it unannounced.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxBytes_));
    // An empty proxy also keeps libcurl from taking one from the environment.
    curl_easy_setopt(easy, CURLOPT_PROXY, proxy.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, detail::WriteHttpBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, request.get());
    if (request->kind_ == HttpRequest::Kind::text) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(request->form_.size()));
        // libcurl keeps this pointer instead of copying the body, so form_ must not change while
        // the transfer runs.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request->form_.c_str());
    }
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        request->Fail("the transfer could not be started");
        return request;
    }
    request->easy_ = easy;
    running_.push_back(request);
    return request;
}

void HttpClient::Poll() {
    auto* multi = static_cast<CURLM*>(multi_);
    if (!multi) return;
    if (!running_.empty()) {
        int still = 0;
        curl_multi_perform(multi, &still);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            HttpRequest* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, reinterpret_cast<char**>(&done));
            // The result is passed by value because Finish removes the easy handle, after which
            // the message may no longer be read.
            if (done) Finish(*done, message->data.result);
        }
    }
    for (auto& request : running_) {
        if (!request->easy_) continue;
        // libcurl's own pace check would also count a server's thinking time before the reply.
        if (request->TooSlow(limits.lowSpeedBytes, limits.lowSpeedTime)) {
            Release(*request);
            log::Info(Cat("HTTP ", request->url_, ": the reply is too slow"));
            request->Fail("too slow");
        } else if (request.use_count() == 1 && request->kind_ == HttpRequest::Kind::picture) {
            // A picture nobody waits for any more (its page was left) is not worth the bandwidth.
            Release(*request);
            request->Fail("abandoned");
        }
    }
    std::vector<HttpRequestRef> pictures;
    // Whatever has lost its handle leaves running_. Among those, only a picture that arrived in
    // full is not done yet, since failures and finished texts already are; it is set aside for
    // decoding.
    std::erase_if(running_, [&](const HttpRequestRef& r) {
        if (!r->easy_ && !r->done_) pictures.push_back(r);
        return !r->easy_;
    });
    for (auto& request : pictures) FinishPicture(request);
    for (auto& result : decoder_.TakeFinished()) {
        // Results carry only a job number, so the request is looked up by the one FinishPicture
        // stored in it.
        auto it = std::find_if(decoding_.begin(), decoding_.end(),
                               [&](const HttpRequestRef& r) { return r->decodeJob_ == result.job; });
        if (it == decoding_.end()) continue;
        HttpRequest& request = **it;
        if (result.picture) {
            request.picture_ = std::move(result.picture);
            request.body_.clear();
            request.Succeed();
        } else {
            request.Fail("not a readable picture");
        }
        decoding_.erase(it);
    }
}

// Turns an ended transfer into success or failure. A picture that passes is left not done with no
// handle, which is how Poll recognizes it as ready for FinishPicture.
void HttpClient::Finish(HttpRequest& request, int curlResult) {
    long status = 0;
    // The status lives in the easy handle, so it has to be read before Release destroys that.
    curl_easy_getinfo(static_cast<CURL*>(request.easy_), CURLINFO_RESPONSE_CODE, &status);
    Release(request);
    std::string why;
    // The limit is checked first: a body cut off by WriteHttpBody also ends with a libcurl write
    // error, whose text would hide the real cause.
    if (request.overLimit_ || curlResult == CURLE_FILESIZE_EXCEEDED)
        why = "the body is larger than " + std::to_string(request.maxBytes_) + " bytes";
    else if (curlResult != CURLE_OK)
        why = curl_easy_strerror(static_cast<CURLcode>(curlResult));
    else if (status < 200 || status > 299)
        why = "HTTP status " + std::to_string(status);
    if (!why.empty()) {
        log::Info(Cat("HTTP ", request.url_, ": ", why));
        request.Fail(why);
        return;
    }
    // Pictures are checked and decoded before they count as done.
    if (request.kind_ == HttpRequest::Kind::text) request.Succeed();
}

// Checks the declared size before any decoding, because a small file can declare a picture that
// needs a huge amount of memory.
void HttpClient::FinishPicture(HttpRequestRef request) {
    std::vector<uint8_t> bytes(request->body_.begin(), request->body_.end());
    request->body_.clear();
    auto size = PictureHeaderSize(bytes);
    if (!size) {
        log::Info(Cat("HTTP ", request->url_, ": not a PNG or JPEG picture"));
        request->Fail("not a picture");
        return;
    }
    const int side = limits.maxPictureSide;
    // With a limit of 4096, a 4096 x 4096 picture passes while 4097 x 10 or a zero width is
    // refused.
    if (size->first <= 0 || size->second <= 0 || size->first > side || size->second > side) {
        log::Info(Cat("HTTP ", request->url_, ": a picture of ", size->first, " x ", size->second, " is not decoded"));
        request->Fail("picture too large");
        return;
    }
    // The worker may finish before the next line runs, but results are collected only later, in
    // Poll on this same thread, so the request is in decoding_ by then.
    request->decodeJob_ = decoder_.Start(std::move(bytes));
    decoding_.push_back(std::move(request));
}

// Does nothing for a request without a transfer, so calling it again is harmless. The handle
// leaves the multi handle before it is destroyed, as libcurl requires.
void HttpClient::Release(HttpRequest& request) {
    if (!request.easy_) return;
    auto* easy = static_cast<CURL*>(request.easy_);
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), easy);
    curl_easy_cleanup(easy);
    request.easy_ = nullptr;
}

}  // namespace engine
