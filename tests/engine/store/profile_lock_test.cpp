/*
 * Checks that a profile folder admits one holder at a time, first within one process and then
 * against a forked child that is killed while it holds the lock.
 */
#include "engine/store/profile_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

namespace {

TEST(ProfileLockTest, ASecondCopyIsRefusedWithTheHoldersProcessAndALockLeftByAKilledCopyIsTakenOver) {
    trombel::test::TempDir dir;
    {
        engine::ProfileLock first(dir.path());
        ASSERT_FALSE(first.HeldElsewhere());
        // Both locks belong to one process here, so a lock that a process shares with itself would
        // fail this test; the holder named in the refusal is getpid().
        engine::ProfileLock second(dir.path());
        EXPECT_TRUE(second.HeldElsewhere());
        EXPECT_NE(second.Refusal().find("process " + std::to_string(getpid())), std::string::npos) << second.Refusal();
        EXPECT_NE(second.Refusal().find(dir.path().string()), std::string::npos);
    }
    EXPECT_FALSE(engine::ProfileLock(dir.path()).HeldElsewhere()) << "a copy that ended let go";

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
        engine::ProfileLock held(dir.path());
        char ok = held.HeldElsewhere() ? 'n' : 'y';
        if (write(ready[1], &ok, 1) != 1) _exit(1);
        for (;;) pause();
    }
    char ok = 0;
    // Blocks until the child has tried to take the lock, so the check below cannot run too early.
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    EXPECT_TRUE(engine::ProfileLock(dir.path()).HeldElsewhere());
    kill(child, SIGKILL);
    // Waits for the child to be gone, since the kill alone does not mean its lock is free yet.
    waitpid(child, nullptr, 0);
    engine::ProfileLock after(dir.path());
    EXPECT_FALSE(after.HeldElsewhere()) << "the killed copy's lock is taken over";
    EXPECT_TRUE(std::filesystem::exists(dir.path() / engine::ProfileLock::kFileName));
}

}  // namespace
