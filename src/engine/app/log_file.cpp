/*
 * Chooses the log folder, shifts the older logs at start and writes stamped lines up to a size
 * cap. If the folder or file cannot be opened, file_ stays null and Write does nothing. Write adds
 * up the bytes itself, and capped_ ends the output after one closing line.
 */
#include "engine/app/log_file.h"

#include <pwd.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace engine {
namespace {

std::filesystem::path Numbered(const std::filesystem::path& dir, int n) {
    return dir / (n == 0 ? std::string("trombel.log") : "trombel." + std::to_string(n) + ".log");
}

const char* LevelName(log::Level level) {
    switch (level) {
        case log::Level::info: return "info";
        case log::Level::warning: return "warning";
        case log::Level::error: return "error";
    }
    return "";
}

}  // namespace

std::filesystem::path StateDirectory() {
    // The base directory rules ignore a relative XDG_STATE_HOME.
    if (const char* xdg = std::getenv("XDG_STATE_HOME"); xdg && *xdg && std::filesystem::path(xdg).is_absolute())
        return std::filesystem::path(xdg) / "trombel";
    std::filesystem::path home;
    // An unset or empty HOME falls back to the user's password entry, then to the temporary
    // directory.
    if (const char* h = std::getenv("HOME"); h && *h)
        home = h;
    else if (const passwd* user = getpwuid(getuid()); user && user->pw_dir)
        home = user->pw_dir;
    else
        home = std::filesystem::temp_directory_path();
    return home / ".local" / "state" / "trombel";
}

LogFile::LogFile(const std::filesystem::path& dir, int kept, long maxBytes) : maxBytes_(maxBytes) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) return;
    std::filesystem::remove(Numbered(dir, kept - 1), ec);
    // Runs from old to new so each rename lands on a freed name: with kept at 5, log 4 is removed,
    // then 3 becomes 4, down to 0 becoming 1. The other direction would overwrite logs not yet
    // moved.
    for (int n = kept - 2; n >= 0; --n)
        if (std::filesystem::exists(Numbered(dir, n), ec)) std::filesystem::rename(Numbered(dir, n), Numbered(dir, n + 1), ec);
    path_ = Numbered(dir, 0);
    file_ = std::fopen(path_.c_str(), "w");
}

LogFile::~LogFile() {
    if (file_) std::fclose(file_);
}

void LogFile::Write(log::Level level, std::string_view text) {
    if (!file_ || capped_) return;
    timeval now{};
    gettimeofday(&now, nullptr);
    std::tm local{};
    localtime_r(&now.tv_sec, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    // The 40 leaves room for what surrounds the text: "12:34:56.789 [warning] " and the newline
    // take 24 characters.
    if (written_ + static_cast<long>(text.size()) + 40 > maxBytes_) {
        capped_ = true;
        written_ += std::fprintf(file_, "%s [warning] the log is full; later lines go to standard error only\n", stamp);
    } else {
        // The text is a string_view and need not end in a null, hence the explicit length.
        written_ += std::fprintf(file_, "%s.%03d [%s] %.*s\n", stamp, static_cast<int>(now.tv_usec / 1000),
                                 LevelName(level), static_cast<int>(text.size()), text.data());
    }
    std::fflush(file_);
}

}  // namespace engine
