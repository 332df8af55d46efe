/*
 * Works out the player's data folder from the environment, falling back step by step to the user's
 * home, and moves damaged files out of the way under a name not yet taken.
 */
#include "engine/store/data_directory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {
// A variable set to nothing counts as unset, so it cannot yield an empty path.
const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

std::filesystem::path HomeDirectory() {
    if (const char* home = NonEmptyEnv("HOME")) return home;
    // Without HOME the user database is asked, and the working directory is the last resort.
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir) return user->pw_dir;
    return std::filesystem::current_path();
}
}  // namespace

std::filesystem::path DataDirectory() {
    if (const char* dir = NonEmptyEnv("TROMBEL_DATA_DIR")) return dir;
    // The base directory rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = NonEmptyEnv("XDG_DATA_HOME"); xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "trombel";
    return HomeDirectory() / ".local" / "share" / "trombel";
}

}  // namespace engine

namespace engine {

std::filesystem::path KeepAside(const std::filesystem::path& file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    std::string base = file.string() + ".damaged-" + stamp;
    std::error_code ec;
    for (int n = 1; n < 1000; ++n) {
        std::filesystem::path target = n == 1 ? base : base + "-" + std::to_string(n);
        // A POSIX rename silently replaces an existing target, so taken names are skipped first.
        // Two files kept within one second end in the same stamp, and the second gets "-2"; after
        // 999 taken names the result is empty.
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(file, target, ec);
        return ec ? std::filesystem::path() : target;
    }
    return {};
}

}  // namespace engine
