/*
 * Forks a child that runs the work and sends its string back through a pipe; the exit status tells
 * the parent whether that string is complete.
 */
#include "support/other_user.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace trombel::test {
namespace {
constexpr uid_t kNobody = 65534;
}

std::optional<std::string> AsOtherUser(const std::function<std::string()>& work) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(out[0]);
        // Groups go before the user: after setuid the child may no longer change them.
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
        std::string answer = work();
        size_t done = 0;
        while (done < answer.size()) {
            ssize_t n = write(out[1], answer.data() + done, answer.size() - done);
            if (n <= 0) _exit(4);
            done += static_cast<size_t>(n);
        }
        // Skips the exit handlers and static destructors inherited from the test program.
        _exit(0);
    }
    close(out[1]);
    std::string answer;
    char buffer[4096];
    // Read before waitpid: a child with more than the pipe holds blocks until someone reads.
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

}  // namespace trombel::test
