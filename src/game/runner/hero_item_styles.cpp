// How power-ups start and end on the runner: its run styles, the end operations, the revive clean-up and
// the ceiling check that locks the head start under roofs.
#include "engine/core/layers.h"
#include "engine/core/object.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {

constexpr float kNoCap = -1;
constexpr const char* kOpenSkyLayer = "Default";

engine::Object* Character() { return Modules::mainCharacter.get(); }

}  // namespace

// The body code selects the row in the model's placement table. The result is null when there is
// no model or no place for it on this body.
engine::Object* HeroController::AttachModel(engine::Object* model, const char* name) {
    if (!model) return nullptr;
    return Modules::SetModelUseItem(&object(), codeBody, model, name, true);
}

// The style is stored first because the jump, roll and fall clips are chosen by typeAniRun. A
// style without a loop in this list is only stored. With resetDown a running roll ends too,
// without a downward kick or a check for a fall.
void HeroController::PlayRunStyle(TypeAniRun style, bool resetDown) {
    typeAniRun = style;
    const Clip* clip = nullptr;
    switch (style) {
        case TypeAniRun::runNormal: clip = &aniRunNormal; break;
        case TypeAniRun::runMagnet: clip = &aniRunMagnet; break;
        case TypeAniRun::runSkis: clip = &aniRunSkis; break;
        case TypeAniRun::runSkisMagnet: clip = &aniRunSkisMagnet; break;
        case TypeAniRun::runRocket: clip = &aniRunRocket; break;
        case TypeAniRun::runRocketMagnet: clip = &aniRunRocketMagnet; break;
        case TypeAniRun::runCable: clip = &aniRunCable; break;
        case TypeAniRun::runCableMagnet: clip = &aniRunCableMagnet; break;
        default: break;
    }
    if (clip) CallAniNew(*clip, style, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
    if (resetDown) ResetDown(false, false);
}

// Each style changes to its twin with the magnet, so the board or the vehicle is kept: runSkis
// becomes runSkisMagnet. The jumper has no twin and keeps its style; SetAniAfterFall reads
// useMagnet when that flight ends.
void HeroController::SetAniAddMagnet() {
    switch (typeAniRun) {
        case TypeAniRun::runNormal: return PlayRunStyle(TypeAniRun::runMagnet, true);
        case TypeAniRun::runSkis: return PlayRunStyle(TypeAniRun::runSkisMagnet, true);
        case TypeAniRun::runRocket: return PlayRunStyle(TypeAniRun::runRocketMagnet, true);
        case TypeAniRun::runCable: return PlayRunStyle(TypeAniRun::runCableMagnet, true);
        default: return;
    }
}

void HeroController::SetAniRemoveMagnet() {
    switch (typeAniRun) {
        case TypeAniRun::runMagnet: return PlayRunStyle(TypeAniRun::runNormal, true);
        case TypeAniRun::runSkisMagnet: return PlayRunStyle(TypeAniRun::runSkis, true);
        case TypeAniRun::runRocketMagnet: return PlayRunStyle(TypeAniRun::runRocket, true);
        case TypeAniRun::runCableMagnet: return PlayRunStyle(TypeAniRun::runCable, true);
        default: return;
    }
}

// In flight typeAniRun holds a flight style, so the loss of the board changes nothing here.
// SetAniAfterFall sees the cleared useSkis later.
void HeroController::SetAniRemoveSkis() {
    if (typeAniRun == TypeAniRun::runSkis) PlayRunStyle(TypeAniRun::runNormal, true);
    else if (typeAniRun == TypeAniRun::runSkisMagnet) PlayRunStyle(TypeAniRun::runMagnet, true);
}

void HeroController::HideRidingBoard() {
    // Stored only when a board was found, so a call without one does not wipe the board remembered
    // earlier.
    if (engine::Object* board = Modules::HideModelUseItem(&object(), "Skis")) skisHide = board;
}

// The jetpack takes over from the hoverbike and the jumper. Their flags are cleared directly:
// StartRocket has just set the speed and the wide collider, and RemoveCableItem would undo both
// through RemoveEffectItemFly. The roll is not reset.
void HeroController::SetAniAddRocket() {
    RemoveProgress(TypeItems::hoverbike);
    HideRidingBoard();
    Modules::useCable = false;
    Modules::RemoveModelUseItem(&object(), "Cable");
    Modules::useJumper = false;
    PlayRunStyle(Modules::useMagnet ? TypeAniRun::runRocketMagnet : TypeAniRun::runRocket, false);
}

// The mirror of SetAniAddRocket, with the jetpack as the flight that gives way.
void HeroController::SetAniAddCable() {
    RemoveProgress(TypeItems::jetpack);
    HideRidingBoard();
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(&object(), "Rocket");
    Modules::useJumper = false;
    PlayRunStyle(Modules::useMagnet ? TypeAniRun::runCableMagnet : TypeAniRun::runCable, false);
}

void HeroController::SetAniAddJumper() {
    RemoveProgress(TypeItems::jetpack);
    RemoveProgress(TypeItems::hoverbike);
    HideRidingBoard();
    // False leaves out the fall clip, because the runner passes from one flight straight into the
    // next.
    if (Modules::useCable) RemoveCableItem(false);
    if (Modules::useRocket) RemoveRocketItem(false);
    typeAniRun = TypeAniRun::runJumper;
    CallAniNew(aniRunJumper, TypeAniRun::runJumper, false, 1, 0, kNoCap);
}

// The fall clip depends on the flight that ends, so typeAniRun has to be read before
// SetAniAfterFall replaces it. An unset clip is skipped, but the ground style is still chosen.
void HeroController::SetAniRemoveJumperRocketCable() {
    const Clip* fall = nullptr;
    TypeAniRun kind = TypeAniRun::fallRocket;
    if (typeAniRun == TypeAniRun::runRocket || typeAniRun == TypeAniRun::runRocketMagnet) fall = &aniFallRocket;
    else if (typeAniRun == TypeAniRun::runJumper) fall = &aniFallJumper, kind = TypeAniRun::fallJumper;
    else if (typeAniRun == TypeAniRun::runCable || typeAniRun == TypeAniRun::runCableMagnet)
        fall = &aniFallCable, kind = TypeAniRun::fallCable;
    if (fall && *fall) CallAniNew(*fall, kind, false, 1, 0, kNoCap);
    SetAniAfterFall();
}

// Chooses the ground style from the flags, since the board or the magnet may have come or gone
// during the flight. With useSkis true and useMagnet false it is runSkis. No clip is started here.
void HeroController::SetAniAfterFall() {
    if (Modules::useSkis) typeAniRun = Modules::useMagnet ? TypeAniRun::runSkisMagnet : TypeAniRun::runSkis;
    else typeAniRun = Modules::useMagnet ? TypeAniRun::runMagnet : TypeAniRun::runNormal;
}

void HeroController::RemovePowerItem() {
    Modules::usePower = false;
    Modules::RemoveModelUseItem(Character(), "ShoeLeft");
    Modules::RemoveModelUseItem(Character(), "ShoeRight");
}

// With setAni false only the flag and the model go, and the running clip stays as it is.
void HeroController::RemoveMagnetItem(bool setAni) {
    Modules::useMagnet = false;
    Modules::RemoveModelUseItem(Character(), "Magnet");
    if (setAni) SetAniRemoveMagnet();
}

void HeroController::RemoveSkisItem(bool setAni) {
    Modules::useSkis = false;
    Modules::RemoveModelUseItem(Character(), "Skis");
    // The model has just been removed, so the reference to it must not be kept.
    skisNow = nullptr;
    if (setAni) SetAniRemoveSkis();
}

// The flag is cleared before the animation changes, and the speed and collider width go back to
// normal last, whether or not a fall clip is asked for.
void HeroController::RemoveRocketItem(bool setAni) {
    Modules::useRocket = false;
    Modules::RemoveModelUseItem(Character(), "Rocket");
    if (setAni) SetAniRemoveJumperRocketCable();
    RemoveEffectItemFly();
}

void HeroController::RemoveJumperItem(bool setAni) {
    Modules::useJumper = false;
    if (setAni) SetAniRemoveJumperRocketCable();
    RemoveEffectItemFly();
}

void HeroController::RemoveCableItem(bool setAni) {
    Modules::useCable = false;
    Modules::RemoveModelUseItem(Character(), "Cable");
    if (setAni) SetAniRemoveJumperRocketCable();
    RemoveEffectItemFly();
}

// Takes off the amount that was added at the start instead of halving. If 5 became 10 and a
// booster made it 11, the result is 11 - 5 = 6, so the booster's point survives. The flag keeps
// the amount from being taken off twice.
void HeroController::RemoveXPointItem() {
    if (!Modules::useXPoint) return;
    Modules::xPointPlayer -= Modules::numberXpoint;
    UpdateXPoint();
    Modules::useXPoint = false;
}

void HeroController::ResetItemUse() {
    // These are the names the copies carry on the bones. A model that is not worn is not found and
    // is passed over.
    for (const char* name : {"Skis", "ShoeLeft", "ShoeRight", "Magnet", "Rocket", "Parasol", "Cable"})
        Modules::RemoveModelUseItem(Character(), name);
    if (!Modules::useXPoint) return;
    Modules::xPointPlayer -= Modules::numberXpoint;
    UpdateXPoint();
}

// Looks straight up without a distance limit. Nothing above unlocks the head start and a roof
// locks it. The tutorial is left out because GuideSkisStep unlocks the button itself.
void HeroController::CheckCeintBlock() {
    if (Modules::statusGame != StatusGame::play || Modules::gameGuide == "YES" || Modules::useBonus) return;
    if (!pointCheckRay) return;
    // The runner's own body is no roof.
    const unsigned mask = engine::Layers::kAll & ~engine::Layers::Mask(object().layer);
    auto hit = engine::Physics::Raycast(world(), pointCheckRay->transform().Position(), {0, 1, 0},
                                        engine::Physics::kInfinity, mask);
    if (!hit) return Modules::SetAllowHoverbike(true);
    // A hit on this layer is no roof, but no proof of open sky either, so the button keeps its
    // last state.
    if (hit->object->layer == engine::Layers::NameToLayer(kOpenSkyLayer)) return;
    Modules::SetAllowHoverbike(false);
}

}  // namespace trombel
