/*
 * Runs the whole game against a scripted HTTP service and records what the game sends. SetUp
 * installs the store and device, registers the routes, starts the server and points the game at it
 * through an environment variable; the test then sets its replies and calls StartGame itself. From
 * there RunUntil alternates game frames with short pauses until a condition holds. Handlers run
 * apart from the test's thread, so the replies and recorded requests they share are reached under
 * one mutex.
 */
#pragma once
// The real game against a score service on loopback written for the test: the profile and the device
// identifier in a temporary folder, the service's replies set by the test, every request it got kept.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/image.h"
#include "engine/device/desktop_device.h"
#include "engine/image/png_codec.h"
#include "engine/store/key_value_store.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/core/modules.h"
#include "support/game_harness.h"
#include "support/loopback_server.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace trombel::test {

// A 300 x 200 picture, red but for its lower-left 128 x 128 square, which is green.
inline std::string TestPicturePng() {
    engine::Image image(300, 200, engine::Color{1, 0, 0, 1});
    // Rows count from the top, so the green square covers y 72 to 199 and x 0 to 127.
    for (int y = 200 - 128; y < 200; ++y)
        for (int x = 0; x < 128; ++x) image.Set(x, y, engine::Color{0, 1, 0, 1});
    TempDir dir;
    engine::WritePng(image, dir.path() / "p.png");
    std::ifstream in(dir.path() / "p.png", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class OnlineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        engine::Device::Use(std::make_unique<engine::DesktopDevice>(profile.path()));
        Modules::gameGuide = "NO";
        Modules::totalScore = 100;
        Modules::winNow = Modules::loseNow = Modules::failNow = 0;
        auto& r = server.routes();
        auto reply = [this](const std::string& path) {
            return [this, path](const httplib::Request& req, httplib::Response& res) {
                int delay = 0;
                {
                    // Held in its own block so that it is released before the delay; otherwise one
                    // slow reply would block the other handlers and the test's calls to Got and
                    // SetReply.
                    std::lock_guard lock(mutex);
                    requests.push_back({path, req.body});
                    delay = delays[path];
                }
                server.Sleep(std::chrono::milliseconds(delay));
                // The body is looked up after the delay, so a SetReply made in the meantime still
                // decides the answer.
                std::lock_guard lock(mutex);
                res.set_content(replies[path], "text/plain");
            };
        };
        for (const char* path : {"PostScoreQX.php", "GetScoreCountryQX.php", "GetDataMultiplayerQX.php",
                                 "GetScoreQX.php", "GetMissions.php", "GetChallenge.php"})
            r.Post(std::string("/") + path, reply(path));
        r.Get("/avatar.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(TestPicturePng(), "image/png");
        });
        // By default a post is accepted while the lists answer null, which ScoreService::ParseList
        // takes as no list at all.
        replies["PostScoreQX.php"] = "Done";
        replies["GetScoreCountryQX.php"] = "null";
        replies["GetDataMultiplayerQX.php"] = "null";
        replies["GetScoreQX.php"] = "null";
        replies["GetMissions.php"] = "null";
        replies["GetChallenge.php"] = "null";
        server.Start();
        // Needs the started server, whose address it carries, and has to be set before StartGame.
        host = std::make_unique<ScopedEnv>("TROMBEL_SCORE_SERVICE_HOST", server.Url(""));
    }
    void TearDown() override {
        // The game goes first, while the server, store and device it uses are still there.
        game.reset();
        server.Stop();
        Modules::gameGuide = "YES";
        Modules::totalScore = 100;
        Modules::fbNameEnemy.clear();
        Modules::fbAvatarEnemy.clear();
        Modules::fbHighScore.clear();
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    // Kept out of SetUp so that a test can set replies, delays and Modules fields that the first
    // frames will use.
    void StartGame() { game = std::make_unique<GameHarness>(); }
    void SetReply(const std::string& path, const std::string& body) {
        std::lock_guard lock(mutex);
        replies[path] = body;
    }
    // Bodies the service got on one path, in order.
    std::vector<std::string> Got(const std::string& path) {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        for (auto& [p, body] : requests)
            if (p == path) out.push_back(body);
        return out;
    }
    // Frames, paced a little in real time so the loopback replies can arrive, until pred holds; the
    // longest frame is kept.
    template <class P>
    bool RunUntil(P pred, std::chrono::milliseconds limit = std::chrono::milliseconds(5000)) {
        // The limit is real time, not game time, and is checked between frames, so a long frame
        // can overrun it. On a timeout the result is false and the caller has to assert on it.
        const auto start = std::chrono::steady_clock::now();
        while (!pred()) {
            if (std::chrono::steady_clock::now() - start > limit) return false;
            const auto frame = std::chrono::steady_clock::now();
            game->Frames(1);
            // Only the frame itself is measured; the pause and the predicate are left out.
            longestFrame = std::max<std::chrono::duration<double>>(longestFrame, std::chrono::steady_clock::now() - frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The predicate never holds, so this runs for the full time and the false result is expected.
    void RunFor(std::chrono::milliseconds d) { RunUntil([] { return false; }, d); }

    TempDir profile;
    LoopbackServer server;
    std::unique_ptr<ScopedEnv> host;
    std::unique_ptr<GameHarness> game;
    std::mutex mutex;
    std::map<std::string, std::string> replies;
    // A path without an entry gets 0. There is no locked setter, so fill this before StartGame,
    // while no request is under way.
    std::map<std::string, int> delays;  // milliseconds before the reply
    std::vector<std::pair<std::string, std::string>> requests;
    std::chrono::duration<double> longestFrame{};
};

}  // namespace trombel::test
