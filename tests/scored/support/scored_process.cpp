/*
 * Forks and execs the service binary with its stderr on a pipe, while a reader thread gathers the
 * pipe into log_ until end of file. The constructor returns once the log names the port, or reaps
 * the child and throws. mutex_ guards log_ and logClosed_, and changed_ wakes those waiting on
 * them; exited_ and status_ stay outside the lock because the reader never touches them.
 */
#include "scored/support/scored_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <regex>
#include <stdexcept>

namespace scored::test {

ScoredProcess::ScoredProcess(std::vector<std::string> options) {
    options.insert(options.begin(), {TROMBEL_SCORED_BINARY, "--listen", "127.0.0.1:0"});
    // These pointers go into the strings of options, so the list must be complete before this
    // point.
    std::vector<char*> argv;
    for (auto& o : options) argv.push_back(o.data());
    argv.push_back(nullptr);
    int pipeFds[2];
    // Both ends close at execv; the copy that dup2 puts on stderr does not carry the flag and
    // stays open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_ = fork();
    if (pid_ == 0) {
        // A test program that dies must not leave services behind.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(pipeFds[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // While the parent held a write end, the reader would not see end of file after the child's
    // exit.
    close(pipeFds[1]);
    if (pid_ < 0) {
        close(pipeFds[0]);
        throw std::runtime_error("cannot start " + options[0]);
    }
    reader_ = std::thread([this, fd = pipeFds[0]] { ReadLog(fd); });
    std::unique_lock lock(mutex_);
    static const std::regex kListening("listening on [^ ]*:([0-9]+) ");
    bool up = changed_.wait_for(lock, std::chrono::seconds(15), [&] {
        std::smatch m;
        if (std::regex_search(log_, m, kListening)) port_ = static_cast<unsigned short>(std::stoi(m[1]));
        return port_ != 0 || logClosed_;
    });
    if (port_ == 0) {
        // The destructor does not run when a constructor throws, so child and thread are ended
        // here. The lock goes first, since the reader needs it to finish.
        std::string log = log_;
        lock.unlock();
        if (!up) Signal(SIGKILL);
        WaitForExit();
        reader_.join();
        throw std::runtime_error("trombel-scored did not start: " + log);
    }
}

ScoredProcess::~ScoredProcess() {
    if (!exited_) {
        Signal(SIGKILL);
        WaitForExit();
    }
    if (reader_.joinable()) reader_.join();
}

void ScoredProcess::ReadLog(int fd) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        std::lock_guard lock(mutex_);
        log_.append(buffer, n);
        changed_.notify_all();
    }
    close(fd);
    std::lock_guard lock(mutex_);
    logClosed_ = true;
    changed_.notify_all();
}

void ScoredProcess::Signal(int signal) {
    // Once reaped, the pid may belong to another process, so nothing is sent after exited_ is set.
    if (!exited_) kill(pid_, signal);
}

int ScoredProcess::WaitForExit(std::chrono::milliseconds limit) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (!exited_) {
        int status = 0;
        pid_t done = waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            exited_ = true;
            // A child ended by SIGKILL gives 128 + 9 = 137.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        if (std::chrono::steady_clock::now() > until) {
            kill(pid_, SIGKILL);
            limit = std::chrono::seconds(5);
            until = std::chrono::steady_clock::now() + limit;
            status_ = -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status_;
}

bool ScoredProcess::WaitForLog(const std::string& text, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [&] { return log_.find(text) != std::string::npos; });
}

std::string ScoredProcess::Log() const {
    std::lock_guard lock(mutex_);
    return log_;
}

}  // namespace scored::test
