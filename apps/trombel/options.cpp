#include "options.h"

#include <charconv>
#include <string_view>

namespace trombel {
namespace {
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) {
                if (error.empty()) error = "--frames takes a whole number of frames";
                return std::nullopt;
            }
        } else if (a == "--frames-per-second") {
            if (!value(v) || !ParseNumber(v, o.framesPerSecond) || o.framesPerSecond <= 0) {
                if (error.empty()) error = "--frames-per-second takes a positive number";
                return std::nullopt;
            }
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) {
                if (error.empty()) error = "--seed takes a whole number";
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--record") {
            if (!value(v)) return std::nullopt;
            o.record = v;
        } else if (a == "--script") {
            if (!value(v)) return std::nullopt;
            o.script = v;
        } else {
            error = "unknown option " + std::string(a) + " (see --help)";
            return std::nullopt;
        }
    }
    return o;
}

const char* HelpText() {
    return "Trombel - Multiplayer Runner\n"
           "\n"
           "usage: trombel [options]\n"
           "  --headless               run without a window or sound (fixed frame time)\n"
           "  --frames N               stop after N frames\n"
           "  --frames-per-second F    frame rate of the headless clock (default 60)\n"
           "  --seed N                 seed of the game's random draws\n"
           "  --scene NAME             start with scene NAME instead of the game's first scene\n"
           "  --screenshot FILE        write a PNG of the window after the frames have run\n"
           "  --script FILE            run an automation script (- reads standard input)\n"
           "  --record FILE            write the window session's touches and keys as such a script\n"
           "  --help                   this text\n"
           "\n"
           "The profile is kept in $TROMBEL_DATA_DIR, else $XDG_DATA_HOME/trombel, else ~/.local/share/trombel.\n";
}

}  // namespace trombel
