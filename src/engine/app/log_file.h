#pragma once
// The logs of the last few starts, kept beside standard error so a player can attach one to a bug report:
// trombel.log is this start's, trombel.1.log the one before, and so on. Each file stops at a size cap,
// with a last line saying so, so a loop that logs every frame cannot fill the disk.
#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/log.h"

namespace engine {

class LogFile {
public:
    static constexpr int kKept = 5;
    static constexpr long kMaxBytes = 1 << 20;

    // Moves the older logs in dir one place down (dropping the oldest) and starts a new one. Not Ok()
    // when the folder cannot be made or written; the game runs on without a file.
    explicit LogFile(const std::filesystem::path& dir, int kept = kKept, long maxBytes = kMaxBytes);
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    bool Ok() const { return file_ != nullptr; }
    const std::filesystem::path& Path() const { return path_; }
    // One line with the time of day; flushed at once, so a crash keeps what came before it.
    void Write(log::Level level, std::string_view text);

private:
    std::filesystem::path path_;
    std::FILE* file_ = nullptr;
    long written_ = 0;
    long maxBytes_;
    bool capped_ = false;
};

// The folder for the logs: $XDG_STATE_HOME/trombel, else ~/.local/state/trombel.
std::filesystem::path StateDirectory();

}  // namespace engine
