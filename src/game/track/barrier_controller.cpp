/*
 * Decides at each start whether an obstacle shows, then moves it along z during play and hides it
 * once it is far enough behind. CallStart sets startNow, without which FixedUpdate does nothing. A
 * lost roll starts objectOther instead.
 */
#include "game/track/barrier_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/track/item_information.h"
#include "game/track/layout_random.h"

namespace trombel {
namespace {
// Obstacles this short are cleared for a flight: a flying runner could not pass over them unseen.
constexpr float kFlightHideLength = 3;
// The horn is for a runner in or beside the vehicle's lane, at about its height.
constexpr float kHornHeight = 7, kHornSide = 5;

bool RollShows(int percent) { return LayoutRandom::Stream().Range(0, 100) < percent; }
}  // namespace

ENGINE_REGISTER_COMPONENT(BarrierController)

void BarrierController::Methods(engine::MethodTable<BarrierController>& m) {
    m("CallStart", &BarrierController::CallStart);
    m("ResetBarrier", &BarrierController::ResetBarrier);
}

// Activated before its start, because CallStart may switch it off again: a substitute barrier
// makes its own checks and roll, and may pass on to its own substitute.
void StartInstead(engine::Object& other) {
    other.SetActive(true);
    if (auto* barrier = other.GetComponent<BarrierController>()) {
        barrier->CallStart();
        return;
    }
    if (auto* pickup = other.GetComponent<ItemInformation>()) {
        pickup->CallStart();
        return;
    }
    // Neither a barrier nor a pickup: its direct children are shown, and the pickups among them
    // started.
    for (size_t i = 0; i < other.ChildCount(); ++i) {
        engine::Object* child = other.Child(i);
        child->SetActive(true);
        if (auto* pickup = child->GetComponent<ItemInformation>()) pickup->CallStart();
    }
}

bool BarrierController::StateAllowsShow() const {
    // The edge at the lower z: a centre at 50 with length 20 gives 40, which must lie beyond
    // rangeTakeOff.
    const bool nearEndClear = transform().Position().z - 0.5f * lengthBarrier > Modules::rangeTakeOff;
    switch (Modules::statusGame) {
        case StatusGame::play: return true;
        case StatusGame::flyScene:
        case StatusGame::menu:
        case StatusGame::start: return nearEndClear;
        case StatusGame::bonusEffect: return Modules::useBonus || nearEndClear;
        default: return false;
    }
}

void BarrierController::CallStart() {
    // Cleared first, so each refusal below leaves FixedUpdate idle.
    startNow = false;
    if (Modules::gameGuide == "YES" || !StateAllowsShow()) {
        object().SetActive(false);
        return;
    }
    if ((Modules::useRocket || Modules::useCable) && lengthBarrier <= kFlightHideLength) {
        object().SetActive(false);
        return;
    }
    if (RollShows(percentShow)) {
        if (listLights) listLights->SetActive(false);
        statusPlay = false;
        startNow = true;
        return;
    }
    // Only a lost roll brings the substitute; the refusals above put nothing in its place.
    if (objectOther) StartInstead(*objectOther);
    object().SetActive(false);
}

void BarrierController::FixedUpdate() {
    if (!startNow || Modules::statusGame != StatusGame::play) return;
    engine::Vec3 p = transform().Position();
    const float nearEnd = p.z - 0.5f * lengthBarrier;
    // Farther away than this, the obstacle adds no motion of its own.
    if (nearEnd <= Modules::rangeRunObj) {
        p.z += speedMove * Modules::speedGame;
        transform().SetPosition(p);
    }
    // Measured so that the whole length has passed: with length 10, rangeHireBack 5 and
    // farMoreHide 0, the near edge must reach -15, which puts the far edge at -5.
    if (nearEnd <= -lengthBarrier - Modules::rangeHireBack - farMoreHide) {
        startNow = false;
        object().SetActive(false);
        return;
    }
    if (!statusPlay && p.z <= distancePlay) TakeHornDecision();
}

// Taken once per start: a runner who changes lane later does not bring it back.
void BarrierController::TakeHornDecision() {
    // Marked before the tests, so a runner out of reach or a lost roll uses up the decision too.
    statusPlay = true;
    if (!Modules::mainCharacter) return;
    engine::Vec3 runner = Modules::mainCharacter->transform().Position(), p = transform().Position();
    if (std::abs(runner.y - p.y) >= kHornHeight || std::abs(runner.x - p.x) >= kHornSide) return;
    if (!RollShows(percentPlay)) return;
    if (audioHorn) Modules::PlayAudioClipFree(audioHorn, false);
    if (listLights) listLights->SetActive(true);
}

}  // namespace trombel
