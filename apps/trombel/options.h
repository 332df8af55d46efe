#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace trombel {

struct Options {
    bool headless = false;
    bool autopilot = false;
    bool debug = false;  // the on-screen diagnostics
    int frames = -1;  // < 0: until the player quits
    float framesPerSecond = 60;
    bool framesPerSecondGiven = false;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string scene;       // first scene; empty: the game's own
    std::string screenshot;  // PNG written after the frames have run
    std::string script;      // automation script ("-": standard input)
    std::string record;      // writes the window session's input as a script
    std::string dataDir;     // the profile's folder, as TROMBEL_DATA_DIR
    bool fullscreen = false;  // the window starts fullscreen (the last of --fullscreen and --windowed wins)
    int windowWidth = 540, windowHeight = 960;  // the window's size before any fullscreen
    bool help = false;
    bool version = false;
};

// Parsed options, or nothing (with the reason in error) when the line is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* HelpText();
// The usage lines alone, for a wrong command line.
const char* UsageText();

}  // namespace trombel
