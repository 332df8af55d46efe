/*
 * Picks the store from the URI's prefix; a PostgreSQL URI is passed on whole, while "sqlite:" is
 * cut off.
 */
#include "scored/store.h"

#include "scored/postgres_store.h"
#include "scored/sqlite_store.h"

namespace scored {

std::unique_ptr<Store> OpenStore(const std::string& uri, int readers) {
    if (uri.starts_with("sqlite:")) {
        // The prefix is 7 characters: "sqlite:data/s.db" leaves "data/s.db".
        std::string path = uri.substr(7);
        if (path.empty()) throw StoreError("sqlite: needs a file path, as in sqlite:/var/lib/trombel/scored.db");
        return std::make_unique<SqliteStore>(path, readers);
    }
    if (uri.starts_with("postgresql://") || uri.starts_with("postgres://"))
        return std::make_unique<PostgresStore>(uri, readers);
    throw StoreError("--db takes sqlite:PATH or a postgresql:// URI, not " + uri);
}

}  // namespace scored
