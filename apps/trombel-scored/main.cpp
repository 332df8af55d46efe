// trombel-scored: the score service the game's online screens talk to.
#include <sys/resource.h>

#include <cstdio>
#include <exception>

#include "options.h"
#include "scored/log.h"
#include "scored/service.h"
#include "signals.h"

namespace {
// Every connection is a descriptor; the default soft limit (often 1024) would fall below the connection limit.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}
}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = scored::ParseOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "trombel-scored: %s\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(scored::HelpText().c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("trombel-scored %s\n", TROMBEL_VERSION);
        return 0;
    }
    RaiseDescriptorLimit();
    try {
        scored::Service service(options->config);
        scored::Signals signals(service);
        service.Run();
    } catch (const std::exception& e) {
        scored::Log(std::string("cannot start: ") + e.what());
        return 1;
    }
    return 0;
}
