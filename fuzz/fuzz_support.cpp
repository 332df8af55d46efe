#include "fuzz_support.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/audio/audio_device.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"

namespace trombel::fuzz {

void SetUp() {
    static const bool done = [] {
        engine::log::SetSink([](engine::log::Level, std::string_view) {});
        engine::Assets::AddRoot(TROMBEL_BUILD_ASSETS);
        engine::Assets::AddRoot(TROMBEL_SOURCE_ASSETS);
        engine::AudioDevice::Choose(true);
        // A profile of the run's own, in memory where the machine has it: targets that play save values.
        std::filesystem::path base =
            std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto profile = base / ("trombel-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(profile);
        setenv("TROMBEL_DATA_DIR", profile.c_str(), 1);
        return true;
    }();
    (void)done;
}

}  // namespace trombel::fuzz
