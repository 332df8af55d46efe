/*
 * Decides a pickup's fate in CallStart and then runs it from FixedUpdate. CallStart either hides
 * the object, hands over to objectOther through StartOther, or sets startNow, without which
 * FixedUpdate does nothing. Coins and air items also set checkShowItems, and RevealChildren clears
 * it once their children are shown. Mission and challenge tokens get their visible model through
 * ReplaceMesh at each live start.
 */
#include "game/track/item_information.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/runner/move_to_magnet.h"
#include "game/track/high_items_controller.h"
#include "game/track/layout_random.h"
#include "game/track/track_displays.h"

namespace trombel {
namespace {

constexpr int kEffectsFull = 1;

bool Flying() { return Modules::useRocket || Modules::useCable; }

// The magnet's pull lives with the runner; the pickup only needs to know whether it is being pulled.
bool BeingPulled(const engine::Object& o) { return o.GetComponent<MoveToMagnet>() != nullptr; }

// A pickup that another display lends as its alternative: started as a piece starts its displays, or,
// when it carries no controller, each child in turn.
void StartAlternative(engine::Object& other) {
    other.SetActive(true);
    if (HasDisplayController(other)) {
        StartDisplay(other);
        return;
    }
    // Children that are no pickups are just shown.
    for (engine::Object* child : other.Children()) {
        child->SetActive(true);
        if (auto* item = child->GetComponent<ItemInformation>()) item->CallStart();
    }
}

}  // namespace

ENGINE_REGISTER_COMPONENT(ItemInformation)

void ItemInformation::Methods(engine::MethodTable<ItemInformation>& m) {
    m("CallStart", &ItemInformation::CallStart);
    m("ResetItem", &ItemInformation::ResetItem);
}

void ItemInformation::Hide() { object().SetActive(false); }

void ItemInformation::HideChildren() {
    for (engine::Object* child : object().Children()) child->SetActive(false);
}

// Before the run proper, pickups up to rangeTakeOff are refused so that the start stretch stays
// empty; farther ones may already go live. During the bonus effect, useBonus lifts that limit.
// States not listed refuse all pickups.
bool ItemInformation::AllowedByState() const {
    const bool nearStart = transform().Position().z <= Modules::rangeTakeOff;
    switch (Modules::statusGame) {
        case StatusGame::play: return true;
        case StatusGame::flyScene:
        case StatusGame::menu:
        case StatusGame::start: return !nearStart;
        case StatusGame::bonusEffect: return Modules::useBonus || !nearStart;
        default: return false;
    }
}

void ItemInformation::CallStart() {
    if (Modules::gameGuide == "YES" || !AllowedByState()) return Hide();
    // Under rocket or cable only air items may go live; a trampoline jump does not count here.
    if (Flying() && !heightItem) return Hide();
    // A token with nothing to count gives its place to its alternative, so a coin row it stands in stays whole.
    if (typeItem == TypeItems::missions && Modules::dataMissionsUse.empty()) return StartOther();
    if (typeItem == TypeItems::challenge && Modules::dataChallengeUse.empty()) return StartOther();
    const int r = LayoutRandom::Stream().Range(0, 100);
    // With percentShow 30, rolls below 30 go live and the rest give way to the alternative. The
    // roll uses the layout's own stream, not the global generator.
    if (r >= percentShow) return StartOther();
    if (RevealsChildren()) {
        // This also hides a coin effect still hanging under the pickup from an earlier reveal.
        HideChildren();
        checkShowItems = true;
    }
    if (typeItem == TypeItems::missions) StartMissionModel();
    if (typeItem == TypeItems::challenge && !StartChallengeLetter()) return StartOther();
    startNow = true;
}

void ItemInformation::StartOther() {
    if (objectOther) StartAlternative(*objectOther);
    Hide();
}

void ItemInformation::ReplaceMesh(engine::Object* model) {
    // Removes the model of the previous start, so that repeated starts do not stack models. With a
    // null model, meshShow stays empty.
    if (meshShow) world().Destroy(meshShow.get());
    meshShow = nullptr;
    if (!model) return;
    engine::Object* copy = world().Instantiate(*model, &object());
    copy->transform().SetLocalPosition({});
    copy->SetActive(true);
    meshShow = copy;
}

void ItemInformation::StartMissionModel() {
    // A negative index turns into a huge unsigned value, so the bounds check below catches it as
    // well.
    const auto index = static_cast<size_t>(Modules::indexItemMissions);
    // A running mission kind without a model is an authoring error; the token then shows nothing.
    ReplaceMesh(index < Modules::listMissions.size() ? Modules::listMissions[index].model.get() : nullptr);
}

// Picks the next letter by the number already collected: with 2 collected, entry 2, the third
// required one, is shown. Returns false when the word is complete or no entry matches the letter,
// and CallStart then uses the alternative.
bool ItemInformation::StartChallengeLetter() {
    const size_t n = Modules::listTextColect.size();
    if (n >= Modules::listTextRequire.size()) return false;
    valueText = Modules::listTextRequire[n];
    indexText = static_cast<int>(n);
    for (const ListChallengeClass& entry : Modules::listChallenge) {
        if (entry.value != valueText) continue;
        ReplaceMesh(entry.model.get());
        return true;
    }
    return false;
}

// Ends spinning and revealing but leaves the object visible; the next CallStart can make it live
// again.
void ItemInformation::ResetItem() {
    startNow = false;
    if (meshShow) meshShow->transform().SetLocalRotation({});
}

void ItemInformation::FixedUpdate() {
    if (!startNow) return;
    // At speedRotate 50 a tick of 0.02 s turns the model by 1 degree. A model still hidden with
    // the other children is not turned.
    if (meshShow && meshShow->ActiveSelf())
        meshShow->transform().Rotate({0, speedRotate * world().time().fixedDeltaTime, 0});
    // Pickups left far enough behind the runner are hidden during play only.
    if (Modules::statusGame == StatusGame::play && transform().Position().z <= -Modules::rangeHireBack) return Hide();
    if (RevealsChildren()) RevealChildren();
}

void ItemInformation::RevealChildren() {
    if (!checkShowItems || BeingPulled(object())) return;
    const bool anyFlight = Modules::useJumper || Flying();
    // Air items need some flight, the trampoline included. Ground coins stay hidden under rocket
    // or cable, but may appear during a trampoline jump.
    if (heightItem ? !anyFlight : Flying()) return;
    const float z = transform().Position().z;
    engine::Object* hero = Modules::mainCharacter.get();
    const float heroZ = hero ? hero->transform().Position().z : 0;
    // Reveals only between the runner and rangeShowCoin: with the runner at 0 and a range of 60, a
    // coin at 60 appears, while one at 61 waits and one at 0 is already passed.
    if (z > Modules::rangeShowCoin || z <= heroZ) return;
    if (Modules::reducedEffect <= kEffectsFull && Modules::statusGame == StatusGame::play)
        if (HighItemsController* effects = HighItemsController::Instance.get()) effects->PlayEffectCoin(&object());
    for (engine::Object* child : object().Children()) child->SetActive(true);
    // Makes the reveal happen once per start, so the effect is not played again on the next tick.
    checkShowItems = false;
}

}  // namespace trombel
