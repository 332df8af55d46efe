#pragma once
// The score service as the game speaks it: the forms of the requests, the reading of the replies and the
// stepped tasks that wait for them. Every wait polls; nothing is abandoned, and a failed exchange reads as
// an empty body, so it takes the refused or no-list path of its caller.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/task.h"
#include "engine/net/http_client.h"
#include "engine/ui/sprite.h"
#include "protocol/form_codec.h"

namespace trombel {

// One line of a leaderboard reply; index is the line's position among all lines, from 0.
struct ScoreLine {
    std::string name;
    std::string avatar;
    std::string score;
    int index = 0;
};

class ScoreService {
public:
    static constexpr const char* kTable = "useTrombel";
    static constexpr const char* kLimit = "30";
    static constexpr const char* kNull = "Null";
    static constexpr const char* kCountryKey = "CodeCountry";
    // Avatars are shown cropped, not scaled, to this many pixels a side.
    static constexpr int kAvatarSide = 128;

    // The endpoint path under the "scoreServiceHost" setting.
    static std::string Url(std::string_view path);
    // The service's privacy page in the player's language, or empty when no service is set.
    static std::string PrivacyUrl();
    // The saved country code, or "Null" when none is saved.
    static std::string SavedCountry();

    static protocol::FormFields PostScoreFields(const std::string& idUser);
    static protocol::FormFields CountryListFields();
    static protocol::FormFields ListFields();

    static constexpr const char* kMissionTable = "MissionsZamo";
    static constexpr const char* kChallengeTable = "ChallengeZamo";

    // "Done" exactly; anything else is a refusal.
    static bool Accepted(std::string_view body) { return body == "Done"; }
    // No list for "null" or an empty body; else the lines with at least three fields, empty lines skipped.
    static std::optional<std::vector<ScoreLine>> ParseList(std::string_view body);

    // An offer is the whole body when it splits at ';' into exactly fieldCount fields; "null", an empty
    // body or any other count is no offer.
    static std::optional<std::string> ParseOffer(std::string_view body, size_t fieldCount);

    // The score post for one owner, whose statusPost it sets: true once accepted (the race counters then
    // start again from 0), false when refused. A device without an identifier posts nothing and counts as
    // accepted.
    static engine::Task PostScore(bool& statusPost);
    // A leaderboard fetch; onList gets the parsed reply (none: no list).
    static engine::Task FetchList(std::string url, protocol::FormFields fields,
                                  std::function<void(std::optional<std::vector<ScoreLine>>)> onList);
    // A mission or challenge offer from table, waited for with the owner's own pace; onOffer gets it or none.
    static engine::Task FetchOffer(std::string url, const char* table, size_t fieldCount, float requestTime,
                                   float maxTime, std::function<void(std::optional<std::string>)> onOffer);
    // An avatar download; onPicture gets the picture's lower-left kAvatarSide square. Nothing happens for
    // "Null", a failure or a body that is no picture.
    static engine::Task DownloadAvatar(std::string url, std::function<void(engine::Sprite)> onPicture);

    // The rival panel's picture (Modules::panelHighScoreNow's "Avatar"), applied only while the panel
    // still names the rival it was fetched for: a slow picture must not land on the next rival.
    static engine::Task ShowRivalPicture(std::string url);

    // The lower-left region of at most side x side pixels.
    static engine::Sprite LowerLeftCrop(const engine::Image& picture, int side = kAvatarSide);
};

}  // namespace trombel
