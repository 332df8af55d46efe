#pragma once
// Where scores live. One writer commits batches of posts; lists may be read from any thread at once.
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/list_line.h"
#include "scored/score_post.h"

namespace scored {

// A failure of the storage itself (disk, connection, constraint), never of the request.
class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Store {
public:
    virtual ~Store() = default;
    // Stores every post in one transaction and returns once it is durable; throws StoreError, storing none.
    // Called from one thread at a time. Each post keeps the best score per idUser and adds the tallies.
    virtual void CommitPosts(std::span<const ScorePost> posts) = 0;
    // The best `limit` rows of a board, best first; `country` only filters the country board.
    virtual std::vector<protocol::ListLine> List(Board board, std::string_view country, int limit) = 0;
    // A short name for the logs ("sqlite:/path", "postgresql").
    virtual std::string Describe() const = 0;
};

// Opens the store a --db value names: "sqlite:PATH" or a "postgresql://" / "postgres://" URI. Applies the
// schema migrations first. Throws StoreError.
std::unique_ptr<Store> OpenStore(const std::string& uri, int readers);

}  // namespace scored
