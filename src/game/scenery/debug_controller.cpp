/*
 * Hides itself in Awake unless diagnostics are wanted; on enable it publishes its text through
 * Modules::textDebug and starts one repeating call. With checkFPS that call appends the frame rate
 * and trims the text, otherwise it only trims. Update keeps the smoothed frame time that ShowFps
 * reads.
 */
#include "game/scenery/debug_controller.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
constexpr float kFpsEvery = 1, kTrimEvery = 3;
constexpr size_t kMaxLines = 30;
// How quickly the smoothed frame time follows the real one, per frame.
constexpr float kSmoothing = 0.1f;
}  // namespace

ENGINE_REGISTER_COMPONENT(DebugController)

void DebugController::Methods(engine::MethodTable<DebugController>& m) {
    m("ShowFps", &DebugController::ShowFps);
    m("TrimLines", &DebugController::TrimLines);
}

bool DebugController::Wanted() { return forceShow || engine::Settings::GetString("showFps", "no") == "yes"; }

void DebugController::Awake() {
    if (!Wanted()) object().SetActive(false);
}

void DebugController::OnEnable() {
    Modules::textDebug = textDebug;
    if (checkFPS) InvokeRepeating("ShowFps", kFpsEvery, kFpsEvery);
    else InvokeRepeating("TrimLines", kTrimEvery, kTrimEvery);
}

void DebugController::Update() {
    // Unscaled, so that slowing or pausing the game clock does not change the rate shown.
    const float dt = world().time().unscaledDeltaTime;
    // Zero means no frame has been measured yet: the first is taken whole, as an average climbing
    // from zero would show far too high a rate.
    smoothDeltaTime = smoothDeltaTime == 0 ? dt : smoothDeltaTime + (dt - smoothDeltaTime) * kSmoothing;
}

void DebugController::ShowFps() {
    if (!textDebug) return;
    const int fps = smoothDeltaTime > 0 ? static_cast<int>(1 / smoothDeltaTime) : 0;
    textDebug->text += "\nFPS:" + std::to_string(fps);
    // A line a second would grow without end; the newest lines are the ones worth reading.
    TrimLines();
}

void DebugController::TrimLines() {
    if (!textDebug) return;
    std::string& text = textDebug->text;
    size_t lines = 1;
    for (char c : text) lines += c == '\n' ? 1 : 0;
    size_t drop = lines > kMaxLines ? lines - kMaxLines : 0;
    size_t cut = 0;
    // Moves cut just past the newline of each dropped line: 32 lines give drop = 2, so the text is
    // cut after its second newline and 30 lines remain.
    while (drop > 0 && cut != std::string::npos) {
        cut = text.find('\n', cut);
        if (cut != std::string::npos) ++cut;
        --drop;
    }
    if (cut != std::string::npos && cut > 0) text.erase(0, cut);
}

}  // namespace trombel
