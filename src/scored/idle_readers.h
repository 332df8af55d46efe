#pragma once
// Read connections shared by the request threads: a list query leases one, waiting while all are in use,
// and the lease gives it back however the query ends.
#include <condition_variable>
#include <mutex>
#include <vector>

namespace scored {

template <class T>
class IdleReaders {
public:
    class Lease {
    public:
        explicit Lease(IdleReaders& pool) : pool_(pool), reader_(pool.Take()) {}
        ~Lease() { pool_.GiveBack(reader_); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        T get() const { return reader_; }

    private:
        IdleReaders& pool_;
        T reader_;
    };

    void Add(T reader) { GiveBack(reader); }

private:
    T Take() {
        std::unique_lock lock(mutex_);
        returned_.wait(lock, [&] { return !idle_.empty(); });
        T reader = idle_.back();
        idle_.pop_back();
        return reader;
    }
    void GiveBack(T reader) {
        {
            std::lock_guard lock(mutex_);
            idle_.push_back(reader);
        }
        returned_.notify_one();
    }

    std::vector<T> idle_;
    std::mutex mutex_;
    std::condition_variable returned_;
};

}  // namespace scored
