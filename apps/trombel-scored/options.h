#pragma once
// The command line of trombel-scored.
#include <optional>
#include <string>

#include "scored/service.h"

namespace scored {

struct Options {
    ServiceConfig config;
    bool help = false;
    bool version = false;
};

// The options, or nullopt with a message in `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
// The --help text.
std::string HelpText();
// sqlite:$XDG_DATA_HOME/trombel/scored.db (or ~/.local/share/trombel/scored.db).
std::string DefaultDb();

}  // namespace scored
