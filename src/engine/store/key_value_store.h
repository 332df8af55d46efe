#pragma once
// The player's persistent entries: text and integer values by key. Writes are cheap and stay pending
// until Flush, which makes everything written so far durable in one step.
#include <memory>
#include <string>
#include <string_view>

namespace engine {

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
    // Commits every pending write durably; false (with a log line) when the commit failed.
    virtual bool Flush() = 0;

    // The process's store, opened on first use in DataDirectory().
    static KeyValueStore& Default();
    // Replaces the process's store (tests, other profiles); null makes the next Default() reopen it.
    static void UseDefault(std::unique_ptr<KeyValueStore> store);
};

}  // namespace engine
