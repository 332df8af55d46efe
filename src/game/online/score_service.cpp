/*
 * Turns the game's score data into form posts and the text replies into lists, offers and
 * pictures. The score, list and offer requests run through Exchange, which polls until the reply
 * is there and then passes its body to a parser and the caller's callback; avatars have a polling
 * loop of their own. The post reads the player's name, score and race counters from Modules, and
 * an accepted reply clears those counters. Callbacks arrive later, so whatever they refer to must
 * still exist then.
 */
#include "game/online/score_service.h"

#include <cctype>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/settings.h"
#include "engine/core/world.h"
#include "engine/device/device.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/localization/all_languages.h"
#include "game/persistence/save_load_data.h"

namespace trombel {
namespace {

// Avatars poll at a fixed pace, whatever the score requests use.
constexpr double kAvatarPoll = 0.1;

// The current world is dereferenced, so one must exist whenever a request is started.
engine::HttpClient& Client() { return engine::HttpClient::Of(*engine::World::Current()); }

// Empty pieces are kept: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece.
// The pieces are views into the text and must not outlive it.
std::vector<std::string_view> Split(std::string_view text, char at) {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (;;) {
        size_t end = text.find(at, from);
        parts.push_back(text.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) return parts;
        from = end + 1;
    }
}

// The wait of every score-service request: fine polling up to maxTime, then as long as it takes.
engine::Task Exchange(std::string url, protocol::FormFields fields, std::function<void(const std::string&)> onBody,
                      float requestTime = Modules::requestTime, float maxTime = Modules::maxTime) {
    engine::HttpRequestRef request = Client().PostForm(url, protocol::EncodeForm(fields));
    // Adds up the planned pauses rather than measured time: with a pause of 0.5 and a maximum of
    // 2, it checks after each of up to four pauses before moving on to the open-ended wait.
    for (float waited = 0; !request->Done() && waited < maxTime; waited += requestTime)
        co_await engine::Seconds(requestTime);
    if (!request->Done()) co_await engine::Until([request] { return request->Done(); });
    onBody(request->Text());
}

}  // namespace

// Trailing slashes are cut so that the join has exactly one: "host/" and "privacy" give
// "host/privacy".
std::string ScoreService::Url(std::string_view path) {
    std::string host = engine::Settings::GetString("scoreServiceHost", "http://127.0.0.1:8642");
    while (!host.empty() && host.back() == '/') host.pop_back();
    return engine::Cat(host, "/", path);
}

std::string ScoreService::PrivacyUrl() {
    // Checked here because Url would turn an empty host into "/privacy", which is not empty.
    if (engine::Settings::GetString("scoreServiceHost", "http://127.0.0.1:8642").empty()) return "";
    // An index outside the list throws; a negative one becomes huge in the cast and throws too.
    std::string language = AllLanguages::listLangShort.at(static_cast<size_t>(Modules::indexLanguage));
    // The cast to unsigned char is needed because tolower is undefined for negative char values.
    for (char& c : language) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return Url("privacy") + "?lang=" + language;
}

// Both the score post and the country list send this value, so they name the same country even
// when it is "Null".
std::string ScoreService::SavedCountry() {
    std::string code = SaveLoadData::LoadData(kCountryKey, true);
    return code.empty() ? kNull : code;
}

protocol::FormFields ScoreService::PostScoreFields(const std::string& idUser) {
    return {{"table", kTable},
            {"idUser", idUser},
            {"name", Modules::fbName},
            {"avatar", Modules::fbLinkAvatar.empty() ? kNull : Modules::fbLinkAvatar},
            {"score", std::to_string(engine::RoundToInt(Modules::totalScore))},
            {"country", SavedCountry()},
            {"win", std::to_string(Modules::winNow)},
            {"lose", std::to_string(Modules::loseNow)},
            {"fail", std::to_string(Modules::failNow)}};
}

protocol::FormFields ScoreService::CountryListFields() {
    return {{"table", kTable}, {"limit", kLimit}, {"country", SavedCountry()}};
}

protocol::FormFields ScoreService::ListFields() { return {{"table", kTable}, {"limit", kLimit}}; }

// The result tells two cases apart: nullopt for no list, and an empty vector for a reply without a
// usable line.
std::optional<std::vector<ScoreLine>> ScoreService::ParseList(std::string_view body) {
    if (body.empty() || body == "null") return std::nullopt;
    std::vector<ScoreLine> lines;
    int index = 0;
    for (std::string_view line : Split(body, '\n')) {
        // The number is taken before any line is skipped, so a blank second line leaves the
        // entries around it with indexes 0 and 2.
        const int n = index++;
        if (line.empty()) continue;
        auto fields = Split(line, ';');
        if (fields.size() < 3) {
            engine::log::Info(engine::Cat("score list: line ", n, " has fewer than three fields"));
            continue;
        }
        // The fields are copied into strings because the views point into the reply body, which
        // the lines may outlive.
        lines.push_back({std::string(fields[0]), std::string(fields[1]), std::string(fields[2]), n});
    }
    return lines;
}

std::optional<std::string> ScoreService::ParseOffer(std::string_view body, size_t fieldCount) {
    if (body.empty() || body == "null") return std::nullopt;
    // Empty fields count too, so "a;;b" passes for a fieldCount of 3.
    if (Split(body, ';').size() != fieldCount) {
        engine::log::Info(engine::Cat("offer of ", Split(body, ';').size(), " fields, not ", fieldCount));
        return std::nullopt;
    }
    return std::string(body);
}

// This is a plain function, not a coroutine: the identifier check and the form are done at the
// call, so later score changes are not in this post. The task keeps a reference to statusPost,
// whose owner must outlive it.
engine::Task ScoreService::PostScore(bool& statusPost) {
    const std::string id = engine::Device::Current().UniqueIdentifier();
    if (id == kNull) {
        statusPost = true;
        return {};
    }
    return Exchange(Url(Modules::linkPost), PostScoreFields(id), [&statusPost](const std::string& body) {
        statusPost = Accepted(body);
        if (!statusPost) return;
        // The counters are cleared only on acceptance, so a refused or failed post keeps them for
        // the next one.
        Modules::winNow = 0;
        Modules::loseNow = 0;
        Modules::failNow = 0;
    });
}

engine::Task ScoreService::FetchList(std::string url, protocol::FormFields fields,
                                     std::function<void(std::optional<std::vector<ScoreLine>>)> onList) {
    return Exchange(std::move(url), std::move(fields),
                    [onList = std::move(onList)](const std::string& body) { onList(ParseList(body)); });
}

// The given pace replaces the Modules defaults that the other exchanges use.
engine::Task ScoreService::FetchOffer(std::string url, const char* table, size_t fieldCount, float requestTime,
                                      float maxTime, std::function<void(std::optional<std::string>)> onOffer) {
    return Exchange(
        std::move(url), {{"table", table}},
        [fieldCount, onOffer = std::move(onOffer)](const std::string& body) { onOffer(ParseOffer(body, fieldCount)); },
        requestTime, maxTime);
}

// The parameters are taken by value because the coroutine needs them after its waits. Unlike the
// list and offer callbacks, onPicture is not called at all on failure.
engine::Task ScoreService::DownloadAvatar(std::string url, std::function<void(engine::Sprite)> onPicture) {
    if (url.empty() || url == kNull) co_return;
    engine::HttpRequestRef request = Client().GetPicture(url);
    while (!request->Done()) co_await engine::Seconds(kAvatarPoll);
    if (request->Failed() || !request->Picture()) co_return;
    onPicture(LowerLeftCrop(*request->Picture()));
}

engine::Task ScoreService::ShowRivalPicture(std::string url) {
    engine::Object* panel = Modules::panelHighScoreNow.get();
    auto* name = panel ? panel->GetComponentInChild<engine::UiText>("TextHighScore") : nullptr;
    auto* avatar = panel ? panel->GetComponentInChild<engine::UiImage>("Avatar") : nullptr;
    if (!avatar) return {};
    // The rival's name is copied at the call and compared when the picture arrives. If the panel
    // has no name text, that comparison is skipped.
    return DownloadAvatar(std::move(url), [avatar = engine::Ref<engine::UiImage>(avatar),
                                           name = engine::Ref<engine::UiText>(name),
                                           rival = name ? name->text : std::string()](engine::Sprite picture) {
        if (!avatar || (name && name->text != rival)) return;
        avatar->sprite = std::move(picture);
    });
}

engine::Sprite ScoreService::LowerLeftCrop(const engine::Image& picture, int side) {
    // A picture smaller than the side keeps its own size, without padding: 100 x 50 stays 100 x
    // 50.
    const int w = std::min(picture.width, side), h = std::min(picture.height, side);
    auto crop = std::make_shared<engine::Image>(w, h);
    // Rows are kept from the top, so the lower rows are the last ones.
    for (int y = 0; y < h; ++y) {
        // Each pixel has 4 bytes. For a 200 x 300 picture and a side of 128, copying starts at row
        // 172 and takes the first 128 pixels of each row.
        const uint8_t* from = &picture.rgba[(static_cast<size_t>(picture.height - h + y) * picture.width) * 4];
        std::copy(from, from + static_cast<size_t>(w) * 4, &crop->rgba[static_cast<size_t>(y) * w * 4]);
    }
    return engine::Sprite::FromImage(std::move(crop));
}

}  // namespace trombel
