/*
 * Builds a whole line in memory, from the current UTC time and the caller's text, before handing
 * it to standard error.
 */
#include "scored/log.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

namespace scored {

void Log(std::string_view text) {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t seconds = system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[40];
    size_t n = std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%S", &utc);
    // strftime stops at seconds, so the milliseconds are written over its terminating zero at
    // stamp + n; 1234567 ms since the epoch gives ".567Z ".
    int millis = static_cast<int>(duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000);
    std::snprintf(stamp + n, sizeof stamp - n, ".%03dZ ", millis);
    std::string line = stamp;
    line += text;
    line += '\n';
    // One write per line keeps lines from different threads whole.
    ssize_t ignored = ::write(STDERR_FILENO, line.data(), line.size());
    (void)ignored;
}

}  // namespace scored
