/*
 * Gives the process an X display: one already named in DISPLAY is used as it is, otherwise a child
 * Xvfb is started and the number it reports is put in DISPLAY for later code to find. The report
 * comes through a pipe, and the child's process id is kept so that the destructor can end it and
 * wait for it.
 */
#include "support/virtual_screen.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace trombel::test {

bool VirtualScreen::Ensure(std::string& error) {
    const char* display = std::getenv("DISPLAY");
    if (display && *display) return true;
    static VirtualScreen screen;
    static bool started = screen.Start(error);
    static std::string startError = error;
    error = startError;
    return started;
}

bool VirtualScreen::Start(std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "pipe failed";
        return false;
    }
    pid_t pid = fork();
    if (pid < 0) {
        error = "fork failed";
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        std::string fd = std::to_string(fds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // With the parent's write end closed, a child that exits without writing makes read return 0,
    // and the loop stops with an empty number.
    close(fds[1]);
    pid_ = pid;
    // Xvfb writes the display number it took once it accepts connections.
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    while (poll(&p, 1, 10000) > 0) {
        char c;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start (is the xvfb package installed?)";
        return false;
    }
    setenv("DISPLAY", (":" + number).c_str(), 1);
    return true;
}

VirtualScreen::~VirtualScreen() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}

}  // namespace trombel::test
