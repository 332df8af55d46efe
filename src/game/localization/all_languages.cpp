/*
 * Loads the texts of every language from one JSON file each and looks them up by member name. The
 * first lookup triggers Reload, which reads all files, fills each member listed in
 * TROMBEL_LANGUAGE_MEMBERS, warns about unknown keys and finally puts the game's numbers into the
 * texts. Gaps are logged and filled rather than left empty, which relies on English being language
 * 0 and being handled before the others.
 */
#include "game/localization/all_languages.h"

#include <nlohmann/json.hpp>
#include <charconv>
#include <set>

#include "engine/core/log.h"
#include "game/core/modules.h"

namespace trombel {

namespace detail {
void EnsureLanguagesLoaded() { AllLanguages::EnsureLoaded(); }
}  // namespace detail

namespace {

using Json = nlohmann::json;

bool loaded = false;

struct LanguageFile {
    std::string path;
    std::optional<Json> data;  // nothing when the file is missing or unreadable: its error is logged once

    // Null means either no usable file or no such key; callers check data to tell the two apart
    // and avoid logging a missing file again for each member.
    const Json* Member(const char* name) const {
        if (!data) return nullptr;
        auto it = data->find(name);
        return it == data->end() ? nullptr : &*it;
    }
};

std::vector<LanguageFile> ReadFiles(const AllLanguages::FileReader& read) {
    std::vector<LanguageFile> files;
    for (int i = 0; i < AllLanguages::languageCount; ++i) {
        // The entry is added before anything can fail, so files[i] belongs to language i even when
        // its file is skipped.
        LanguageFile& file = files.emplace_back();
        file.path = AllLanguages::FilePath(i);
        const std::string& language = AllLanguages::listLanguage[i];
        std::optional<std::string> text = read(file.path);
        if (!text) {
            engine::log::Error(engine::Cat(file.path, ": language file is missing; ", language, " shows English"));
            continue;
        }
        // With exceptions turned off, broken JSON comes back as a discarded value, which the next
        // test catches.
        Json data = Json::parse(*text, nullptr, false);
        if (data.is_discarded() || !data.is_object()) {
            engine::log::Error(
                engine::Cat(file.path, ": not a JSON object of texts; ", language, " shows English"));
            continue;
        }
        file.data = std::move(data);
    }
    return files;
}

// An empty string does not count as a text, so it gets the fallback too.
bool IsText(const Json* node) { return node && node->is_string() && !node->get_ref<const std::string&>().empty(); }

// A text that cannot be read shows the English one; an English one that cannot be read shows its own
// name, so the gap is visible on screen as well as in the log.
void ReportMissing(const LanguageFile& file, int index, std::string_view what, std::string_view problem) {
    engine::log::Error(engine::Cat(file.path, ": member '", what, "' ", problem,
                                   index == 0 ? "; showing its name" : "; showing English"));
}

void LoadText(const std::vector<LanguageFile>& files, const char* name, std::vector<std::string>& out) {
    out.assign(AllLanguages::languageCount, std::string());
    for (int i = 0; i < AllLanguages::languageCount; ++i) {
        const Json* node = files[i].Member(name);
        if (IsText(node)) {
            out[i] = node->get<std::string>();
            continue;
        }
        if (files[i].data) ReportMissing(files[i], i, name, node ? "is not a text" : "is missing");
        // English is index 0 and is filled first, so out[0] already holds its text or its name
        // when a later language copies it.
        out[i] = i == 0 ? std::string(name) : out[0];
    }
}

// Fills out[item][language], the reverse of the files' order, so that one item's inner list has
// the same shape as a plain text member.
void LoadNested(const std::vector<LanguageFile>& files, const char* name, int count,
                std::vector<std::vector<std::string>>& out) {
    out.assign(count, std::vector<std::string>(AllLanguages::languageCount));
    for (int i = 0; i < AllLanguages::languageCount; ++i) {
        const Json* node = files[i].Member(name);
        if (files[i].data && !(node && node->is_array()))
            ReportMissing(files[i], i, name, node ? "is not a list of texts" : "is missing");
        else if (node && std::ssize(*node) != count)
            engine::log::Error(engine::Cat(files[i].path, ": member '", name, "' has ", node->size(),
                                           " items, expected ", count));
        // Runs over the expected count, not the file's: with count 5 and three items in the file,
        // items 3 and 4 fall back and any surplus items are ignored. The short list was reported
        // once above, so only an item that is present but unusable gets its own message.
        for (int k = 0; k < count; ++k) {
            const Json* item = node && node->is_array() && k < std::ssize(*node) ? &(*node)[k] : nullptr;
            if (IsText(item)) {
                out[k][i] = item->get<std::string>();
                continue;
            }
            std::string itemName = engine::Cat(name, ".", k);
            if (node && node->is_array() && k < std::ssize(*node))
                ReportMissing(files[i], i, itemName, "is not a text");
            // A gap in the English file shows a name such as menuNoSave.3, the same form that Find
            // accepts.
            out[k][i] = i == 0 ? itemName : out[k][0];
        }
    }
}

// A misspelt key would otherwise leave its member on the English fallback without saying why.
void ReportUnknown(const std::vector<LanguageFile>& files, const std::set<std::string_view>& members) {
    for (const LanguageFile& file : files) {
        if (!file.data) continue;
        for (auto it = file.data->begin(); it != file.data->end(); ++it)
            if (!members.contains(it.key()))
                engine::log::Warning(engine::Cat(file.path, ": unknown member '", it.key(), "'"));
    }
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the placeholder
    // cannot loop forever.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// Numbers from the game record that a text carries, written "{name}" in the files.
void Compose(std::string& text) { ReplaceAll(text, "{coinBonusInvite}", std::to_string(Modules::coinBonusInvite)); }

}  // namespace

std::string AllLanguages::FilePath(int indexLanguage) {
    std::string code = listLangShort.at(indexLanguage);
    // Works only for codes made of the capitals A to Z: EN becomes en, giving lang/en.json.
    for (char& c : code) c = static_cast<char>(c - 'A' + 'a');
    return "lang/" + code + ".json";
}

void AllLanguages::EnsureLoaded() {
    if (loaded) return;
    Reload();
}

void AllLanguages::Reload(const FileReader& read) {
    // Set before the work, so an EnsureLoaded reached during the load returns instead of starting
    // it again.
    loaded = true;
    std::vector<LanguageFile> files = ReadFiles(read);
    // The views point at string literals made by the macros below, so they stay valid.
    std::set<std::string_view> members;
#define TROMBEL_LOAD_TEXT(name)       \
    LoadText(files, #name, name.items_); \
    members.insert(#name);
#define TROMBEL_LOAD_NESTED(name, count)         \
    LoadNested(files, #name, count, name.items_); \
    members.insert(#name);
    // The member list is expanded with one macro for plain texts and one for nested ones, so a
    // member added there is loaded and known to ReportUnknown without further code here.
    TROMBEL_LANGUAGE_MEMBERS(TROMBEL_LOAD_TEXT, TROMBEL_LOAD_NESTED)
#undef TROMBEL_LOAD_TEXT
#undef TROMBEL_LOAD_NESTED
    ReportUnknown(files, members);

    // Runs after all loading, so texts copied from English as a fallback have their placeholders
    // replaced as well. The nested overload hands each item's list to the plain one.
    struct Composer {
        void operator()(const char*, std::vector<std::string>& texts) {
            for (std::string& t : texts) Compose(t);
        }
        void operator()(const char* name, std::vector<std::vector<std::string>>& items) {
            for (auto& texts : items) (*this)(name, texts);
        }
    } composer;
    Fields(composer);
}

const std::vector<std::vector<std::string>>* AllLanguages::FindNested(std::string_view member) {
    EnsureLoaded();
#define TROMBEL_SKIP_TEXT(name)
#define TROMBEL_FIND_NESTED(name, count) \
    if (member == #name) return &name.items_;
    TROMBEL_LANGUAGE_MEMBERS(TROMBEL_SKIP_TEXT, TROMBEL_FIND_NESTED)
#undef TROMBEL_SKIP_TEXT
#undef TROMBEL_FIND_NESTED
    return nullptr;
}

const std::vector<std::string>* AllLanguages::Find(std::string_view member) {
    EnsureLoaded();
    // A dotted name picks one item of a nested member: menuNoSave.3 gives item 3 in all languages.
    // A nested member named without an index is not found here.
    if (std::size_t dot = member.find('.'); dot != std::string_view::npos) {
        const auto* items = FindNested(member.substr(0, dot));
        std::string_view digits = member.substr(dot + 1);
        std::size_t index = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
        // The number must use up everything behind the dot, so menuNoSave.3x and a bare
        // menuNoSave. both give null, as does an index past the end.
        if (!items || error != std::errc() || end != digits.data() + digits.size() || index >= items->size())
            return nullptr;
        return &(*items)[index];
    }
#define TROMBEL_FIND_TEXT(name) \
    if (member == #name) return &name.items_;
#define TROMBEL_SKIP_NESTED(name, count)
    TROMBEL_LANGUAGE_MEMBERS(TROMBEL_FIND_TEXT, TROMBEL_SKIP_NESTED)
#undef TROMBEL_FIND_TEXT
#undef TROMBEL_SKIP_NESTED
    return nullptr;
}

}  // namespace trombel
