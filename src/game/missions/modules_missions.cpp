// The run's side of missions and challenges: the record in use read into counters, the progress panels and
// the payment of a finished one.
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/economy/page_open_mystery_box.h"
#include "game/flow/page_main_game.h"
#include "game/missions/mission_record.h"

namespace trombel {
namespace {

// The values are the numbers a record carries as its reward kind and also the indexes into
// listIconBonus, so inserting one in the middle would change what existing records pay.
enum RewardKind { kCoins = 0, kKeys, kHoverboards, kHeadStarts, kScoreBoosters };
constexpr engine::Color kLetterCollected{255 / 255.f, 235 / 255.f, 4 / 255.f};
constexpr engine::Color kLetterMissing{0, 40 / 255.f, 70 / 255.f};
constexpr const char* kLetterCopy = "Letter";

// A saved record that lost fields reads its missing ones as 0 rather than failing the run.
std::vector<std::string> RecordFields(const std::string& record, size_t count, const char* what) {
    std::vector<std::string> f = MissionRecord::Split(record);
    if (f.size() != count) engine::log::Warning(engine::Cat("the ", what, " in use has ", f.size(), " fields"));
    // Pads a short record with empty fields but never cuts a long one; extra fields stay and the
    // callers ignore them.
    f.resize(std::max(f.size(), count));
    return f;
}

// Adds to a capped stock; a stock already above its cap (older rules, a bought pack) keeps what it has.
int AddCapped(int& total, int amount, int cap) {
    const int before = total;
    // With a cap of 10, a stock of 8 given 5 becomes 10 and the result is 2; a stock of 12 stays
    // 12 and the result is 0.
    total = std::max(before, std::min(before + amount, cap));
    return total - before;
}

void RebuildBoostButtons() {
    engine::Object* buttons = Modules::containButtonBuy.get();
    // The buttons are rebuilt only while their container is visible, and only if the main game
    // page can be found.
    if (!buttons || !buttons->ActiveInHierarchy()) return;
    if (auto* page = engine::World::Current()->FindComponent<PageMainGame>()) page->ReCreateButtonItemBuys();
}

// Pays the reward and returns what was actually added.
int Pay(int indexBonus, int valueBonus) {
    // Each kind is added to its stock and saved before returning. A full stock gives 0, which is
    // still a valid payment; only an unknown kind gives -1.
    switch (indexBonus) {
        case kCoins: {
            // The rounded amount is what gets added and returned, so the reward panel may show a
            // different number from the one in the record.
            const int paid = PageOpenMysteryBox::RoundCoinPrize(valueBonus);
            Modules::totalCoin += paid;
            Modules::SaveCoin();
            return paid;
        }
        // Keys have no cap, unlike the three boosts below.
        case kKeys:
            Modules::totalKey += valueBonus;
            Modules::SaveKey();
            return valueBonus;
        case kHoverboards: {
            const int paid = AddCapped(Modules::totalSkis, valueBonus, Modules::maxHoverboard);
            Modules::SaveSkis();
            return paid;
        }
        case kHeadStarts: {
            const int paid = AddCapped(Modules::totalHeadStart, valueBonus, Modules::maxHeadstart);
            Modules::SaveHeadStart();
            RebuildBoostButtons();
            return paid;
        }
        case kScoreBoosters: {
            const int paid = AddCapped(Modules::totalScoreBooster, valueBonus, Modules::maxScorebooster);
            Modules::SaveScoreBooster();
            RebuildBoostButtons();
            return paid;
        }
        default: return -1;
    }
}

// The panel is read by child position: its child 1 is the content, whose children 0, 1 and 2 are
// the icon, the amount and the title row. Reordering them in the scene breaks this. A panel with
// fewer children is not opened, though the reward has been paid by then.
void ShowRewardPanel(int indexBonus, const std::string& title, int paid) {
    engine::Object* panel = Modules::panelBonus.get();
    engine::Object* content = panel && panel->ChildCount() > 1 ? panel->Child(1) : nullptr;
    if (!content || content->ChildCount() < 3) return;
    if (auto* icon = content->Child(0)->GetComponent<engine::UiImage>())
        if (static_cast<size_t>(indexBonus) < Modules::listIconBonus.size())
            icon->sprite = Modules::listIconBonus[static_cast<size_t>(indexBonus)];
    if (auto* amount = content->Child(1)->GetComponent<engine::UiText>()) amount->text = engine::Cat("x", paid);
    engine::Object* titleRow = content->Child(2);
    titleRow->SetActive(!title.empty());
    if (auto* text = titleRow->GetComponent<engine::UiText>()) text->text = title;
    panel->SetActive(true);
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->SetTrigger("TriOpen");
}

}  // namespace

// Loads the mission in use into the counters and puts its progress back to 0. A record
// "a;b;2;30;0;500" asks for 30 of item 2 and pays 500 of kind 0, coins. With no record in use it
// returns early and the counters keep their old values.
void Modules::ResetMissions() {
    if (dataMissionsUse.empty()) return;
    const auto f = RecordFields(dataMissionsUse, MissionRecord::kMissionFields, "mission");
    indexItemMissions = IntParseFast(f[MissionRecord::kItemField]);
    totalItemMissions = IntParseFast(f[MissionRecord::kCountField]);
    indexBonusMissions = IntParseFast(f[MissionRecord::kMissionRewardField]);
    totalBonusMissions = IntParseFast(f[MissionRecord::kAmountField]);
    runItemMissions = 0;
}

// Does the same for the word challenge: the word is split into letters, the collected ones are
// forgotten and the reward amount is drawn anew, so two calls on one record can give different
// amounts.
void Modules::ResetChallenge() {
    if (dataChallengeUse.empty()) return;
    const auto f = RecordFields(dataChallengeUse, MissionRecord::kChallengeFields, "challenge");
    listTextRequire = MissionRecord::Letters(f[MissionRecord::kWordField]);
    listTextColect.clear();
    indexBonusChallenge = IntParseFast(f[MissionRecord::kChallengeRewardField]);
    auto range = MissionRecord::Split(f[MissionRecord::kRangeField], ',');
    // Guarantees exactly two entries, whatever the record held. "100,300" gives a draw from 100 to
    // 299, while "500,500" pays 500.
    range.resize(2);
    const int low = IntParseFast(range[0]), high = IntParseFast(range[1]);
    // The maximum itself is never drawn; a range without room pays its minimum.
    totalBonusChallenge = high > low ? engine::Random::Global().Range(low, high) : low;
}

// Shows the wanted item's icon and the progress as collected/wanted, such as "7/30". Each part is
// skipped on its own when its child object is missing, and an item index outside listMissions
// leaves the icon unchanged.
void Modules::UpdateValueMissions() {
    engine::Object* panel = panelMissions.get();
    if (!panel) return;
    if (auto* icon = GetChildObject(panel, "IconMissions"))
        if (auto* image = icon->GetComponent<engine::UiImage>();
            image && static_cast<size_t>(indexItemMissions) < listMissions.size())
            image->sprite = listMissions[static_cast<size_t>(indexItemMissions)].icon;
    if (auto* count = GetChildObject(panel, "TextMissions"))
        if (auto* text = count->GetComponent<engine::UiText>())
            text->text = engine::Cat(runItemMissions, "/", totalItemMissions);
}

// Lays the word out again from scratch. The child named "Text" is both the first letter and the
// template for the others, so it is kept while its siblings are destroyed.
void Modules::UpdateValueChallenge() {
    engine::Object* content = panelChallenge ? GetChildObject(panelChallenge.get(), "Content") : nullptr;
    engine::Object* first = content ? content->FindChild("Text") : nullptr;
    if (!first) return;
    for (engine::Object* child : content->Children())
        if (child != first) engine::World::Current()->Destroy(child);
    for (size_t i = 0; i < listTextRequire.size(); ++i) {
        engine::Object* letter = first;
        if (i > 0) {
            letter = engine::World::Current()->Instantiate(*first, content);
            // A name other than "Text" keeps the lookup above from taking a copy for the template
            // on the next call.
            letter->name = kLetterCopy;
            letter->SetActive(true);
        }
        auto* text = letter->GetComponent<engine::UiText>();
        if (!text) continue;
        text->text = listTextRequire[i];
        // Colour goes by position: with two letters collected out of five, the first two are lit.
        // The collected letters themselves are not compared here.
        text->color = i < listTextColect.size() ? kLetterCollected : kLetterMissing;
    }
}

void Modules::BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus, engine::Vec3) {
    // Paying comes first because the panel shows what was really added: a reward of 5 with room
    // for 2 reads "x2", and a full stock reads "x0".
    const int paid = Pay(indexBonus, valueBonus);
    if (paid < 0) {
        engine::log::Warning(engine::Cat("no reward of kind ", indexBonus));
        return;
    }
    ShowRewardPanel(indexBonus, title, paid);
}

}  // namespace trombel
