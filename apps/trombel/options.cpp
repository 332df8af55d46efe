/*
 * Reads the game's command line into an Options and holds the texts that describe it. ParseOptions
 * makes one pass over argv, in which a later option replaces an earlier one and the first fault
 * ends the parse with a reason. Options are checked one by one, not against each other, so which
 * of --headless, --script, --record and --screenshot takes effect is settled in main. UsageText
 * and HelpText share kUsage, so the option list is written once.
 */
#include "options.h"

#include <charconv>
#include <string>
#include <string_view>

namespace trombel {
namespace {
// The lower bound also keeps zero out of the division 1 / framesPerSecond that main does for a
// script. The range gives frame times from 1 second down to 1 millisecond. The error text in
// ParseOptions repeats both numbers.
constexpr float kMinFramesPerSecond = 1;
constexpr float kMaxFramesPerSecond = 1000;
// These hold for width and height alike, and are spelled out again in the --window-size message.
constexpr int kMinWindowSide = 100, kMaxWindowSide = 8192;

// True only when the text is a number from its first character to its last: "60fps" and an empty
// text fail, and so does a value too large for T. `out` may have been changed even on false.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

// `error` must come in empty. Several branches write their own message only if it still is, so old
// text left in it would be reported in place of the real fault.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Steps the loop index past the value, so the next round starts at the following option.
        // The view points into argv and stays valid for the whole parse.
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
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--windowed") {
            o.fullscreen = false;
        } else if (a == "--data-dir") {
            if (!value(v)) return std::nullopt;
            // An empty dataDir means the option was not given, so main would leave
            // TROMBEL_DATA_DIR alone and the profile would come from another folder without a
            // word.
            if (v.empty()) {
                error = "--data-dir takes a folder";
                return std::nullopt;
            }
            o.dataDir = v;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autopilot") {
            o.autopilot = true;
        } else if (a == "--debug") {
            o.debug = true;
        } else if (a == "--frames") {
            // A typed negative count is refused, so the -1 that means "until the player quits" can
            // come only from leaving the option out.
            if (!value(v) || !ParseNumber(v, o.frames) || o.frames < 0) {
                // value() has already said "needs a value" if the line ended too early; this
                // message is for a value that was there but did not fit.
                if (error.empty()) error = "--frames takes a whole number of frames";
                return std::nullopt;
            }
        } else if (a == "--frames-per-second") {
            // Written so that NaN, which fails every comparison, fails it too.
            if (!value(v) || !ParseNumber(v, o.framesPerSecond) ||
                !(o.framesPerSecond >= kMinFramesPerSecond && o.framesPerSecond <= kMaxFramesPerSecond)) {
                if (error.empty()) error = "--frames-per-second takes a number from 1 to 1000";
                return std::nullopt;
            }
            // Tells a typed 60 from the default 60: main fixes the frame time of a script only
            // when the rate was given.
            o.framesPerSecondGiven = true;
        } else if (a == "--seed") {
            if (!value(v) || !ParseNumber(v, o.seed)) {
                if (error.empty()) error = "--seed takes a whole number";
                return std::nullopt;
            }
            // 0 is a seed like any other, so it cannot stand for "none"; without this flag main
            // seeds from the clock.
            o.seedGiven = true;
        } else if (a == "--window-size") {
            // Starts as "not found", so a missing value and a value without an x both end in the
            // one message below. For "540x960" x is 3, and the two sides parse as 540 and 960.
            // "540x" fails on its empty height, and "540x960x2" fails because the rest after the
            // first x is not a whole number.
            size_t x = std::string_view::npos;
            if (value(v)) x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
                error = "--window-size takes WIDTHxHEIGHT, each from 100 to 8192";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            // An empty name is accepted and has the same effect as leaving the option out: main
            // falls back to the first scene.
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

namespace {
// main prints this right after the error line and adds no newline of its own, so the last line
// must end in one. The defaults 540x960 and 60 repeat the initial values in Options.
constexpr const char* kUsage =
    "usage: trombel [options]\n"
    "  --fullscreen             start in fullscreen (F11 or Alt+Enter switches)\n"
    "  --windowed               start in a window (the default)\n"
    "  --window-size WxH        the window's size (default 540x960)\n"
    "  --data-dir DIR           keep the profile in DIR (as TROMBEL_DATA_DIR)\n"
    "  --headless               run without a window or sound (fixed frame time)\n"
    "  --autopilot              a bot plays run after run (demos, soak runs, benchmarks)\n"
    "  --debug                  show the frame rate on screen\n"
    "  --frames N               stop after N frames\n"
    "  --frames-per-second F    frame rate of the headless clock (default 60); given to a window's\n"
    "                           script, its clock too, so a slowed run (a profiler) plays the same\n"
    "  --seed N                 seed of the game's random draws\n"
    "  --scene NAME             start with scene NAME instead of the game's first scene\n"
    "  --screenshot FILE        write a PNG of the window after the frames have run\n"
    "  --script FILE            run an automation script (- reads standard input)\n"
    "  --record FILE            write the window session's touches and keys as such a script\n"
    "  --version                the game's version\n"
    "  --help                   this text\n";

// Begins with a newline because HelpText appends it directly to kUsage. The status 3 named at the
// end is kProfileInUse in main.
constexpr const char* kEnvironment =
    "\n"
    "environment:\n"
    "  TROMBEL_DATA_DIR            the profile's folder (default $XDG_DATA_HOME/trombel, else\n"
    "                              ~/.local/share/trombel)\n"
    "  XDG_STATE_HOME              the logs of the last starts go to its trombel/ folder (default\n"
    "                              ~/.local/state/trombel)\n"
    "  TROMBEL_ASSETS              the game's content folder, in place of the one beside the program\n"
    "  TROMBEL_SCORE_SERVICE_HOST  address of the score service (empty: none; the privacy text then\n"
    "                              shows in the game)\n"
    "  TROMBEL_CIPHER_KEY          key of the profile's copy check\n"
    "  TROMBEL_FRAME_STATS         1: log how long the window's frames take\n"
    "  SDL_GAMECONTROLLERCONFIG_FILE  a file of extra gamepad mappings (SDL's game controller database)\n"
    "  LC_ALL, LC_MESSAGES, LANG   the language of a first start\n"
    "\n"
    "One copy of the game runs on a profile at a time; a second one exits with status 3.\n";
}  // namespace

const char* UsageText() { return kUsage; }

const char* HelpText() {
    // Static, so the text is joined on the first call and the returned pointer stays valid until
    // the program ends; a plain local would leave it dangling.
    static const std::string text = std::string("Trombel - Multiplayer Runner\n\n") + kUsage + kEnvironment;
    return text.c_str();
}

}  // namespace trombel
