/*
 * Runs the HTTP client against a server on the same machine whose routes play both well-behaved
 * and hostile hosts. SetUp registers the routes, starts the server and takes the client from the
 * world. A test starts a request, RunUntilDone turns world frames until it is done, and the test
 * then reads the text, picture or error from the request. Tests that need shorter limits change
 * them on the client before they start the request.
 */
#include "engine/net/http_client.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "engine/core/world.h"
#include "engine/image/jpeg_codec.h"
#include "engine/image/png_codec.h"
#include "support/loopback_server.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;
using engine::HttpClient;
using engine::HttpRequestRef;
using trombel::test::LoopbackServer;
using Clock = std::chrono::steady_clock;
constexpr engine::Color kBlue{0, 0, 1, 1};

// Works bit by bit from the low end, starting from all ones and inverting at the end, which is the
// checksum PNG puts after each chunk.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xffffffffu;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = crc & 1 ? (crc >> 1) ^ 0xedb88320u : crc >> 1;
    }
    return ~crc;
}

// PNG stores its numbers with the highest byte first: 4097 becomes the bytes 0, 0, 16, 1.
std::string Be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }

// A well-formed PNG start whose header claims a picture of w x h; the pixel data never follows.
std::string PngHeaderOnly(uint32_t w, uint32_t h) {
    // The length 5 is given because the literal holds zero bytes, at which a plain C string would
    // end.
    std::string ihdr = "IHDR" + Be32(w) + Be32(h) + std::string("\x08\x06\x00\x00\x00", 5);
    // 13 counts the two 4-byte sides and the 5 bytes after them. The chunk's length leaves out its
    // 4-byte name, while the checksum covers it.
    return std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + ihdr + Be32(Crc32(ihdr)) + std::string(64, '\0');
}

// WritePng writes to a path, so the bytes take a detour through a file. They are read in full
// before the temporary directory goes out of scope.
std::string PngBytes(const engine::Image& image) {
    trombel::test::TempDir dir;
    auto file = dir.path() / "p.png";
    engine::WritePng(image, file);
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Outcome {
    std::chrono::duration<double> took{};
    std::chrono::duration<double> longestFrame{};
};

// Frames of a 60 Hz game until the request is done or the deadline passes.
Outcome RunUntilDone(engine::World& world, const HttpRequestRef& request, std::chrono::seconds deadline) {
    // Also returns when the deadline passes with the request unfinished, so callers must check the
    // request itself. The world is told 1/60 s per frame, but the loop turns faster than that in
    // real time.
    Outcome out;
    const auto start = Clock::now();
    while (!request->Done() && Clock::now() - start < deadline) {
        // Timed around world.Frame alone; the sleep below does not count as part of the frame.
        const auto frame = Clock::now();
        world.Frame(1.0f / 60);
        out.longestFrame = std::max<std::chrono::duration<double>>(out.longestFrame, Clock::now() - frame);
        std::this_thread::sleep_for(2ms);
    }
    out.took = Clock::now() - start;
    return out;
}

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& r = server.routes();
        r.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
            received = req;
            res.set_content("Done", "text/plain");
        });
        r.Get("/picture.png", [](const httplib::Request&, httplib::Response& res) {
            engine::Image image(300, 200, engine::Color{1, 0, 0, 1});
            // Rows count from the top, so row 199 of 200 is the bottom one. A decoder that flipped
            // the picture would bring this pixel back in row 0.
            image.Set(0, 199, kBlue);  // lower left
            res.set_content(PngBytes(image), "image/png");
        });
        r.Get("/picture.jpg", [](const httplib::Request&, httplib::Response& res) {
            auto jpeg = engine::EncodeJpeg(engine::Image(40, 30, engine::Color::White()));
            res.set_content(std::string(jpeg.begin(), jpeg.end()), "image/jpeg");
        });
        r.Post("/think", [this](const httplib::Request&, httplib::Response& res) {
            server.Sleep(1500ms);
            res.set_content("Done", "text/plain");
        });
        r.Get(R"(/hop/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // Counts down to the picture: /hop/3 goes to 2, 1 and 0, which makes three redirects
            // before the reply.
            int left = std::stoi(req.matches[1]);
            if (left == 0) return res.set_content(PngBytes(engine::Image(2, 2)), "image/png");
            res.set_redirect("/hop/" + std::to_string(left - 1));
        });
        // Sends 16 KiB at a time, so four chunks fill the 64 KiB text limit exactly and the fifth
        // exceeds it. Checking Stopping lets the handler end when the server shuts down.
        auto endless = [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                static const std::string chunk(16 * 1024, 'x');
                return !server.Stopping() && sink.write(chunk.data(), chunk.size());
            });
        };
        r.Post("/endless", endless);
        r.Get("/endless", endless);
        // One byte a second, below the pace limit of 16 bytes per second.
        r.Post("/drip", [this](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                return sink.write("x", 1) && server.Sleep(1000ms);
            });
        });
        r.Post("/brisk", [this](const httplib::Request&, httplib::Response& res) {
            // 640 bytes/s: above the pace limit, below the size limit, never finished.
            res.set_chunked_content_provider("text/plain", [this](size_t, httplib::DataSink& sink) {
                return sink.write(std::string(64, 'y').data(), 64) && server.Sleep(100ms);
            });
        });
        r.Post("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        r.Get("/to-file", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        r.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
        r.Get("/huge.png", [](const httplib::Request&, httplib::Response& res) {
            // The claim is 400 million pixels, but the reply is just 97 bytes. The byte limit
            // cannot catch it; the sides in the header must.
            res.set_content(PngHeaderOnly(20000, 20000), "image/png");
        });
        r.Get("/wide.png", [](const httplib::Request&, httplib::Response& res) {
            // One more than the longest allowed side of 4096. The small height shows that each
            // side counts, not the area.
            res.set_content(PngHeaderOnly(4097, 16), "image/png");
        });
        r.Get("/text.png", [](const httplib::Request&, httplib::Response& res) {
            // The content type promises a picture, so the refusal has to come from the bytes.
            res.set_content("<html>no picture here</html>", "image/png");
        });
        r.Post("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("a;b;1\n", "text/plain");
        });
        server.Start();
        client = &HttpClient::Of(world);
    }

    LoopbackServer server;
    engine::World world;
    HttpClient* client = nullptr;
    // Filled by the /echo handler before it sets its reply, so a test can read it once the request
    // is done.
    httplib::Request received;
};

TEST_F(HttpClientTest, DefaultLimitsAreTheGameRules) {
    const engine::HttpLimits& l = client->limits;
    EXPECT_EQ(l.connectTimeout, 5s);
    EXPECT_EQ(l.lowSpeedBytes, 16);
    EXPECT_EQ(l.lowSpeedTime, 15s);
    EXPECT_EQ(l.totalTimeout, 60s);
    EXPECT_EQ(l.maxRedirects, 3);
    EXPECT_EQ(l.maxTextBytes, 64u * 1024);
    EXPECT_EQ(l.maxPictureBytes, 2u * 1024 * 1024);
    EXPECT_EQ(l.maxPictureSide, 4096);
}

TEST_F(HttpClientTest, PostsTheFormAsGivenWithNoHeadersOfItsOwnAndNoProxyFromTheEnvironment) {
    // A client that heeded these would go to port 1 instead of the test server, and received would
    // stay empty.
    setenv("http_proxy", "http://127.0.0.1:1", 1);
    setenv("HTTP_PROXY", "http://127.0.0.1:1", 1);
    // The form is already percent-encoded and must go out byte for byte. Encoding it again would
    // turn %C4 into %25C4, and the server would no longer read the name back.
    auto request = client->PostForm(server.Url("/echo"), "table=useTrombel&name=%C4%90%E1%BB%A9c+Ana%3B1%262%3D3&score=7");
    RunUntilDone(world, request, 5s);
    // The environment belongs to the whole process, so the variables are removed before the
    // checks, where a failed ASSERT would leave the test early.
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    ASSERT_TRUE(request->Done());
    EXPECT_FALSE(request->Failed()) << request->Error();
    EXPECT_EQ(request->Text(), "Done");
    EXPECT_EQ(received.body, "table=useTrombel&name=%C4%90%E1%BB%A9c+Ana%3B1%262%3D3&score=7");
    EXPECT_EQ(received.get_param_value("name"), "Đức Ana;1&2=3");
    EXPECT_EQ(received.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_FALSE(received.has_header("User-Agent"));
    EXPECT_FALSE(received.has_header("Cookie"));
    EXPECT_FALSE(received.has_header("Accept-Encoding"));
}

TEST_F(HttpClientTest, PicturesAreDecodedWithTheirRowsFromTheTop) {
    // Both transfers are started before any frame runs, so the second may already be done when its
    // own wait begins.
    auto png = client->GetPicture(server.Url("/picture.png"));
    auto jpeg = client->GetPicture(server.Url("/picture.jpg"));
    RunUntilDone(world, png, 5s);
    RunUntilDone(world, jpeg, 5s);
    ASSERT_TRUE(png->Picture() && jpeg->Picture()) << png->Error() << jpeg->Error();
    EXPECT_EQ(png->Picture()->width, 300);
    EXPECT_EQ(png->Picture()->height, 200);
    EXPECT_EQ(png->Picture()->Get(0, 199), kBlue);
    EXPECT_EQ(jpeg->Picture()->width, 40);
    EXPECT_TRUE(png->Text().empty());
}

TEST_F(HttpClientTest, AServerMayThinkLongerThanThePaceWindowBeforeItReplies) {
    // The server stays silent for 1500 ms, three times this window, so the silence before a reply
    // must not count as a slow transfer.
    client->limits.lowSpeedTime = 500ms;
    auto request = client->PostForm(server.Url("/think"), "");
    RunUntilDone(world, request, 10s);
    EXPECT_EQ(request->Text(), "Done") << request->Error();
}

TEST_F(HttpClientTest, ThreeRedirectsAreFollowedAndAFourthIsNot) {
    auto three = client->GetPicture(server.Url("/hop/3"));
    auto four = client->GetPicture(server.Url("/hop/4"));
    RunUntilDone(world, three, 5s);
    RunUntilDone(world, four, 5s);
    EXPECT_TRUE(three->Picture()) << three->Error();
    EXPECT_TRUE(four->Failed());
}

// Each hostile reply ends as a transport error within its limit, and no frame waits for the network.
TEST_F(HttpClientTest, HostileServersEndAsTransportErrorsWithinTheLimits) {
    // A picture case is sent with GetPicture and a text case with PostForm, which is why some
    // paths are routed for both GET and POST. The text in why needs to be just a part of the
    // error.
    struct Case {
        const char* path;
        bool picture;
        const char* why;  // the rule that ended it
        std::chrono::milliseconds within;
    };
    const Case cases[] = {
        {"/endless", false, "larger than 65536", 3000ms},
        {"/endless", true, "larger than 2097152", 5000ms},
        {"/drip", false, "too slow", 4000ms},
        {"/brisk", false, "Timeout", 3500ms},
        {"/to-file", false, "Unsupported protocol", 2000ms},
        {"/to-file", true, "Unsupported protocol", 2000ms},
        {"/loop", true, "redirects", 2000ms},
        {"/huge.png", true, "too large", 2000ms},
        {"/wide.png", true, "too large", 2000ms},
        {"/text.png", true, "not a picture", 2000ms},
        {"/missing", false, "404", 2000ms},
    };
    std::chrono::duration<double> longest{};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Shortened from 15 s so that /drip is given up well inside its 4 s. /brisk sends 640
        // bytes per second, about 1280 in its 2 s, so neither pace nor size ends it before the
        // total time does.
        client->limits.lowSpeedTime = 1000ms;
        // Only the never-ending brisk reply meets the whole-transfer limit.
        client->limits.totalTimeout = std::string(c.path) == "/brisk" ? 2000ms : 20000ms;
        auto request = c.picture ? client->GetPicture(server.Url(c.path)) : client->PostForm(server.Url(c.path), "");
        // The deadline is longer than the time any case allows, so a transfer that hangs fails the
        // checks below instead of blocking the run.
        Outcome out = RunUntilDone(world, request, 10s);
        EXPECT_TRUE(request->Failed());
        EXPECT_NE(request->Error().find(c.why), std::string::npos) << request->Error();
        // Nothing that arrived before the failure is handed out, not even the complete body of the
        // 404 reply.
        EXPECT_TRUE(request->Text().empty());
        EXPECT_FALSE(request->Picture());
        EXPECT_LT(out.took, c.within);
        longest = std::max(longest, out.longestFrame);
    }
    // A frame of the game is 16.7 ms; a blocking call would take seconds here.
    std::printf("longest frame during the hostile transfers: %.2f ms\n", longest.count() * 1000);
    EXPECT_LT(longest, 250ms);
    EXPECT_EQ(client->Running(), 0u);
}

TEST_F(HttpClientTest, NothingListeningFailsAtOnce) {
    // Started and stopped again to get the address of a port on which nobody listens any more.
    LoopbackServer closed;
    closed.Start();
    const std::string url = closed.Url("/x");
    closed.Stop();
    auto request = client->PostForm(url, "");
    Outcome out = RunUntilDone(world, request, 10s);
    EXPECT_TRUE(request->Failed());
    // The default connectTimeout of 5 s plus one second of margin.
    EXPECT_LT(out.took, 6s);
}

}  // namespace
