/*
 * Decides on waking whether a menu button suits the distribution channel, and passes its clicks
 * on. Awake asks Constant for the channel and Shown matches it with the button's kind; an age
 * button then gets its rating from ShowAge. The click methods don't look at that kind: they go
 * straight to Constant, and changeLang to the LocalizationManager.
 */
#include "game/publisher/button_mgr.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/store/key_value_store.h"
#include "engine/ui/ui_image.h"
#include "game/localization/localization_manager.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr int kAdultAge = 18;

bool IsOneOf(const std::string& channel, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (channel == n) return true;
    return false;
}
}  // namespace

ENGINE_REGISTER_COMPONENT(ButtonMgr)

void ButtonMgr::Methods(engine::MethodTable<ButtonMgr>& m) {
    m("clickReward", &ButtonMgr::clickReward);
    m("clickMoreGame", &ButtonMgr::clickMoreGame);
    m("clickYinsi", &ButtonMgr::clickYinsi);
    m("clickExit", &ButtonMgr::clickExit);
    m("changeLang", &ButtonMgr::changeLang);
}

void ButtonMgr::Awake() {
    // Hidden first, so that a scene without Constant, or a channel that doesn't want the button,
    // leaves it hidden through the early returns below.
    object().SetActive(false);
    Constant* constant = Constant::instance.get();
    if (!constant) return;
    if (!Shown(constant->getChannel())) return;
    object().SetActive(true);
    if (name == BTN::AGE) ShowAge();
}

// Needs a live Constant::instance, which Awake checks beforehand. In test mode the channel is
// "none" and rewards and orders are refused, so EXIT is the only kind shown.
bool ButtonMgr::Shown(const std::string& channel) const {
    Constant& constant = *Constant::instance;
    switch (name) {
        case BTN::REWARD: return constant.getReward();
        case BTN::ORDER: return constant.getOrder();
        case BTN::MOREGAME: return channel == "oppo";
        case BTN::YINSI: return !IsOneOf(channel, {"none", "overseas"});
        case BTN::KEFU: return IsOneOf(channel, {"oppo", "vivo", "hwedu"});
        case BTN::EXIT: return true;
        case BTN::AGE: return IsOneOf(channel, {"vivo", "oppo"});
        case BTN::LANG: return channel == "hw";
    }
    return false;
}

void ButtonMgr::ShowAge() {
    int age = Constant::instance->getAge();
    engine::Object* picture = object().FindChild("img");
    engine::Object* text = object().FindChild("Text");
    // From 18 up the picture goes and the text stays; below that the text goes and the picture is
    // loaded by age, so 8 takes "My/Textrues/8.png".
    if (age >= kAdultAge) {
        if (picture) picture->SetActive(false);
        return;
    }
    if (text) text->SetActive(false);
    if (auto* image = picture ? picture->GetComponent<engine::UiImage>() : nullptr)
        image->sprite = engine::Sprite::Load(kAgeSprites + std::to_string(age) + ".png");
}

void ButtonMgr::clickReward() {
    if (!Constant::instance) return;
    Constant::instance->openVideo([] { engine::log::Info("reward video watched"); });
}

void ButtonMgr::clickMoreGame() {
    if (Constant::instance) Constant::instance->moreGame();
}

void ButtonMgr::clickYinsi() {
    if (Constant::instance) Constant::instance->clickYS();
}

void ButtonMgr::clickExit() {
    if (Constant::instance) Constant::instance->exit();
}

void ButtonMgr::changeLang() {
    std::string lang = engine::KeyValueStore::Default().GetString(LocalizationManager::kLangKey);
    // Only a stored "zh" leads to "en"; any other value leads to "zh".
    LocalizationManager::GetInstance().setLang(lang == "zh" ? "en" : "zh");
}

}  // namespace trombel
