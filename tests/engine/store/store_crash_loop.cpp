// Kills a child that keeps saving at random moments, again and again, and checks each time what the
// next start finds: an intact file, the pair saved together still equal, and no value whose commit the
// child had seen succeed lost. Prints the counts; exits 1 when any check failed.
//
//   store_crash_loop KILLS [SEED]
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/log.h"
#include "engine/store/profile_lock.h"
#include "engine/store/sqlite_key_value_store.h"
#include "game/persistence/save_load_data.h"

namespace {

using trombel::SaveLoadData;

constexpr int kMaxDelayUs = 60000;

int Number(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

// Saves n, n+1, ... as a protected pair and a plain count in one batch each, telling the parent every
// n whose commit went through.
[[noreturn]] void Child(const std::filesystem::path& folder, int acks) {
    engine::ProfileLock lock(folder);
    if (lock.HeldElsewhere()) _exit(5);
    engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(folder));
    auto& store = engine::KeyValueStore::Default();
    for (int n = Number(SaveLoadData::LoadData("SaveCoin", true)) + 1;; ++n) {
        {
            auto together = SaveLoadData::SaveTogether();
            SaveLoadData::SaveData("SaveCoin", std::to_string(n), true);
            SaveLoadData::SaveData("SaveKey", std::to_string(n), true);
            store.SetInt("SaveTotalUseGame", n);
            store.Flush();
        }
        auto* sqlite = dynamic_cast<engine::SqliteKeyValueStore*>(&store);
        if (sqlite->HasPending() || !sqlite->Persistent()) continue;
        if (write(acks, &n, sizeof n) != sizeof n) _exit(6);
    }
}

bool IntegrityOk(const std::filesystem::path& file) {
    if (!std::filesystem::exists(file)) return true;
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    sqlite3_stmt* check = nullptr;
    ok = ok && sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
         sqlite3_step(check) == SQLITE_ROW &&
         std::string(reinterpret_cast<const char*>(sqlite3_column_text(check, 0))) == "ok";
    sqlite3_finalize(check);
    sqlite3_close(db);
    return ok;
}

int KeptAside(const std::filesystem::path& folder) {
    int n = 0;
    for (auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().find(".damaged-") != std::string::npos;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: store_crash_loop KILLS [SEED]\n");
        return 2;
    }
    const int kills = std::atoi(argv[1]);
    const unsigned seed = argc > 2 ? static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10))
                                   : static_cast<unsigned>(std::time(nullptr));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delay(0, kMaxDelayUs);

    std::string pattern = (std::filesystem::temp_directory_path() / "trombel-crash-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const std::filesystem::path folder = pattern;
    const auto file = folder / engine::SqliteKeyValueStore::kFileName;
    SaveLoadData::khoaBiMat = "c7a5e";
    // The children's and the checks' store lines would drown the counts.
    engine::log::SetSink([](engine::log::Level level, std::string_view text) {
        if (level == engine::log::Level::error) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });

    int acknowledged = 0, lastAck = 0, torn = 0, lost = 0, broken = 0, refused = 0, unsaved = 0;
    for (int k = 0; k < kills; ++k) {
        int acks[2];
        if (pipe(acks) != 0) return 2;
        pid_t child = fork();
        if (child == 0) {
            close(acks[0]);
            Child(folder, acks[1]);
        }
        close(acks[1]);
        usleep(static_cast<useconds_t>(delay(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 5) ++refused;
        for (int n; read(acks[0], &n, sizeof n) == sizeof n;) {
            lastAck = n;
            ++acknowledged;
        }
        close(acks[0]);

        if (!IntegrityOk(file)) ++broken;
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(folder));
        const int coin = Number(SaveLoadData::LoadData("SaveCoin", true));
        const int key = Number(SaveLoadData::LoadData("SaveKey", true));
        const int count = engine::KeyValueStore::Default().GetInt("SaveTotalUseGame", 0);
        engine::KeyValueStore::UseDefault(nullptr);
        if (coin != key || coin != count) ++torn;
        if (coin < lastAck) ++lost;
        // A commit that went through just before the kill, not yet told: at most one ahead.
        if (coin > lastAck + 1) ++unsaved;
        lastAck = coin;
    }
    const int aside = KeptAside(folder);
    std::filesystem::remove_all(folder);
    std::printf(
        "store crash loop (seed %u): %d kills, %d acknowledged commits, %d lost, %d torn pairs, %d integrity "
        "failures, %d files set aside, %d refused locks, %d unexplained values\n",
        seed, kills, acknowledged, lost, torn, broken, aside, refused, unsaved);
    return lost || torn || broken || aside || refused || unsaved ? 1 : 0;
}
