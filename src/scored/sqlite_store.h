#pragma once
// The embedded store: one SQLite file in WAL mode. A post is durable once its commit returns
// (synchronous FULL); readers each have a connection of their own, so lists never wait for a commit.
#include <sqlite3.h>

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "scored/idle_readers.h"
#include "scored/store.h"

namespace scored {

class SqliteStore : public Store {
public:
    SqliteStore(const std::filesystem::path& path, int readers);
    ~SqliteStore() override;

    void CommitPosts(std::span<const ScorePost> posts) override;
    std::vector<protocol::ListLine> List(Board board, std::string_view country, int limit) override;
    std::string Describe() const override;

private:
    struct Reader {
        sqlite3* db = nullptr;
        sqlite3_stmt* lists[3] = {};
    };

    sqlite3* Open(bool writer);
    void Migrate();
    // Copies the log into the database in the background, so commits never wait for a checkpoint.
    void Checkpoint();

    std::filesystem::path path_;
    sqlite3* writer_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::vector<Reader> readers_;
    IdleReaders<Reader*> idle_;
    std::mutex mutex_;
    sqlite3* checkpointer_ = nullptr;
    bool stopping_ = false;
    std::condition_variable stop_;
    std::thread checkpointThread_;
};

}  // namespace scored
