#pragma once
// The automation mode: runs a script of commands against the running game, one line at a time.
//   frames N | seconds S | until FIELD VALUE [S] | swipe left|right|up|down | tap X Y | doubletap
//   key NAME | press NAME (a button by object or method name) | print NAME... | set NAME VALUE | screenshot FILE
//   item NAME (the runner takes a pickup of that kind where it stands) | autopilot on|off
// Blank lines and lines starting with # are skipped. Tap coordinates are reference pixels
// (0..1080, 0..1920 from the bottom left).
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace engine {
class Button;
class World;
class ScriptedBackend;
}  // namespace engine

namespace trombel {

class ScriptRunner {
public:
    ScriptRunner(engine::World& world, engine::ScriptedBackend& backend, float framesPerSecond, std::ostream& out);

    // 0 when every line ran; 2 at the first failing line, with a message naming it on err.
    int Run(std::istream& script, std::ostream& err);

    // Writes a picture of the window; absent in headless runs.
    std::function<bool(const std::string& file)> screenshot;
    // Frames the whole script may advance, when not negative; a script that wants more fails there.
    // Fuzzing keeps each input short with it.
    int frameBudget = -1;

private:
    bool Execute(const std::vector<std::string>& words, const std::string& line, std::string& error);
    void Advance(int frames);
    bool Until(const std::string& name, const std::string& value, float seconds, std::string& error);
    // Clicks the shown, interactable button named NAME (its object or its method) at its centre.
    bool Press(const std::string& name, std::string& error);
    bool GiveItem(const std::string& name, std::string& error);
    engine::Button* FindButton(const std::string& name) const;
    bool Pointer(const std::string& action, const std::string& x, const std::string& y, std::string& error);
    void Swipe(float dx, float dy);
    void Tap(float x, float y, int atFrame);

    engine::World& world_;
    engine::ScriptedBackend& backend_;
    float framesPerSecond_;
    std::ostream& out_;
    int advanced_ = 0;
    bool outOfFrames_ = false;
};

}  // namespace trombel
