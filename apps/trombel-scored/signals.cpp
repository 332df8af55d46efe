/*
 * Waits for signals on the service's own io context and waits again only after SIGHUP, so the
 * first SIGTERM or SIGINT is the last signal acted on.
 */
#include "signals.h"

#include <csignal>

#include "scored/log.h"

namespace scored {

Signals::Signals(Service& service) : service_(service), signals_(service.io(), SIGTERM, SIGINT, SIGHUP) {
    std::signal(SIGPIPE, SIG_IGN);
    Wait();
}

void Signals::Wait() {
    signals_.async_wait([this](boost::system::error_code ec, int number) {
        // A cancelled wait, as when signals_ is destroyed, ends here before `this` is touched.
        if (ec) return;
        if (number == SIGHUP) {
            service_.ReloadSchedule();
            Wait();
            return;
        }
        service_.Shutdown();
    });
}

}  // namespace scored
