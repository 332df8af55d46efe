/*
 * Holds the two dictionaries and the current language behind one instance made on first use. That
 * first call reads the resource, gives the store a default language if it has none, and then
 * adopts the stored one. Lookups afterwards go to the dictionary the language selects.
 */
#include "game/localization/localization_manager.h"

#include <memory>

#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/store/key_value_store.h"
#include "game/publisher/constant.h"

namespace trombel {
namespace {
constexpr size_t kFields = 3;

// Keeps empty parts, so "a==b" gives "a", "" and "b", and an empty line gives one empty part. The
// parts are views into the line and must not outlive its text.
std::vector<std::string_view> Split(std::string_view line, char by) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (size_t at; (at = line.find(by, from)) != std::string_view::npos; from = at + 1)
        parts.push_back(line.substr(from, at - from));
    parts.push_back(line.substr(from));
    return parts;
}
}  // namespace

LocalizationManager& LocalizationManager::GetInstance() {
    static std::unique_ptr<LocalizationManager> instance;
    if (instance) return *instance;
    instance = std::make_unique<LocalizationManager>();
    if (auto text = engine::Assets::ReadText(kResource)) instance->Load(*text);
    else engine::log::Warning(engine::Cat("two-language texts: cannot read ", kResource));
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    // Only a store without the key gets a default, so a language chosen earlier survives a
    // restart. Without a Constant instance the default is "zh".
    if (!store.HasKey(kLangKey)) {
        bool overseas = Constant::instance && Constant::instance->getChannel() == "overseas";
        store.SetString(kLangKey, overseas ? "en" : "zh");
        store.Flush();
    }
    instance->setLang(store.GetString(kLangKey));
    return *instance;
}

void LocalizationManager::setLang(const std::string& lan) {
    language = lan;
    engine::KeyValueStore& store = engine::KeyValueStore::Default();
    store.SetString(kLangKey, lan);
    store.Flush();
}

// Any language other than "zh" reads the English dictionary.
std::optional<std::string> LocalizationManager::GetValue(std::string_view key) const {
    const auto& dic = language == "zh" ? dic1 : dic2;
    auto it = dic.find(key);
    if (it == dic.end()) return std::nullopt;
    return it->second;
}

void LocalizationManager::Load(std::string_view text) {
    int number = 0;
    for (std::string_view line : Split(text, '\n')) {
        // Counted before blank lines are skipped, so the number in the warning matches the line in
        // the file.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        std::vector<std::string_view> fields = Split(line, '=');
        // A text cannot contain "=" itself: "k=a=b=c" splits into four fields and is left out.
        if (fields.size() != kFields) {
            engine::log::Warning(engine::Cat("two-language texts: line ", number, " does not hold three fields"));
            continue;
        }
        // A key that appears twice keeps the texts of its later line.
        dic1[std::string(fields[0])] = fields[1];
        dic2[std::string(fields[0])] = fields[2];
    }
}

}  // namespace trombel
