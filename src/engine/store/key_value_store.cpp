/*
 * Merges the flushes made inside nested batches into one commit, and owns the process-wide store,
 * which is created when first asked for.
 */
#include "engine/store/key_value_store.h"

#include "engine/store/data_directory.h"
#include "engine/store/sqlite_key_value_store.h"

namespace engine {
namespace {
std::unique_ptr<KeyValueStore>& DefaultSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
}  // namespace

bool KeyValueStore::Flush() {
    if (batchDepth_ > 0) {
        commitWanted_ = true;
        return true;
    }
    return Commit();
}

KeyValueStore::Batch::Batch(KeyValueStore& store) : store_(store) { ++store_.batchDepth_; }

KeyValueStore::Batch::~Batch() {
    // With two nested batches the inner end lowers the depth to 1 and returns; the outer one
    // reaches 0 and commits, but only if a Flush was asked for meanwhile. The commit's result is
    // not reported from here.
    if (--store_.batchDepth_ > 0 || !store_.commitWanted_) return;
    store_.commitWanted_ = false;
    store_.Commit();
}

KeyValueStore& KeyValueStore::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<SqliteKeyValueStore>(DataDirectory());
    return *slot;
}

void KeyValueStore::UseDefault(std::unique_ptr<KeyValueStore> store) { DefaultSlot() = std::move(store); }

KeyValueStore* KeyValueStore::DefaultIfOpen() { return DefaultSlot().get(); }

}  // namespace engine
