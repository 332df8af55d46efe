/*
 * Runs a box-opening cycle: CallStart clears the last round and spawns a closed box with its glow,
 * the first tap starts the burst and schedules three delayed calls, and CreateItemBonus draws,
 * shows and pays the prize. allowTap shuts out taps while the burst plays, and openDone tells
 * whether the next tap opens the box or moves on. The stock is Modules::totalMysteryBox, charged
 * here only once a prize has been paid; the tap after that restarts the cycle or leaves the page.
 */
#include "game/economy/page_open_mystery_box.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/economy/item_bonus_information.h"
#include "game/flow/destroy_after_time.h"
#include "game/flow/result_pages.h"
#include "game/localization/localized_caption.h"
#include "game/persistence/save_load_data.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PageOpenMysteryBox)
ENGINE_REGISTER_COMPONENT(ItemBonusInformation)

namespace {
constexpr float kDestroyBoxAfter = 0.4f, kTapsAgainAfter = 1, kBurstLasts = 1.5f;
constexpr int kCoins = 0, kKeys = 1, kHoverboards = 2, kHeadStarts = 3, kScoreBoosters = 4;

// An unset template gives null, so callers must test the result where the template is optional.
// The copy is activated explicitly because its template may be kept inactive.
engine::Object* Spawn(engine::World& world, const engine::Ref<engine::Object>& original, engine::Object* parent) {
    if (!original) return nullptr;
    engine::Object* copy = world.Instantiate(*original, parent);
    copy->SetActive(true);
    return copy;
}

// Does nothing when the object or its animator is missing. With restart, a trigger left pending
// from an earlier box is cleared before the new one is set.
void Trigger(engine::Object* object, const char* trigger, bool restart = false) {
    auto* animator = object ? object->GetComponent<engine::Animator>() : nullptr;
    if (!animator) return;
    if (restart) animator->ResetTrigger(trigger);
    animator->SetTrigger(trigger);
}

void SetCount(const engine::Ref<engine::UiText>& text, int value) {
    if (text) text->text = std::to_string(value);
}
}  // namespace

// The Invoke calls below use these names as strings, so renaming an entry means changing them too.
void PageOpenMysteryBox::Methods(engine::MethodTable<PageOpenMysteryBox>& m) {
    m("CallStart", &PageOpenMysteryBox::CallStart);
    m("TapScene", &PageOpenMysteryBox::TapScene);
    m("CreateItemBonus", &PageOpenMysteryBox::CreateItemBonus);
    m("AllowClickTap", &PageOpenMysteryBox::AllowClickTap);
    m("DestroyBox", &PageOpenMysteryBox::DestroyBox);
}

// The limits are running totals of the shares, so the tests must stay in ascending order: 59 fails
// the first and gives keys, 60 gives hoverboards.
int PageOpenMysteryBox::KindOfRoll(int roll) {
    if (roll < 40) return kCoins;
    if (roll < 60) return kKeys;
    if (roll < 75) return kHoverboards;
    if (roll < 90) return kHeadStarts;
    return kScoreBoosters;
}

// The floor is applied before the rounding, so a small amount cannot round to zero: 30 is raised
// to 100, while 260 becomes 2.6, rounds to 3 and pays 300.
int PageOpenMysteryBox::RoundCoinPrize(int amount) {
    amount = std::max(amount, 100);
    return engine::RoundToInt(static_cast<float>(amount) / 100.f) * 100;
}

// The copies live under the page's container, so they go with it.
engine::Object* PageOpenMysteryBox::Page() { return object().Parent() ? object().Parent() : &object(); }

void PageOpenMysteryBox::CallStart() {
    openDone = false;
    allowTap = true;
    SetCount(textKey, Modules::totalKey);
    SetCount(textCoin, Modules::totalCoin);
    SetCount(textBox, Modules::totalMysteryBox);
    // The previous round's copies go before new ones are spawned, or they would pile up with each
    // box. The box itself is usually gone by now through DestroyBox, hence the test.
    for (engine::Ref<engine::Object>* shown : {&mysteryBoxUse, &effectAuraUse})
        if (*shown) world().Destroy(shown->get());
    for (engine::Ref<engine::Object>& prize : itemBonus)
        if (prize) world().Destroy(prize.get());
    itemBonus.clear();
    mysteryBoxUse = Spawn(world(), mysteryBox, Page());
    effectAuraUse = Spawn(world(), effectAura, Page());
    // Title and note stay hidden until CreateItemBonus has a prize to describe.
    if (textTitleItem) textTitleItem->object().SetActive(false);
    if (textNoteItem) textNoteItem->object().SetActive(false);
    ShowCaption(textStatus.get(), AllLanguages::otherTapOpen);
}

void PageOpenMysteryBox::TapScene() {
    if (!allowTap) return;
    if (!openDone) {
        // Locked until AllowClickTap runs, so a quick second tap cannot open the same box twice.
        // timeCreateItem has to stay below kTapsAgainAfter: with the defaults the box goes at 0.4
        // s, the prize comes at 0.5 s and sets openDone, and taps count again at 1 s.
        allowTap = false;
        Modules::PlayAudioClipFree(Modules::audioOpenBox, false);
        Trigger(mysteryBoxUse.get(), "TriOpen");
        Invoke("DestroyBox", kDestroyBoxAfter);
        // No field keeps the burst, so CallStart cannot remove it; its own DestroyAfterTime has
        // to.
        if (engine::Object* burst = Spawn(world(), effectExplosion, Page()))
            if (auto* expiry = burst->GetComponent<DestroyAfterTime>()) expiry->DestroyAfter(kBurstLasts);
        Invoke("CreateItemBonus", timeCreateItem);
        Invoke("AllowClickTap", kTapsAgainAfter);
        return;
    }
    Modules::PlayAudioClipFree(Modules::audioButton, false);
    if (Modules::totalMysteryBox >= 1) return CallStart();
    Leave();
}

// Drops the ref along with the box, so the next CallStart finds nothing here to destroy.
void PageOpenMysteryBox::DestroyBox() {
    if (mysteryBoxUse) world().Destroy(mysteryBoxUse.get());
    mysteryBoxUse = nullptr;
}

void PageOpenMysteryBox::AllowClickTap() { allowTap = true; }

void PageOpenMysteryBox::Leave() {
    // Any value other than "ShopItems" leads to the achievement container.
    engine::Object* target = Modules::nextPageOpenBox == "ShopItems" ? Modules::containShopItem.get()
                                                                      : Modules::containAchievement.get();
    OpenResultPage(target, Modules::containOpenBox.get());
}

void PageOpenMysteryBox::CreateItemBonus() {
    Trigger(effectAuraUse.get(), "TriOpen", true);
    int kind = KindOfRoll(engine::Random::Global().Range(0, 100));
    // The list is filled in as data and may be shorter than the number of kinds or have empty
    // slots, so index, slot and component are checked in that order.
    auto* prize = static_cast<size_t>(kind) < listItemBonus.size() && listItemBonus[kind]
                      ? listItemBonus[kind]->GetComponent<ItemBonusInformation>()
                      : nullptr;
    // Leaving here charges no box and keeps openDone false, so the next allowed tap draws again.
    if (!prize) {
        engine::log::Error(engine::Cat("mystery box: no prize template for kind ", kind));
        return;
    }
    engine::Object* copy = Spawn(world(), listItemBonus[kind], containItemBonus ? containItemBonus.get() : Page());
    // Places the copy at its container's origin, whatever position and rotation the template had.
    copy->transform().SetLocalPosition({});
    copy->transform().SetLocalRotation(engine::Quat::Identity());
    itemBonus.push_back(copy);
    Trigger(containItemBonus.get(), "TriOpen", true);

    int amount = engine::RoundToInt(engine::Random::Global().Range(prize->valueItem.x, prize->valueItem.y));
    // What is paid is what the prize shows, whichever slot it was authored in.
    kind = prize->codeItem;
    if (kind == kCoins) amount = RoundCoinPrize(amount);
    // The prize and the box it came from are saved in one commit: a kill never pays twice or loses both.
    auto together = SaveLoadData::SaveTogether();
    // `together` lives to the end of the function, so the save made in PayPrize and SaveMysteryBox
    // below both fall within it.
    PayPrize(kind, amount);

    // A nested text is indexed by its item first, then by the language.
    auto nested = [](const AllLanguages::NestedTexts& texts, int item) {
        bool known = item >= 0 && static_cast<size_t>(item) < texts.size();
        return known ? texts[static_cast<size_t>(item)][Modules::indexLanguage] : std::string();
    };
    if (textTitleItem) {
        textTitleItem->object().SetActive(true);
        UseLanguageFont(textTitleItem.get(), LanguageFont::A);
        // Items from hoverboards upwards read like "3x name", coins and keys like "300 name".
        const char* times = kind >= kHoverboards ? "x" : "";
        textTitleItem->text = engine::Cat(amount, times, " ", nested(AllLanguages::otherNameItemBonus, prize->indexInfo));
    }
    if (textNoteItem) {
        textNoteItem->object().SetActive(true);
        UseLanguageFont(textNoteItem.get(), LanguageFont::B);
        textNoteItem->text = nested(AllLanguages::otherInfoItemBonus, prize->indexInfo);
    }
    Modules::totalMysteryBox = std::max(Modules::totalMysteryBox - 1, 0);
    Modules::SaveMysteryBox();
    SetCount(textBox, Modules::totalMysteryBox);
    ShowCaption(textStatus.get(), AllLanguages::otherTapContinue);
    openDone = true;
}

// Coins and keys have no cap and refresh their counters on the page. The other kinds stop at their
// maximum and the excess is lost: two short of it, a prize of 5 adds 2. An unknown code pays score
// boosters.
void PageOpenMysteryBox::PayPrize(int kind, int amount) {
    switch (kind) {
        case kCoins:
            Modules::totalCoin += amount;
            SetCount(textCoin, Modules::totalCoin);
            Modules::SaveCoin();
            break;
        case kKeys:
            Modules::totalKey += amount;
            SetCount(textKey, Modules::totalKey);
            Modules::SaveKey();
            break;
        case kHoverboards:
            Modules::totalSkis = std::min(Modules::totalSkis + amount, Modules::maxHoverboard);
            Modules::SaveSkis();
            break;
        case kHeadStarts:
            Modules::totalHeadStart = std::min(Modules::totalHeadStart + amount, Modules::maxHeadstart);
            Modules::SaveHeadStart();
            break;
        default:
            Modules::totalScoreBooster = std::min(Modules::totalScoreBooster + amount, Modules::maxScorebooster);
            Modules::SaveScoreBooster();
            break;
    }
}

// The back key goes through TapScene, so it too is ignored while allowTap is off.
void PageOpenMysteryBox::Update() {
    // After this frame's ticks, so that the page shown next does not take the same key press.
    if (world().input().KeyPressed(engine::Key::escape)) Invoke("TapScene", 0);
}

}  // namespace trombel
