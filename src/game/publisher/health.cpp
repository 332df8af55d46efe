/*
 * Reads the channel on waking, then either loads the next scene directly or shows the notice panel
 * and lets a timed DownHealth load it. Both paths go on to store the language, replacing whatever
 * the store held, so each start of this scene resets it to the channel's.
 */
#include "game/publisher/health.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"
#include "game/localization/localization_manager.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
bool SkipsNotice(const std::string& channel) {
    return channel == "none" || channel == "overseas" || channel == "hwedu";
}
void ShowChild(engine::Object& panel, const char* name, bool shown) {
    if (engine::Object* child = panel.FindChild(name)) child->SetActive(shown);
}
}  // namespace

ENGINE_REGISTER_COMPONENT(Health)

void Health::Awake() {
    std::string channel = Constant::instance ? Constant::instance->getChannel() : "none";
    if (SkipsNotice(channel)) {
        if (health) health->SetActive(false);
        world().LoadScene(kLoadingScene);
    } else {
        if (health) {
            // Both variants are set each time, so a channel such as "xiaomi" gets the panel with
            // neither.
            ShowChild(*health, "vivo", channel == "vivo");
            ShowChild(*health, "oppo", channel == "oppo");
            health->SetActive(true);
        }
        Invoke("DownHealth", kNoticeSeconds);
    }
    auto& store = engine::KeyValueStore::Default();
    store.SetString(LocalizationManager::kLangKey, channel == "overseas" ? "en" : "zh");
    store.Flush();
}

void Health::DownHealth() { world().LoadScene(kLoadingScene); }

}  // namespace trombel
