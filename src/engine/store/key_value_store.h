#pragma once
// The player's persistent entries: text and integer values by key. Writes are cheap and stay pending
// until Flush, which makes everything written so far durable in one step.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Why the values of this run are not reaching the disk; saving when all is well.
enum class StoreCondition {
    saving,
    diskFull,
    readOnly,      // the file or its folder cannot be written (another owner, a read-only medium)
    busy,          // another program holds the file's write lock
    noIdentifier,  // the installation's identifier exists but cannot be read
    unavailable,   // no file can be used at all
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    // A text entry; the fallback when the key is absent or holds an integer.
    virtual std::string GetString(std::string_view key, std::string_view fallback = {}) const = 0;
    // An integer entry; the fallback when the key is absent or holds text.
    virtual int GetInt(std::string_view key, int fallback = 0) const = 0;
    // Setting a key replaces whatever it held, of either kind.
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;

    // Commits every pending write durably; false when it did not reach the disk (the writes stay
    // pending). Inside a Batch the commit waits for the batch's end and this answers true.
    bool Flush();

    // The writes flushed while a Batch lives reach the disk in one commit when the last batch ends, so a
    // crash keeps all of them or none.
    class Batch {
    public:
        explicit Batch(KeyValueStore& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore& store_;
    };

    virtual StoreCondition Condition() const { return StoreCondition::saving; }
    // From now on this run's writes stay in memory and the file is left as it is.
    virtual void StopSaving(StoreCondition /*why*/) {}
    // Tries again to commit writes a busy or failing disk held back; cheap when there is nothing to do.
    virtual void RetryPending() {}

    // The process's store, opened on first use in DataDirectory().
    static KeyValueStore& Default();
    // Replaces the process's store (tests, other profiles); null makes the next Default() reopen it.
    static void UseDefault(std::unique_ptr<KeyValueStore> store);
    // The process's store when it has been opened, else null; the main loop retries through it.
    static KeyValueStore* DefaultIfOpen();

protected:
    virtual bool Commit() = 0;

private:
    int batchDepth_ = 0;
    bool commitWanted_ = false;
};

}  // namespace engine
