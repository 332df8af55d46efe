#pragma once
// One copy of the game per profile: an exclusive lock on a file beside the store, held for the life of
// the process. Two copies on one profile would each save their own totals and the last one would win.
// The system lets go of the lock however the holder ends, so a copy that was killed leaves nothing to
// clear: the next start takes the lock over. The file itself only tells a refused copy who holds it.
#include <filesystem>
#include <string>

namespace engine {

class ProfileLock {
public:
    static constexpr const char* kFileName = "store.lock";

    // Takes the lock of the profile in folder (made when missing).
    explicit ProfileLock(const std::filesystem::path& folder);
    ~ProfileLock();
    ProfileLock(const ProfileLock&) = delete;
    ProfileLock& operator=(const ProfileLock&) = delete;

    // True when another running copy holds the profile. A folder where no lock can be made (read-only)
    // is not held elsewhere: the store will not write there either.
    bool HeldElsewhere() const { return heldElsewhere_; }
    // The sentence for the player when the profile is held elsewhere.
    std::string Refusal() const;

private:
    std::filesystem::path folder_;
    int fd_ = -1;
    bool heldElsewhere_ = false;
    std::string holder_;
};

}  // namespace engine
