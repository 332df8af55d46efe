/*
 * Turns the service's command line into an Options, whose config main hands to the Service.
 * ParseOptions fills in the computed defaults first, then walks argv once from left to right, so a
 * later repeat of an option replaces the earlier one. The first fault ends the walk with nullopt
 * and a message, and nothing parsed up to then reaches the caller. DefaultDb supplies the store
 * for a line without --db, and HelpText is fixed text that has to be kept in step with the parser
 * by hand.
 */
#include "options.h"

#include <pwd.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <thread>

namespace scored {
namespace {
// Succeeds only if the whole text is one number that fits T. "12x" stops at the x and is refused,
// as are an empty text, a leading space or '+', and a minus sign for an unsigned T. A refused text
// can still have changed `out` ("12x" leaves 12 there), so callers must not use it after false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// Only builds the name; no folder is created or looked at here. With XDG_DATA_HOME unset and
// HOME=/home/u the result is sqlite:/home/u/.local/share/trombel/scored.db.
std::string DefaultDb() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base;
    // A relative XDG_DATA_HOME is passed over like an unset or empty one, since the store would
    // otherwise move with the directory the service is started from.
    if (xdg && *xdg && fs::path(xdg).is_absolute()) {
        base = xdg;
    } else {
        const char* home = std::getenv("HOME");
        if (!home || !*home) {
            // HOME can be missing when a service is started outside a login, so the user database
            // is asked next. A user id without an entry there yields null, and the path then
            // starts at the working directory.
            const passwd* user = getpwuid(getuid());
            home = user && user->pw_dir ? user->pw_dir : ".";
        }
        base = fs::path(home) / ".local" / "share";
    }
    return "sqlite:" + (base / "trombel" / "scored.db").string();
}

// The defaults named here are plain text, not read from the config: a change to the thread cap in
// ParseOptions, for example, needs the same change here. The raw string ends at the first closing
// parenthesis followed directly by a double quote, so the text must not hold that pair.
std::string HelpText() {
    return R"(trombel-scored: the score service of Trombel - Multiplayer Runner.

Usage: trombel-scored [--listen HOST:PORT] [--db sqlite:PATH | --db postgresql://...] [--schedule FILE]
                      [--privacy DIR]

  --listen HOST:PORT   address to serve on (default 127.0.0.1:8642; :8642 for every address,
                       port 0 for any free port, which the log then names)
  --db sqlite:PATH     the embedded store, a SQLite file (default sqlite:$XDG_DATA_HOME/trombel/scored.db)
  --db postgresql://USER@HOST/DATABASE?...
                       a shared PostgreSQL database (libpq URI); several services may share one
  --schedule FILE      the missions and challenges on offer (see below); read again on SIGHUP
  --privacy DIR        the game's language files (assets/lang), whose privacy text GET /privacy?lang=de
                       serves as a page
  --threads N          I/O threads (default: 4, at most the processor count)
  --request-rate N     requests a second allowed per client address (default 200; 0: no limit)
  --post-rate N        score posts a second allowed per client address (default 20; 0: no limit)
  --max-connections N  open connections at most (default 1024)
  --idle-timeout S     seconds a kept-alive connection may wait for its next request (default 30)
  --request-timeout S  seconds from a request's first byte to its last (default 10)
  --help, --version

Paths (HTTP/1.1, keep-alive): POST /PostScoreQX.php, /GetScoreQX.php, /GetScoreCountryQX.php,
/GetDataMultiplayerQX.php, /GetMissions.php, /GetChallenge.php with form bodies; GET /healthz,
GET /metrics, GET /privacy.

The schedule file is JSON: two lists of records, each starting on a date (UTC); the offer of a day is the
record with the latest start on or before it.

  {"missions":   [{"id": "m1", "start": "2026-12-24", "item": 0, "count": 10,
                   "rewardKind": 0, "rewardAmount": 500}],
   "challenges": [{"id": "c1", "start": "2026-12-24", "word": "RUN",
                   "rewardKind": 1, "rewardMin": 2, "rewardMax": 6}]}

  item: the kind of pickup to collect (an index of the game's mission list); count: how many in one run;
  rewardKind: 0 coins, 1 keys, 2 hoverboards, 3 head starts, 4 score boosters; a challenge pays from
  rewardMin up to rewardMax - 1. Ids and words hold no spaces, ';' or ','; no two records of a list start
  on the same day. A file with any fault is refused whole: at start the service does not start, on SIGHUP
  the schedule in force stays, and the log says why.

Signals: SIGTERM or SIGINT finishes the requests in flight, commits and exits 0; SIGHUP reloads the schedule.
Logs: one line per event on standard error.
)";
}

// --help and --version only set a flag and the walk goes on, so a fault later on the line still
// wins over them: "--help --bogus" is an error. `error` is written only on the way to nullopt.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    o.config.db = DefaultDb();
    // hardware_concurrency may return 0 when the count is unknown, which the clamp lifts to 1. Two
    // processors give 2 threads, sixteen give 4. An explicit --threads is not held to this cap.
    o.config.threads = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // A view into argv, whose strings outlive the parse; the config fields are assigned from
        // it.
        std::string_view v;
        // Moves the loop's own index on, so the value is not read again as an option. Whatever
        // comes next is taken, even if it starts with dashes: "--db --help" names a store called
        // "--help".
        auto value = [&] {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Parses straight into `out`, before the range check, so a refused value may already stand
        // in `o`. That does no harm as long as each caller returns nullopt on false. A missing
        // value keeps the message set by value().
        auto number = [&](auto& out, auto min, const char* what) {
            if (!value()) return false;
            if (!ParseNumber(v, out) || out < min) {
                error = std::string(a) + " takes " + what;
                return false;
            }
            return true;
        };
        double seconds = 0;
        size_t count = 0;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--listen") {
            if (!value()) return std::nullopt;
            o.config.listen = v;
        } else if (a == "--db") {
            if (!value()) return std::nullopt;
            o.config.db = v;
        } else if (a == "--schedule") {
            if (!value()) return std::nullopt;
            o.config.schedule = std::string(v);
        } else if (a == "--privacy") {
            if (!value()) return std::nullopt;
            o.config.privacy = std::string(v);
        } else if (a == "--threads") {
            if (!number(o.config.threads, 1, "a whole number from 1")) return std::nullopt;
        } else if (a == "--request-rate") {
            if (!number(o.config.requestsPerSecond, 0.0, "a number, 0 or more")) return std::nullopt;
        } else if (a == "--post-rate") {
            if (!number(o.config.postsPerSecond, 0.0, "a number, 0 or more")) return std::nullopt;
        } else if (a == "--max-connections") {
            // The lower bound is a size_t to match `count`, which keeps the comparison unsigned on
            // both sides. "-1" never gets that far, because from_chars reads no minus sign for an
            // unsigned type.
            if (!number(count, size_t{1}, "a whole number from 1")) return std::nullopt;
            o.config.limits.maxConnections = count;
        } else if (a == "--idle-timeout" || a == "--request-timeout") {
            // The bound is one millisecond, the smallest step the limits are given in: 0.0005 is
            // refused instead of being cut to 0.
            if (!number(seconds, 0.001, "a number of seconds above 0")) return std::nullopt;
            // The cast drops any fraction of a millisecond: 1.5 seconds becomes 1500 ms, and
            // 0.0019 becomes 1 ms.
            auto ms = std::chrono::milliseconds(static_cast<int64_t>(seconds * 1000));
            (a == "--idle-timeout" ? o.config.limits.idle : o.config.limits.request) = ms;
        } else {
            error = "unknown option " + std::string(a) + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace scored
