/*
 * Plays a text script against the game by turning each line into input events, state reads and
 * writes or direct calls, then running the frame loop for as long as the command needs. Run splits
 * a line into words and hands it to Execute, which picks the helper. Input is queued on the
 * scripted backend by frame offset and reaches the game only when Advance runs those frames, so
 * queueing comes before advancing. Advance alone runs the loop, and it shares a spent-budget flag
 * with Run and Until. A failing command fills an error text and returns false, which ends the
 * script.
 */
#include "game/automation/script_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/app/application.h"
#include "engine/app/loop.h"
#include "engine/app/scripted_backend.h"
#include "engine/core/math.h"
#include "engine/core/type_info.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/automation/autopilot.h"
#include "game/automation/key_names.h"
#include "game/automation/reference_pixels.h"
#include "game/automation/state_fields.h"
#include "game/core/modules.h"
#include "game/game_info.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {

constexpr float kSwipeLength = 200;
// Must stay at 2 or more: Swipe divides by one less than this, and needs separate frames for the
// press and the release.
constexpr int kSwipeFrames = 6;
constexpr float kDoubleTapGap = 0.1f;
constexpr float kDefaultUntilSeconds = 30;
constexpr float kStartUpSeconds = 30;

// A day of frames: longer waits are typing errors, and any longer would not count in an int.
constexpr float kMaxSeconds = 24 * 60 * 60;
// Far beyond any screen, and small enough to stay exact through the pixel conversions.
constexpr float kMaxCoordinate = 1e6f;

// The whole word as a number; never NaN or infinite.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // A number with anything after it is refused: "12x" parses as 12 but leaves the end short of
    // the word's end. A value too large for T fails through ec.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    // from_chars accepts "inf" and "nan" for floating-point types, so they have to be turned away
    // here.
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
    return true;
}

bool ParseSeconds(const std::string& text, float& out) {
    return ParseNumber(text, out) && out >= 0 && out <= kMaxSeconds;
}

// On failure x or y may already hold a parsed number, so use them only after a true result.
bool ParseCoordinates(const std::string& xText, const std::string& yText, float& x, float& y) {
    return ParseNumber(xText, x) && ParseNumber(yText, y) && std::fabs(x) <= kMaxCoordinate &&
           std::fabs(y) <= kMaxCoordinate;
}

// Splits on any white space, which also drops the carriage return of a line that ends in one.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Everything after the first n words, as typed.
std::string Rest(const std::string& line, size_t n) {
    // Each pass skips the blanks before a word and then the word itself, leaving at on the blank
    // after it. With n = 2, "set title a  b" gives "a  b", inner blanks kept; with n = 0 it gives
    // the whole line, trimmed.
    size_t at = 0;
    for (size_t i = 0; i < n; ++i) {
        at = line.find_first_not_of(" \t", at);
        at = line.find_first_of(" \t", at);
        if (at == std::string::npos) return "";
    }
    at = line.find_first_not_of(" \t", at);
    if (at == std::string::npos) return "";
    size_t end = line.find_last_not_of(" \t\r");
    return line.substr(at, end - at + 1);
}

}  // namespace

// Keeps references only, so the world, the backend and the output stream must outlive the runner.
ScriptRunner::ScriptRunner(engine::World& world, engine::ScriptedBackend& backend, float framesPerSecond,
                           std::ostream& out)
    : world_(world), backend_(backend), framesPerSecond_(framesPerSecond), out_(out) {}

int ScriptRunner::Run(std::istream& script, std::ostream& err) {
    // One frame first, so the scene's components have started before the first command acts on them;
    // scripts act on the game scene, so the start-up's notice and loading scenes run their course first.
    Advance(1);
    // The wait is bounded, 1800 frames at 60 per second; past that the script starts whatever
    // scene is showing.
    const int startUpFrames = static_cast<int>(kStartUpSeconds * framesPerSecond_);
    int waited = 0;
    for (; waited < startUpFrames && IsStartUpScene(world_.SceneName()) && !outOfFrames_; ++waited) Advance(1);
    // The scene just reached needs a first frame of its own too, for the same reason as the one
    // above.
    if (waited > 0) Advance(1);
    std::string line;
    int number = 1;
    // The count goes up for skipped lines too, so the number in a message matches the line in the
    // script file.
    for (; std::getline(script, line); ++number) {
        std::vector<std::string> words = Words(line);
        if (words.empty() || words[0].starts_with("#")) continue;
        std::string error;
        bool ok = Execute(words, line, error);
        // The flag is never cleared, so a command that was cut short fails here even if it
        // reported success. One that uses the last frame of the budget exactly still passes.
        if (ok && outOfFrames_) ok = false, error = "the script ran out of frames";
        if (!ok) {
            err << "script line " << number << ": " << error << "\n";
            return 2;
        }
        // A quit asked for by the game ends the script early and still counts as success; the
        // remaining lines are not run.
        if (engine::Application::QuitRequested()) break;
    }
    out_.flush();
    // A script cut short by a read error did not finish: succeeding would report the rest as done.
    if (script.bad()) {
        err << "script line " << number << ": cannot read the script\n";
        return 2;
    }
    return 0;
}

bool ScriptRunner::Execute(const std::vector<std::string>& w, const std::string& line, std::string& error) {
    const std::string& command = w[0];
    auto argc = w.size() - 1;
    if (command == "frames" && argc == 1) {
        int n = 0;
        // The comma operator sets the message and then returns false; the same form is used for
        // the errors below.
        if (!ParseNumber(w[1], n) || n < 0) return error = "frames takes a whole number", false;
        Advance(n);
    } else if (command == "seconds" && argc == 1) {
        float s = 0;
        if (!ParseSeconds(w[1], s)) return error = "seconds takes a number from 0 to 86400", false;
        // Rounded to whole frames: 0.5 s at 60 frames per second runs 30.
        Advance(engine::RoundToInt(s * framesPerSecond_));
    } else if (command == "until" && (argc == 2 || argc == 3)) {
        float s = kDefaultUntilSeconds;
        if (argc == 3 && !ParseSeconds(w[3], s))
            return error = "until takes seconds from 0 to 86400 as its third word", false;
        return Until(w[1], w[2], s, error);
    } else if (command == "swipe" && argc == 1) {
        const std::string& d = w[1];
        if (d == "left") Swipe(-kSwipeLength, 0);
        else if (d == "right") Swipe(kSwipeLength, 0);
        else if (d == "up") Swipe(0, kSwipeLength);
        else if (d == "down") Swipe(0, -kSwipeLength);
        else return error = "swipe goes left, right, up or down", false;
    } else if (command == "tap" && argc == 2) {
        float x = 0, y = 0;
        if (!ParseCoordinates(w[1], w[2], x, y)) return error = "tap takes two numbers", false;
        Tap(x, y, 0);
        Advance(2);
    } else if (command == "doubletap" && argc == 0) {
        // A tap takes two frames, press and release, so the second may start at frame 2 at the
        // earliest. At 60 frames per second the gap is 6; at 10 it would be 1 and is raised to 2.
        int gap = std::max(2, engine::RoundToInt(kDoubleTapGap * framesPerSecond_));
        Tap(kReferenceWidth / 2, kReferenceHeight / 2, 0);
        Tap(kReferenceWidth / 2, kReferenceHeight / 2, gap);
        // The second tap presses at frame gap and releases at gap + 1, so gap + 2 frames cover
        // both.
        Advance(gap + 2);
    } else if (command == "key" && argc == 1) {
        const KeyName* key = FindKeyName(w[1]);
        if (!key) return error = "unknown key " + w[1], false;
        // The lambdas run after this line, during Advance. Capturing the pointer is fine because
        // it points into the constant key table.
        backend_.Schedule(0, [key](engine::World& world) {
            world.input().PressKey(key->key);
            if (key->gesture >= 0) world.input().gestures.push_back(static_cast<engine::KeyGesture>(key->gesture));
        });
        backend_.Schedule(1, [key](engine::World& world) { world.input().ReleaseKey(key->key); });
        Advance(2);
    } else if (command == "pointer" && argc == 3) {
        return Pointer(w[1], w[2], w[3], error);
    } else if ((command == "keydown" || command == "keyup") && argc == 1) {
        const KeyName* key = FindKeyName(w[1]);
        if (!key) return error = "unknown key " + w[1], false;
        bool down = command == "keydown";
        // Runs no frames itself, as with pointer and gesture: the event waits for the next command
        // that advances. Several such lines in a row therefore land in the same frame, which
        // allows chords, and a key stays down until its keyup.
        backend_.Schedule(0, [key, down](engine::World& world) {
            down ? world.input().PressKey(key->key) : world.input().ReleaseKey(key->key);
        });
    } else if (command == "gesture" && argc == 1) {
        int gesture = FindGestureName(w[1]);
        if (gesture < 0) return error = "unknown gesture " + w[1], false;
        backend_.Schedule(0, [gesture](engine::World& world) {
            world.input().gestures.push_back(static_cast<engine::KeyGesture>(gesture));
        });
    } else if (command == "item" && argc == 1) {
        return GiveItem(w[1], error);
    } else if (command == "autopilot" && argc == 1 && (w[1] == "on" || w[1] == "off")) {
        world_.GetOrAddSystem<Autopilot>().enabled = w[1] == "on";
    } else if (command == "press" && argc == 1) {
        return Press(w[1], error);
    } else if (command == "print" && argc >= 1) {
        // Names are read in order, so the values before an unknown name have already been written
        // when the line fails.
        for (size_t i = 1; i < w.size(); ++i) {
            auto value = ReadStateField(world_, w[i]);
            if (!value) return error = "unknown name " + w[i], false;
            out_ << w[i] << "=" << FormatStateValue(*value) << "\n";
        }
        // A program watching the output (a test, a race partner's harness) sees each print as it happens.
        out_.flush();
    } else if (command == "set" && argc >= 2) {
        // The value is taken from the line as typed, not from the words, so that it may contain
        // blanks.
        return WriteStateField(world_, w[1], Rest(line, 2), error);
    } else if (command == "screenshot" && argc == 1) {
        if (!screenshot) return error = "screenshot needs the window (run without --headless)", false;
        if (!screenshot(w[1])) return error = "could not write " + w[1], false;
    } else {
        return error = "unknown command or wrong arguments: " + Rest(line, 0), false;
    }
    return true;
}

bool ScriptRunner::GiveItem(const std::string& name, std::string& error) {
    const auto& names = engine::EnumNames<TypeItems>::names;
    auto found = std::find(std::begin(names), std::end(names), std::string_view(name));
    if (found == std::end(names)) return error = "unknown item " + name, false;
    auto* hero = Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
    if (!hero) return error = "no runner", false;
    // The index in the name table is used as the enum value, so the table must list the names in
    // value order, from 0 and without gaps.
    hero->RunFunctionItem(static_cast<TypeItems>(found - std::begin(names)),
                          Modules::mainCharacter->transform().Position().x, false);
    Advance(1);
    return true;
}

void ScriptRunner::Advance(int frames) {
    // A request beyond the budget still runs what is left: with a budget of 10 and 8 frames used,
    // asking for 5 runs 2 and raises the flag. Start-up frames count towards the budget as well.
    if (frameBudget >= 0 && frames > frameBudget - advanced_) {
        frames = frameBudget - advanced_;
        outOfFrames_ = true;
    }
    if (frames <= 0) return;
    advanced_ += frames;
    engine::RunLoop(world_, backend_, frames);
}

bool ScriptRunner::Until(const std::string& name, const std::string& value, float seconds, std::string& error) {
    int limit = engine::RoundToInt(seconds * framesPerSecond_);
    // The field is read before any frame runs, so a condition that already holds costs none. With
    // a limit of 1800 it is read up to 1801 times, the last after the final frame.
    for (int frame = 0;; ++frame) {
        auto current = ReadStateField(world_, name);
        if (!current) return error = "unknown name " + name, false;
        // Compared as text, so the script must write the value just as print shows it.
        if (FormatStateValue(*current) == value) return true;
        // Once the budget is spent Advance runs nothing, so the field could not change any more
        // and waiting on would be pointless.
        if (frame >= limit || outOfFrames_) {
            std::ostringstream text;
            text << name << " was " << FormatStateValue(*current) << ", not " << value << ", after " << seconds
                 << " s";
            error = text.str();
            return false;
        }
        Advance(1);
    }
}

engine::Button* ScriptRunner::FindButton(const std::string& name) const {
    std::vector<engine::Button*> buttons;
    for (engine::Object* root : world_.Roots()) root->GetComponentsInChildren(buttons);
    for (engine::Button* b : buttons) {
        // Hidden or disabled buttons are passed over, so one that shares the name with a shown
        // button does not get in its way. Among several that match, the first found wins.
        if (!b->IsActiveAndEnabled() || !b->interactable) continue;
        if (b->object().name == name || b->method == name) return b;
    }
    return nullptr;
}

bool ScriptRunner::Press(const std::string& name, std::string& error) {
    engine::Button* button = FindButton(name);
    if (!button) {
        error = "no shown, interactable button " + name;
        return false;
    }
    auto* rect = button->object().GetComponent<engine::RectTransform>();
    auto* ui = world_.GetSystem<engine::UiSystem>();
    // Already in screen pixels, unlike the coordinates a script gives, so it is not converted
    // before the pointer press.
    engine::Vec2 centre = rect ? rect->ScreenBounds().Center() : engine::Vec2{};
    engine::Object* hit = ui && rect ? ui->HitTest(centre) : nullptr;
    // The hit may be a child drawn on top of the button, such as its label; that counts as the
    // button.
    bool reachable = hit && (hit == &button->object() || hit->IsDescendantOf(button->object()));
    if (!reachable) {
        // Covered, or never laid out: the click itself still tells what the button does.
        button->Click();
        Advance(1);
        return true;
    }
    backend_.Schedule(0, [centre](engine::World& world) { world.input().PressPointer(centre); });
    backend_.Schedule(1, [centre](engine::World& world) { world.input().ReleasePointer(centre); });
    Advance(2);
    return true;
}

bool ScriptRunner::Pointer(const std::string& action, const std::string& xText, const std::string& yText,
                           std::string& error) {
    float x = 0, y = 0;
    if (!ParseCoordinates(xText, yText, x, y)) return error = "pointer takes two numbers", false;
    // Converted with the window size at the time the command is read, not when the event is
    // delivered.
    engine::Vec2 at = ReferenceToScreen(world_.screen(), {x, y});
    if (action == "down")
        backend_.Schedule(0, [at](engine::World& world) { world.input().PressPointer(at); });
    else if (action == "move")
        backend_.Schedule(0, [at](engine::World& world) { world.input().MovePointer(at); });
    else if (action == "up")
        backend_.Schedule(0, [at](engine::World& world) { world.input().ReleasePointer(at); });
    else
        return error = "pointer goes down, move or up", false;
    return true;
}

void ScriptRunner::Swipe(float dx, float dy) {
    const engine::Vec2 centre{kReferenceWidth / 2, kReferenceHeight / 2};
    for (int k = 0; k < kSwipeFrames; ++k) {
        // Runs from 0 to 1 inclusive: for a swipe right, k = 0 to 5 gives x = 540, 580, 620, 660,
        // 700, 740 in reference pixels. In a window 540 wide that is 100 screen pixels of travel.
        float t = static_cast<float>(k) / (kSwipeFrames - 1);
        engine::Vec2 at = ReferenceToScreen(world_.screen(), {centre.x + dx * t, centre.y + dy * t});
        backend_.Schedule(k, [k, at](engine::World& world) {
            if (k == 0)
                world.input().PressPointer(at);
            else if (k == kSwipeFrames - 1)
                world.input().ReleasePointer(at);
            else
                world.input().MovePointer(at);
        });
    }
    Advance(kSwipeFrames);
}

// Only queues the press and the release one frame later; the caller must advance at least atFrame
// + 2 frames to deliver both.
void ScriptRunner::Tap(float x, float y, int atFrame) {
    engine::Vec2 at = ReferenceToScreen(world_.screen(), {x, y});
    backend_.Schedule(atFrame, [at](engine::World& world) { world.input().PressPointer(at); });
    backend_.Schedule(atFrame + 1, [at](engine::World& world) { world.input().ReleasePointer(at); });
}

}  // namespace trombel
