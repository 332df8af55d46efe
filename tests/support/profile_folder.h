#pragma once
// A fresh installation in a temporary folder: the store and the device identity live there. Restart()
// drops both and loads the profile again, as the next start of the game does.
#include "engine/device/device.h"
#include "engine/store/key_value_store.h"
#include "game/core/modules.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace trombel::test {

class ProfileFolder {
public:
    ProfileFolder() : env_("TROMBEL_DATA_DIR", folder_.path().string()) { Restart(); }
    ~ProfileFolder() { Forget(); }
    ProfileFolder(const ProfileFolder&) = delete;
    ProfileFolder& operator=(const ProfileFolder&) = delete;

    void Restart() {
        Forget();
        Modules::LoadDataSave();
    }

private:
    static void Forget() {
        engine::KeyValueStore::UseDefault(nullptr);
        engine::Device::Use(nullptr);
    }
    TempDir folder_;
    ScopedEnv env_;
};

}  // namespace trombel::test
