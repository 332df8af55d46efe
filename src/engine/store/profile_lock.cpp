/*
 * Claims a profile by locking a file in its folder without waiting, and keeps the descriptor open
 * for as long as the claim lasts. A refused attempt reads the holder's process number from the
 * file for the message in Refusal.
 */
#include "engine/store/profile_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/log.h"

namespace engine {

ProfileLock::ProfileLock(const std::filesystem::path& folder) : folder_(folder) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / kFileName;
    // Opened without truncating, because the file may hold the number of the process that has the
    // lock.
    fd_ = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        log::Warning(Cat("profile: cannot make ", file.string(), " (", std::strerror(errno), "); not locked"));
        return;
    }
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        std::string pid = std::to_string(getpid()) + "\n";
        // Rewritten only once the lock is ours; cutting to zero first removes leftover digits of a
        // longer number.
        if (ftruncate(fd_, 0) != 0 || pwrite(fd_, pid.data(), pid.size(), 0) < 0)
            log::Warning(Cat("profile: cannot note this process in ", file.string()));
        return;
    }
    // errno is read before another call can change it.
    heldElsewhere_ = errno == EWOULDBLOCK;
    if (heldElsewhere_) {
        char text[32] = {};
        ssize_t n = pread(fd_, text, sizeof text - 1, 0);
        holder_ = std::string(text, n > 0 ? static_cast<size_t>(n) : 0);
        // "4242\n" becomes "4242"; if nothing could be read, holder_ stays empty and Refusal
        // leaves the process out.
        holder_ = holder_.substr(0, holder_.find('\n'));
    } else {
        log::Warning(Cat("profile: cannot lock ", file.string(), " (", std::strerror(errno), "); not locked"));
    }
    // This closes only our own open file, so the other holder's lock stays.
    close(fd_);
    fd_ = -1;
}

ProfileLock::~ProfileLock() {
    if (fd_ >= 0) close(fd_);
}

std::string ProfileLock::Refusal() const {
    return Cat("another copy of the game", holder_.empty() ? std::string() : " (process " + holder_ + ")",
               " is using the profile in ", folder_.string(),
               "; close it first, or give this copy a profile of its own with TROMBEL_DATA_DIR");
}

}  // namespace engine
