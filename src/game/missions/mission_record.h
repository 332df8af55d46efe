#pragma once
// Mission and challenge records as the score service sends them, kept verbatim:
//   mission   "a;b;itemKind;count;rewardKind;rewardAmount"
//   challenge "a;b;word;rewardKind;min,max"
// The first two fields belong to the service. An offer the game cannot run (a kind outside the authored
// lists, a count of 0, an empty word, a letter without a model, a field that is not decimal digits) is
// refused as no offer, with a log line saying why.
#include <string>
#include <string_view>
#include <vector>

namespace trombel {

class MissionRecord {
public:
    static constexpr size_t kMissionFields = 6, kChallengeFields = 5;
    static constexpr size_t kItemField = 2, kCountField = 3, kMissionRewardField = 4, kAmountField = 5;
    static constexpr size_t kWordField = 2, kChallengeRewardField = 3, kRangeField = 4;
    // Coins, keys, hoverboards, head starts, score boosters.
    static constexpr int kRewardKinds = 5;

    static std::vector<std::string> Split(std::string_view record, char at = ';');
    // The word's letters, one code point each.
    static std::vector<std::string> Letters(std::string_view word);
    // Plain decimal digits, at least one.
    static bool Digits(std::string_view text);

    static bool MissionOffer(std::string_view body);
    static bool ChallengeOffer(std::string_view body);
};

}  // namespace trombel
