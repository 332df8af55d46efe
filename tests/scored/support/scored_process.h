#pragma once
// A real trombel-scored started as a child process on an ephemeral loopback port, its log collected.
#include <sys/types.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace scored::test {

class ScoredProcess {
public:
    // Starts the program with these options plus "--listen 127.0.0.1:0"; waits until it listens.
    // Throws std::runtime_error when it exits or does not listen within a few seconds.
    explicit ScoredProcess(std::vector<std::string> options);
    ~ScoredProcess();

    unsigned short port() const { return port_; }
    void Signal(int signal);
    // Waits for the exit; the status as from waitpid's WEXITSTATUS, or 128 + signal.
    int WaitForExit(std::chrono::milliseconds limit = std::chrono::seconds(20));
    // True once a log line holds `text` (waiting up to `limit`).
    bool WaitForLog(const std::string& text, std::chrono::milliseconds limit = std::chrono::seconds(5));
    std::string Log() const;

private:
    void ReadLog(int fd);

    pid_t pid_ = -1;
    unsigned short port_ = 0;
    bool exited_ = false;
    int status_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::string log_;
    bool logClosed_ = false;
    std::thread reader_;
};

}  // namespace scored::test
