#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/app/application.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

// A stand-in xdg-open that hands the address on only once the test says go, giving up after ten seconds:
// an opener that waited for it would come back after the ten seconds, with nothing opened.
TEST(Application, OpeningAnAddressReturnsBeforeTheDesktopHasTakenIt) {
    trombel::test::TempDir dir;
    const std::string d = dir.path().string();
    auto script =
        dir.Write("xdg-open",
                  "#!/bin/sh\ni=0\n"
                  "while [ ! -e " +
                      d +
                      "/go ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done\n"
                      "[ -e " +
                      d + "/go ] && echo \"$1\" > " + d + "/opened.tmp && mv " + d + "/opened.tmp " + d + "/opened\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    trombel::test::ScopedEnv path("PATH", d + ":" + std::getenv("PATH"));
    engine::Application::SetUrlOpener(nullptr);

    engine::Application::OpenUrl("https://example.org/privacy");
    dir.Write("go", "");
    for (int i = 0; i < 400 && !std::filesystem::exists(dir.path() / "opened"); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::ifstream opened(dir.path() / "opened");
    std::string url;
    std::getline(opened, url);
    EXPECT_EQ(url, "https://example.org/privacy");
}

}  // namespace
