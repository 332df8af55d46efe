/*
 * Splits offer records into fields and decides whether a mission or challenge offer can be used.
 * Each check runs in order and the first failure logs its reason and returns false, so later
 * checks may rely on earlier ones. The mission and letter checks compare against the lists in
 * Modules, which must be filled before an offer is judged, or every well-formed offer is refused.
 */
#include "game/missions/mission_record.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/text/utf8.h"
#include "game/core/modules.h"

namespace trombel {
namespace {

// Keeps the record out of the log: its opaque fields are the service's business.
bool Refuse(const char* what, std::string_view reason) {
    engine::log::Info(engine::Cat(what, " offer refused: ", reason));
    return false;
}

// Kinds run from 0 to kRewardKinds - 1; the digit test comes first so that only a plain number is
// parsed.
bool RewardKind(std::string_view field) {
    return MissionRecord::Digits(field) && Modules::IntParseFast(field) < MissionRecord::kRewardKinds;
}

// The letter must match an entry's value exactly, and an entry without a model does not count.
bool HasLetterModel(const std::string& letter) {
    return std::any_of(Modules::listChallenge.begin(), Modules::listChallenge.end(),
                       [&](const ListChallengeClass& entry) { return entry.value == letter && entry.model; });
}

}  // namespace

// Returns at least one field, and keeps empty ones: "3,,5" split at a comma gives "3", "" and "5".
// The exact field counts checked below depend on this.
std::vector<std::string> MissionRecord::Split(std::string_view record, char at) {
    std::vector<std::string> fields;
    size_t from = 0;
    for (;;) {
        const size_t end = record.find(at, from);
        fields.emplace_back(record.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
        if (end == std::string_view::npos) return fields;
        from = end + 1;
    }
}

// One entry per code point, not per byte, so a two-byte Cyrillic letter stays whole. A letter
// written as a base and a combining accent becomes two entries, each needing its own model.
std::vector<std::string> MissionRecord::Letters(std::string_view word) {
    std::vector<std::string> letters;
    for (char32_t cp : engine::DecodeUtf8(word)) {
        std::string letter;
        engine::AppendUtf8(letter, cp);
        letters.push_back(std::move(letter));
    }
    return letters;
}

bool MissionRecord::Digits(std::string_view text) {
    // Longer numbers would overflow the plain digit reading.
    constexpr size_t kMaxDigits = 9;
    // The empty test is needed because all_of is true for an empty range. Nine digits reach at
    // most 999999999, which fits a 32-bit int; signs and spaces are refused.
    return !text.empty() && text.size() <= kMaxDigits &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool MissionRecord::MissionOffer(std::string_view body) {
    const auto f = Split(body);
    // Must come before the other checks, which index the fields by fixed positions.
    if (f.size() != kMissionFields) return Refuse("mission", engine::Cat(f.size(), " fields"));
    // The item kind indexes listMissions, so with 8 entries "7" passes and "8" is refused.
    if (!Digits(f[kItemField]) ||
        static_cast<size_t>(Modules::IntParseFast(f[kItemField])) >= Modules::listMissions.size())
        return Refuse("mission", engine::Cat("no item kind \"", f[kItemField], "\""));
    if (!Digits(f[kCountField]) || Modules::IntParseFast(f[kCountField]) == 0)
        return Refuse("mission", engine::Cat("count \"", f[kCountField], "\""));
    if (!RewardKind(f[kMissionRewardField]))
        return Refuse("mission", engine::Cat("no reward kind \"", f[kMissionRewardField], "\""));
    // Unlike the count above, an amount of zero is accepted.
    if (!Digits(f[kAmountField])) return Refuse("mission", engine::Cat("reward amount \"", f[kAmountField], "\""));
    return true;
}

bool MissionRecord::ChallengeOffer(std::string_view body) {
    const auto f = Split(body);
    if (f.size() != kChallengeFields) return Refuse("challenge", engine::Cat(f.size(), " fields"));
    if (f[kWordField].empty()) return Refuse("challenge", "empty word");
    // One letter without a model refuses the whole word.
    for (const std::string& letter : Letters(f[kWordField]))
        if (!HasLetterModel(letter))
            return Refuse("challenge", engine::Cat("no model for the letter \"", letter, "\""));
    if (!RewardKind(f[kChallengeRewardField]))
        return Refuse("challenge", engine::Cat("no reward kind \"", f[kChallengeRewardField], "\""));
    // The range is a single field holding two numbers, such as "5,10"; a lone "5" or a third
    // number is refused.
    const auto range = Split(f[kRangeField], ',');
    if (range.size() != 2 || !Digits(range[0]) || !Digits(range[1]))
        return Refuse("challenge", engine::Cat("reward range \"", f[kRangeField], "\""));
    return true;
}

}  // namespace trombel
