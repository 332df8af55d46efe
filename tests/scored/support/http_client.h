#pragma once
// A blocking HTTP/1.1 client over one kept-alive loopback connection, as the tests need it.
#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <string>

#include "protocol/form_codec.h"

namespace scored::test {

struct Answer {
    unsigned status = 0;  // 0: the connection failed or was closed
    std::string body;
};

class HttpClient {
public:
    explicit HttpClient(unsigned short port);

    Answer Post(const std::string& path, const std::string& body);
    Answer PostForm(const std::string& path, const protocol::FormFields& fields) {
        return Post(path, protocol::EncodeForm(fields));
    }
    Answer Get(const std::string& path);

private:
    Answer Send(boost::beast::http::verb verb, const std::string& path, const std::string& body);
    bool Connect();

    unsigned short port_;
    boost::asio::io_context io_;
    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    bool connected_ = false;
};

}  // namespace scored::test
