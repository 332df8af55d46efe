#pragma once
// Runs a piece of a test as a user who owns none of the test's files, in a child process: the files
// the test made are then really someone else's, as after a run of the game under sudo. Under root the
// child drops to "nobody"; otherwise it stays this user, and the test's chmod alone takes the rights
// away (the owner is refused as anyone else would be). The folders the child must reach are opened to
// all by the caller.
#include <functional>
#include <optional>
#include <string>

namespace trombel::test {

// What work returned, or nothing when the child failed.
std::optional<std::string> AsOtherUser(const std::function<std::string()>& work);

}  // namespace trombel::test
