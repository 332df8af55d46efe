/*
 * Sets the runner up as a menu display or a live run, restarts it, and drives it each frame.
 * ReStart clears the state of the last run and schedules the timed checks; Update then advances
 * the scripted moves and, during play, tests whether the runner has left the track. A positive
 * onlyShowMenu turns both off, so display copies stay inert.
 */
#include "game/runner/hero_controller.h"

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/blob_shadow.h"
#include "game/core/modules.h"
#include "game/scenery/shadow_fixed.h"

namespace trombel {
namespace {
// Past these the runner has left the playfield and the run ends without a crash.
constexpr float kFallOutY = -50, kSideOutX = 10;
constexpr float kBonusDropY = -5;
constexpr float kRestartKick = 7;
constexpr float kCeilingCheckEvery = 0.5f;
}  // namespace

ENGINE_REGISTER_COMPONENT(HeroController)

void HeroController::Methods(engine::MethodTable<HeroController>& m) {
    // Timed calls find methods by these strings, as ReStart's Invoke does with "UpdateFarEnemy",
    // so a renamed method needs its string changed at the callers too.
    m("ReStart", &HeroController::ReStart);
    m("ResetStatus", &HeroController::ResetStatus);
    m("SetupShowMenu", &HeroController::SetupShowMenu);
    m("MoveLeft", &HeroController::MoveLeft);
    m("MoveRight", &HeroController::MoveRight);
    m("MoveUp", &HeroController::MoveUp);
    m("MoveDown", &HeroController::MoveDown);
    m("UseSkis", &HeroController::UseSkis);
    m("SetStopGame", &HeroController::SetStopGame);
    m("UpdateFarEnemy", &HeroController::UpdateFarEnemy);
    m("ShowBoxSaveMe", &HeroController::ShowBoxSaveMe);
    m("CheckCeintBlock", &HeroController::CheckCeintBlock);
    m("RemoveGuide", &HeroController::RemoveGuide);
    // The timer panels end their power-ups by name.
    m("RemovePowerItem", &HeroController::RemovePowerItem);
    m("RemoveMagnetItem", &HeroController::RemoveMagnetItem);
    m("RemoveXPointItem", &HeroController::RemoveXPointItem);
    m("RemoveSkisItem", &HeroController::RemoveSkisItem);
    m("UpdateXPoint", &HeroController::UpdateXPoint);
    m("AudoHideChallenge", &HeroController::AudoHideChallenge);
    m("CheckEffectBonusDone", &HeroController::CheckEffectBonusDone);
    m("DestroyBalloon", &HeroController::DestroyBalloon);
    m("ClearDropZone", &HeroController::ClearDropZone);
}

// Looked up afresh on each call, because SetupShowMenu can destroy the body; Update therefore
// tests the result for null.
engine::Rigidbody* HeroController::Body() const { return object().GetComponent<engine::Rigidbody>(); }

// Records the collider's own scale and height before a roll changes them. Without a collider the
// header defaults (1, 1, 0.5) stay.
void HeroController::Start() {
    if (!myCollider) return;
    engine::Transform& t = myCollider->transform();
    originScaleY = t.LocalScale().y;
    originScaleX = t.LocalScale().x;
    originPointY = t.LocalPosition().y;
}

void HeroController::SetupShowMenu(int indexValue) {
    onlyShowMenu = indexValue;
    if (onlyShowMenu < 1) return;
    if (engine::Rigidbody* body = Body()) world().Destroy(body);
    if (myCollider) world().Destroy(myCollider.get());
    if (onlyShowMenu < 2) return;
    if (auto* shadow = object().GetComponent<engine::BlobShadow>()) world().Destroy(shadow);
    if (auto* shadow = object().GetComponent<ShadowFixed>()) world().Destroy(shadow);
}

void HeroController::ReStart() {
    if (onlyShowMenu >= 1) return;
    ResetCameraFollow();
    ResetStatus();
    ResetDown(false, false);
    numberLaneNew = numberLaneOld = 0;
    handleJumpSkisWall = 0;
    addMoreMove = 0;
    engine::Vec3 p = transform().Position();
    transform().SetPosition({0, p.y, 0});
    // ClassifyContact measures an obstacle's lane from this x, so it must follow the move to the
    // middle: an obstacle at x 1 then counts as in the runner's lane, one at x 2 does not.
    oldPointBefore = transform().Position();
    overBonusRoad = false;
    checkFalling = false;
    // The template's body is kinematic for the menu; a run needs it falling onto the track.
    SetRigibodyNormal();
    AddForceHero(kRestartKick);
    typeAniRun = TypeAniRun::runNormal;
    statusHero = StatusHero::run;
    CallAniNew(aniRunNormal, TypeAniRun::runNormal, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
    // Must precede the two calls below, or it would cancel them too.
    CancelInvoke();
    Invoke("UpdateFarEnemy", static_cast<float>(Modules::timeFarEnemy));
    InvokeRepeating("CheckCeintBlock", kCeilingCheckEvery, kCeilingCheckEvery);
}

// Leaves checkFalling alone, so Airborne() can still be true afterwards; ReStart clears that flag
// itself.
void HeroController::ResetStatus() {
    mesStartMove = mesStartJump = mesStartBack = false;
    doneMoveLeftRight = doneJumpHero = doneBackHero = true;
}

void HeroController::Update() {
    if (onlyShowMenu > 0 || Modules::statusGame == StatusGame::stop) return;
    ReturnRunBasic();
    RunMoveHero();
    RunJumpHero();
    RunBackHero();
    RunFlyBalloon();
    if (engine::Rigidbody* body = Body(); body && body->IsSleeping()) body->WakeUp();
    // Moves above also run outside play, as the balloon does in flyScene; the fall tests do not.
    if (Modules::statusGame != StatusGame::play) return;
    if (Modules::useBonus && transform().Position().y < kBonusDropY) {
        SetDownBonusRoad(0);
        return;
    }
    CheckBounds();
}

// The limits themselves are still inside: x 10 plays on, x 10.1 ends the run. Leaving the play
// status keeps Update from calling this again next frame.
void HeroController::CheckBounds() {
    engine::Vec3 p = transform().Position();
    if (p.y >= kFallOutY && p.x <= kSideOutX && p.x >= -kSideOutX) return;
    Modules::startViewOnline = false;
    Modules::statusGame = StatusGame::over;
    Modules::HandleGameOver();
}

}  // namespace trombel
