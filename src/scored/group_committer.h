#pragma once
// The one writer: posts wait in a queue; the writer takes all that wait at that moment, commits them in one
// transaction and then answers each. Many posts share one durable commit, and none is answered before it.
#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "scored/score_post.h"
#include "scored/store.h"

namespace scored {

class GroupCommitter {
public:
    // Called on the writer thread with true once durable, false when the commit failed.
    using Done = std::function<void(bool stored)>;

    explicit GroupCommitter(Store& store);
    ~GroupCommitter();

    // Queues a post. After Stop() the post is refused at once.
    void Submit(ScorePost post, Done done);
    // Commits what is queued, answers it and ends the writer thread.
    void Stop();
    // Counts the commits that changed the store; it moves before their posts are answered.
    uint64_t Generation() const { return generation_.load(std::memory_order_acquire); }

private:
    struct Pending {
        ScorePost post;
        Done done;
    };

    void Run();
    int64_t NextPostedAt();

    Store& store_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Pending> queue_;
    bool stopping_ = false;
    int64_t lastPostedAt_ = 0;
    std::atomic<uint64_t> generation_{0};
    std::thread thread_;
};

}  // namespace scored
