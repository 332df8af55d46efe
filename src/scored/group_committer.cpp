/*
 * Submit puts posts in a queue under mutex_, and one writer thread takes them out in batches. The
 * commit and the answers run without the lock, so callers can go on queueing while the store
 * works. The posts of a batch share one result.
 */
#include "scored/group_committer.h"

#include <chrono>

#include "scored/log.h"

namespace scored {
namespace {
// A bound on one transaction, so one huge burst cannot hold every answer back for long.
constexpr size_t kMaxBatch = 2048;
}  // namespace

// The thread is the last member, so all that Run uses exists before it starts.
GroupCommitter::GroupCommitter(Store& store) : store_(store), thread_([this] { Run(); }) {}

GroupCommitter::~GroupCommitter() { Stop(); }

// Needs mutex_ held. Times strictly rise in queue order even if the clock stands still or steps
// back: after 1000, a clock at 990 gives 1001.
int64_t GroupCommitter::NextPostedAt() {
    using namespace std::chrono;
    int64_t now = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    lastPostedAt_ = std::max(now, lastPostedAt_ + 1);
    return lastPostedAt_;
}

void GroupCommitter::Submit(ScorePost post, Done done) {
    {
        std::lock_guard lock(mutex_);
        if (!stopping_) {
            post.postedAt = NextPostedAt();
            queue_.push_back({std::move(post), std::move(done)});
            wake_.notify_one();
            return;
        }
    }
    // Runs on the caller's thread with the lock released, so the callback may itself call Submit.
    done(false);
}

void GroupCommitter::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void GroupCommitter::Run() {
    std::vector<Pending> batch;
    std::vector<ScorePost> posts;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
            // Leaves only when the queue is empty, so a stop still commits and answers what was
            // queued before it.
            if (queue_.empty()) return;
            if (queue_.size() <= kMaxBatch) {
                // batch is empty here, as each round ends by clearing it; the swap thus leaves an
                // empty queue.
                batch.swap(queue_);
            } else {
                // A queue of 5000 goes in rounds of 2048, 2048 and 904, oldest first, if nothing
                // is added meanwhile.
                batch.assign(std::make_move_iterator(queue_.begin()),
                             std::make_move_iterator(queue_.begin() + kMaxBatch));
                queue_.erase(queue_.begin(), queue_.begin() + kMaxBatch);
            }
        }
        posts.clear();
        for (Pending& p : batch) posts.push_back(p.post);
        bool stored = true;
        try {
            store_.CommitPosts(posts);
            generation_.fetch_add(1, std::memory_order_release);
        } catch (const StoreError& e) {
            stored = false;
            Log(std::string("store error: ") + e.what() + " (" + std::to_string(posts.size()) + " posts refused)");
        }
        for (Pending& p : batch) p.done(stored);
        batch.clear();
    }
}

}  // namespace scored
