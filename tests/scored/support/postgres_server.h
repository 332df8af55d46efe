#pragma once
// A private PostgreSQL server for one test program: initdb and pg_ctl in a temporary directory, listening
// only on a Unix socket there. Run as an unprivileged user (the server refuses root): when the tests run
// as root, the server runs as "nobody".
#include <filesystem>
#include <string>

namespace scored::test {

class PostgresServer {
public:
    // The one server of this program, started on first use; throws std::runtime_error when it cannot start.
    static PostgresServer& Shared();

    // A fresh empty database and the --db URI that reaches it.
    std::string NewDatabase();

    ~PostgresServer();

private:
    PostgresServer();
    void StartWatchdog();
    void Stop();
    // Runs a server program as the server's user; its exit status.
    int RunAs(const std::string& command) const;

    std::filesystem::path dir_, bin_;
    std::string user_;
    int databases_ = 0;
    int watchdog_ = -1;
};

}  // namespace scored::test
