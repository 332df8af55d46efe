/*
 * Answers the game's questions about the distribution channel and receives its requests to the
 * publisher, logging them. The getters choose between a fixed test answer and a field by isTest
 * alone; LayerPresent, false here, affects quitting, tips and videos. Other components reach all
 * this through instance, which is null until a Constant wakes.
 */
#include "game/publisher/constant.h"

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/ui/ui_text.h"

namespace trombel {
namespace {
// Each query logs its name and what it answers.
template <class T>
T Answer(const char* name, bool isTest, T testValue, T& cached) {
    // With isTest set the field is ignored: getReward answers false even though bReward starts as
    // true.
    T value = isTest ? testValue : cached;
    engine::log::Info(engine::Cat(name, " ", value));
    return value;
}
void LogCall(const std::string& text) { engine::log::Info(text); }
}  // namespace

ENGINE_REGISTER_COMPONENT(Constant)

void Constant::Methods(engine::MethodTable<Constant>& m) { m("HideTip", &Constant::HideTip); }

bool Constant::LayerPresent() { return false; }

void Constant::Awake() {
    // A later instance leaves the first in place, so callers keep getting one set of answers.
    if (!instance) instance = this;
}

std::string Constant::getChannel() { return Answer("getChannel", isTest, std::string("none"), sChannel); }
int Constant::getAge() { return Answer("getAge", isTest, 18, nAge); }
bool Constant::getReward() { return Answer("getReward", isTest, false, bReward); }
bool Constant::getOrder() { return Answer("getOrder", isTest, false, bOrder); }
int Constant::getStatus() { return Answer("getStatus", isTest, 0, nStatus); }
bool Constant::getAdProj() { return Answer("getAdProj", isTest, false, bAdProj); }
int Constant::getPlan() { return Answer("getPlan", isTest, 0, nPlan); }

void Constant::exit() {
    LogCall("exit");
    if (isTest || !LayerPresent()) engine::Application::Quit();
}

void Constant::moreGame() { LogCall("moreGame"); }
void Constant::clickYS() { LogCall("clickYS"); }
void Constant::changeState(int num) { LogCall(engine::Cat("changeState ", num)); }
void Constant::showTip(const std::string& text) {
    LogCall("showTip " + text);
    if (LayerPresent() || !panelTip) return;
    if (auto* label = panelTip->GetComponentInChild<engine::UiText>("Text")) label->text = text;
    panelTip->SetActive(true);
    // Drops the countdown of the tip before: with the default 2.5 seconds, a second tip shown at 2
    // seconds stays until 4.5 instead of vanishing at 2.5.
    CancelInvoke("HideTip");
    Invoke("HideTip", timeShowTip);
}

void Constant::HideTip() {
    if (panelTip) panelTip->SetActive(false);
}

void Constant::ReportScreen(int num) {
    if (instance) instance->changeState(num);
}

void Constant::ShowTip(const std::string& text) {
    if (instance) instance->showTip(text);
}

void Constant::openVideo(std::function<void()> callback) {
    // Only the latest request is kept, so asking for a second video replaces the callback of the
    // first.
    rewardEvent.clear();
    rewardEvent.push_back(std::move(callback));
    LogCall("openVideo");
    // Without a layer no reward message would come, so the callback runs here, before openVideo
    // returns.
    if (isTest || !LayerPresent()) FireReward();
}

void Constant::FireReward() {
    // Copied: a callback may open the next video and replace the list.
    auto callbacks = rewardEvent;
    for (auto& callback : callbacks)
        if (callback) callback();
}

}  // namespace trombel
