#pragma once
// The program's command line.
#include <cstdint>
#include <optional>
#include <string>

namespace trombel {

struct Options {
    bool headless = false;
    int frames = -1;  // < 0: until the player quits
    float framesPerSecond = 60;
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string scene;       // first scene; empty: the game's own
    std::string screenshot;  // PNG written after the frames have run
    std::string script;      // automation script ("-": standard input)
    std::string record;      // writes the window session's input as a script
    bool help = false;
};

// Parsed options, or nothing (with the reason in error) when the line is wrong.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* HelpText();

}  // namespace trombel
