#pragma once
// HTTP for the game, on libcurl's multi interface: requests are started at once and advanced without
// blocking at the start of every frame, all on the main thread (no thread per request). Only http and
// https are spoken, also after redirects; HttpLimits bounds every transfer. The client sends no headers of
// its own and uses no proxy unless the "httpProxy" setting names one.
#include <string>
#include <vector>

#include "engine/core/system.h"
#include "engine/net/http_limits.h"
#include "engine/net/http_request.h"
#include "engine/net/picture_decoder.h"

namespace engine {

class World;

class HttpClient : public System {
public:
    explicit HttpClient(World& world);
    ~HttpClient() override;
    SystemOrder Order() const override { return SystemOrder::network; }

    // The world's client, added on first use.
    static HttpClient& Of(World& world);

    // A POST of a body already encoded as application/x-www-form-urlencoded.
    HttpRequestRef PostForm(const std::string& url, std::string body);
    HttpRequestRef GetPicture(const std::string& url);

    // Advances every transfer; the world calls it at the start of each frame.
    void Poll();
    void Input() override { Poll(); }

    // Read when a request starts; tests shorten them.
    HttpLimits limits;
    std::string proxy;

    size_t Running() const { return running_.size() + decoding_.size(); }

private:
    HttpRequestRef Begin(HttpRequestRef request);
    void Finish(HttpRequest& request, int curlResult);
    void FinishPicture(HttpRequestRef request);
    void Release(HttpRequest& request);

    void* multi_ = nullptr;
    std::vector<HttpRequestRef> running_;
    std::vector<HttpRequestRef> decoding_;
    PictureDecoder decoder_;
};

}  // namespace engine
