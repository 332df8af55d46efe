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

KeyValueStore& KeyValueStore::Default() {
    auto& slot = DefaultSlot();
    if (!slot) slot = std::make_unique<SqliteKeyValueStore>(DataDirectory());
    return *slot;
}

void KeyValueStore::UseDefault(std::unique_ptr<KeyValueStore> store) { DefaultSlot() = std::move(store); }

}  // namespace engine
