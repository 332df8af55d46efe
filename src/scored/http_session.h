#pragma once
// One client connection: reads a request (the idle limit before its first byte, the request limit from
// there to its end), hands it to the routes, writes the answer, and waits for the next one.
#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <memory>
#include <optional>
#include <string>

#include "scored/score_routes.h"

namespace scored {

class HttpServer;

class HttpSession : public std::enable_shared_from_this<HttpSession> {
public:
    HttpSession(boost::asio::ip::tcp::socket socket, HttpServer& server);
    ~HttpSession();

    void Start();
    // Closes the connection now if it waits for a request, else once the answer is written.
    void Drain();

private:
    void WaitForRequest();
    void OnFirstBytes(boost::beast::error_code ec, size_t bytes);
    void ReadRequest();
    void OnRead(boost::beast::error_code ec, size_t bytes);
    void Write(Reply reply);
    void OnWrite(boost::beast::error_code ec, size_t bytes);
    void Close();

    boost::beast::tcp_stream stream_;
    boost::beast::flat_buffer buffer_;
    std::optional<boost::beast::http::request_parser<boost::beast::http::string_body>> parser_;
    boost::beast::http::response<boost::beast::http::string_body> response_;
    HttpServer& server_;
    std::string address_;
    bool busy_ = false, draining_ = false, keepAlive_ = true;
};

}  // namespace scored
