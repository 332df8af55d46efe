/*
 * Checks which folder the engine chooses for its data from three environment variables, and that
 * the default store creates its file there even when the parent folders do not exist yet.
 */
#include "engine/store/data_directory.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/store/key_value_store.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace {

using trombel::test::ScopedEnv;

TEST(DataDirectoryTest, OverrideThenXdgThenHome) {
    struct Case {
        std::optional<std::string> trombel, xdg, home;
        std::string expected;
    };
    // An empty override counts as unset, and a relative XDG path is passed over in favour of HOME.
    const Case cases[] = {
        {"/tmp/profile-2", "/xdg", "/home/p", "/tmp/profile-2"},
        {std::nullopt, "/xdg", "/home/p", "/xdg/trombel"},
        {"", "/xdg", "/home/p", "/xdg/trombel"},
        {std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/trombel"},
        {std::nullopt, "relative/xdg", "/home/p", "/home/p/.local/share/trombel"},
    };
    for (const auto& c : cases) {
        ScopedEnv a("TROMBEL_DATA_DIR", c.trombel), b("XDG_DATA_HOME", c.xdg), h("HOME", c.home);
        EXPECT_EQ(engine::DataDirectory(), c.expected);
    }
}

TEST(DataDirectoryTest, DefaultStoreOpensInTheDataDirectory) {
    trombel::test::TempDir dir;
    ScopedEnv env("TROMBEL_DATA_DIR", (dir.path() / "nested" / "profile").string());
    // Drops any default store set earlier, so the next Default() opens under the folder named
    // above.
    engine::KeyValueStore::UseDefault(nullptr);
    engine::KeyValueStore::Default().SetString("k", "v");
    EXPECT_TRUE(engine::KeyValueStore::Default().Flush());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "nested" / "profile" / "store.db"));
    // Lets go of the store before env and dir are destroyed.
    engine::KeyValueStore::UseDefault(nullptr);
}

}  // namespace
