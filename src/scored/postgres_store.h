#pragma once
// The shared store for groups: PostgreSQL through libpq. Several service processes may use one database;
// migrations are applied at start under an advisory lock, and every statement is prepared with parameters.
#include <libpq-fe.h>

#include <vector>

#include "scored/idle_readers.h"
#include "scored/store.h"

namespace scored {

class PostgresStore : public Store {
public:
    PostgresStore(std::string uri, int readers);
    ~PostgresStore() override;

    void CommitPosts(std::span<const ScorePost> posts) override;
    std::vector<protocol::ListLine> List(Board board, std::string_view country, int limit) override;
    std::string Describe() const override;

private:
    PGconn* Connect(bool writer);
    void Migrate(PGconn* conn);
    // Reconnects a broken connection (and prepares its statements again); false when the server is still gone.
    bool Heal(PGconn* conn, bool writer);

    std::string uri_;
    PGconn* writer_ = nullptr;
    std::vector<PGconn*> readers_;
    IdleReaders<PGconn*> idle_;
};

}  // namespace scored
