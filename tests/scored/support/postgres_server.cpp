#include "scored/support/postgres_server.h"

#include <libpq-fe.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace scored::test {
namespace fs = std::filesystem;

namespace {
constexpr const char* kServerUser = "nobody";
constexpr int kPort = 5432;  // only names the socket file inside the private directory

fs::path FindServerPrograms() {
    std::error_code ec;
    fs::path best;
    for (const auto& entry : fs::directory_iterator("/usr/lib/postgresql", ec))
        if (fs::exists(entry.path() / "bin" / "initdb") && entry.path() > best) best = entry.path();
    if (!best.empty()) return best / "bin";
    throw std::runtime_error("no PostgreSQL server programs under /usr/lib/postgresql (scripts/bootstrap installs them)");
}

std::string Quote(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}
}  // namespace

PostgresServer& PostgresServer::Shared() {
    static PostgresServer server;
    return server;
}

PostgresServer::PostgresServer() : bin_(FindServerPrograms()) {
    std::string pattern = (fs::path("/tmp") / "trombel-pg-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a directory for PostgreSQL");
    dir_ = pattern;
    if (geteuid() == 0) {
        const passwd* user = getpwnam(kServerUser);
        if (!user) throw std::runtime_error("no user 'nobody' to run PostgreSQL as");
        if (chown(dir_.c_str(), user->pw_uid, user->pw_gid) != 0)
            throw std::runtime_error("cannot hand " + dir_.string() + " to nobody");
        user_ = kServerUser;
    }
    fs::path data = dir_ / "data";
    std::string init = Quote((bin_ / "initdb").string()) + " -D " + Quote(data.string()) +
                       " -U scored --auth=trust --no-instructions -E UTF8 --locale=C >" +
                       Quote((dir_ / "initdb.log").string()) + " 2>&1";
    if (RunAs(init) != 0) throw std::runtime_error("initdb failed; see " + (dir_ / "initdb.log").string());
    std::string options = "-c listen_addresses='' -c unix_socket_directories=" + dir_.string() + " -p " +
                          std::to_string(kPort) + " -c fsync=on -c max_connections=200";
    std::string start = Quote((bin_ / "pg_ctl").string()) + " -D " + Quote(data.string()) + " -o " + Quote(options) +
                        " -l " + Quote((dir_ / "server.log").string()) + " -w -t 60 start >/dev/null 2>&1";
    if (RunAs(start) != 0) throw std::runtime_error("pg_ctl start failed; see " + (dir_ / "server.log").string());
    StartWatchdog();
}

void PostgresServer::StartWatchdog() {
    // A test program that crashes never runs the destructor; this child outlives it just long enough to stop
    // the server and remove its directory, so no server is left behind.
    pid_t parent = getpid();
    pid_t child = fork();
    if (child != 0) {
        watchdog_ = child;
        return;
    }
    sigset_t wanted;
    sigemptyset(&wanted);
    sigaddset(&wanted, SIGUSR1);
    sigprocmask(SIG_BLOCK, &wanted, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGUSR1);
    if (getppid() == parent) {
        int received = 0;
        sigwait(&wanted, &received);
    }
    Stop();
    _exit(0);
}

void PostgresServer::Stop() {
    RunAs(Quote((bin_ / "pg_ctl").string()) + " -D " + Quote((dir_ / "data").string()) +
          " -m immediate -w stop >/dev/null 2>&1");
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

PostgresServer::~PostgresServer() {
    if (watchdog_ > 0) {
        kill(watchdog_, SIGKILL);
        waitpid(watchdog_, nullptr, 0);
    }
    Stop();
}

int PostgresServer::RunAs(const std::string& command) const {
    std::string line = user_.empty() ? command : "runuser -u " + user_ + " -- sh -c " + Quote(command);
    int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PostgresServer::NewDatabase() {
    std::string name = "t" + std::to_string(++databases_);
    std::string admin = "postgresql:///postgres?host=" + dir_.string() + "&port=" + std::to_string(kPort) + "&user=scored";
    PGconn* conn = PQconnectdb(admin.c_str());
    if (PQstatus(conn) != CONNECTION_OK) {
        std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the test PostgreSQL: " + message);
    }
    PGresult* r = PQexec(conn, ("CREATE DATABASE " + name).c_str());
    bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
    std::string message = PQerrorMessage(conn);
    PQclear(r);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("CREATE DATABASE failed: " + message);
    return "postgresql:///" + name + "?host=" + dir_.string() + "&port=" + std::to_string(kPort) + "&user=scored";
}

}  // namespace scored::test
