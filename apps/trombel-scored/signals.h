#pragma once
// SIGTERM and SIGINT drain the service; SIGHUP reloads its schedule. Broken pipes are errors, not deaths.
#include <utility>  // Boost 1.74's Asio needs std::exchange declared first

#include <boost/asio.hpp>

#include "scored/service.h"

namespace scored {

class Signals {
public:
    explicit Signals(Service& service);

private:
    void Wait();

    Service& service_;
    boost::asio::signal_set signals_;
};

}  // namespace scored
