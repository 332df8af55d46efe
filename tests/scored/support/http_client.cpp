#include "scored/support/http_client.h"

namespace scored::test {
namespace beast = boost::beast;
namespace http = beast::http;

HttpClient::HttpClient(unsigned short port) : port_(port), stream_(io_) {}

bool HttpClient::Connect() {
    beast::error_code ec;
    stream_.socket().close(ec);
    stream_.expires_after(std::chrono::seconds(10));
    stream_.connect(boost::asio::ip::tcp::endpoint(boost::asio::ip::make_address("127.0.0.1"), port_), ec);
    connected_ = !ec;
    buffer_.clear();
    return connected_;
}

Answer HttpClient::Post(const std::string& path, const std::string& body) {
    return Send(http::verb::post, path, body);
}

Answer HttpClient::Get(const std::string& path) { return Send(http::verb::get, path, ""); }

Answer HttpClient::Send(http::verb verb, const std::string& path, const std::string& body) {
    // A kept-alive connection the server has closed fails on first use; one fresh connection then.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!connected_ && !Connect()) return {};
        http::request<http::string_body> request{verb, path, 11};
        request.set(http::field::host, "127.0.0.1");
        if (verb == http::verb::post) request.set(http::field::content_type, "application/x-www-form-urlencoded");
        request.body() = body;
        request.prepare_payload();
        beast::error_code ec;
        stream_.expires_after(std::chrono::seconds(30));
        http::write(stream_, request, ec);
        http::response<http::string_body> response;
        if (!ec) http::read(stream_, buffer_, response, ec);
        if (ec) {
            connected_ = false;
            continue;
        }
        if (!response.keep_alive()) connected_ = false;
        return {response.result_int(), response.body()};
    }
    return {};
}

}  // namespace scored::test
