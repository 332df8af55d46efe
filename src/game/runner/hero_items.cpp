// The pickup contact and the one dispatcher every pickup and boost button ends in.
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/persistence/save_load_data.h"
#include "game/runner/hero_controller.h"
#include "game/runner/move_to_magnet.h"
#include "game/track/high_items_controller.h"
#include "game/track/item_information.h"

namespace trombel {
namespace {

// The values are positions in Modules::listIconItem, from 0 for the board to 5 for the cable, so
// the order has to match that list.
enum Icon { iconSkis = 0, iconPower, iconMagnet, iconRocket, iconXPoint, iconCable };
constexpr float kXPointDelay = 0.3f;
constexpr float kChallengePanelTime = 2;
constexpr float kJumperFly = 0.75f;
constexpr float kFlightColliderWidth = 2;

HighItemsController* Effects() { return HighItemsController::Instance.get(); }

void ShowCoins() {
    if (Modules::textCoinPlay) Modules::textCoinPlay->text = std::to_string(Modules::coinPlayer);
}

// One more of a stored item, up to its cap; false when the stock was full and nothing changed.
bool AddToStock(int& total, int cap) {
    if (total >= cap) return false;
    total += 1;
    return true;
}

void Show(engine::Object* o, bool show) {
    if (o) o->SetActive(show);
}

}  // namespace

// Contacts count only during play, so a runner that has crashed collects nothing more.
void HeroController::OnTriggerEnter(engine::Collider& other) {
    if (onlyShowMenu > 0 || Modules::statusGame != StatusGame::play) return;
    if (other.object().GetComponent<ItemInformation>()) EatItem(other.object());
}

// Handles what depends on the pickup object itself, then passes its type and x on to
// RunFunctionItem. The object must carry an ItemInformation, which OnTriggerEnter checks first.
// Cases that return skip the common end: the effect, the reset, the hiding and the dispatch.
void HeroController::EatItem(engine::Object& pickup) {
    auto* item = pickup.GetComponent<ItemInformation>();
    const engine::Vec3 point = pickup.transform().Position();
    switch (item->typeItem) {
        case TypeItems::trampoline:
        case TypeItems::roadBonus: transform().SetPosition(point); break;
        case TypeItems::challenge:
            // RunFunctionItem receives only a type and an x, so the letter and its place wait in
            // these fields for RunItemChallenge.
            valueChallenge = item->valueText;
            indexChallenge = item->indexText;
            break;
        case TypeItems::nextGate:
            if (!item->pointFllow) break;
            // Kept off the track piece until the crash removes it; the follow camera does not look at it.
            pickup.SetParent(nullptr, true);
            // SetBackObjectFollow destroys the object held here. The return keeps the gate from
            // being reset and hidden like an eaten item.
            itemCamera = &pickup;
            return;
        case TypeItems::balloon:
            transform().SetPosition(point);
            TakeBalloon(pickup);
            item->ResetItem();
            pickup.SetActive(false);
            return RunFunctionItem(TypeItems::balloon, point.x, false);
        // The two ends of a tunnel only lock and unlock the head start and stay in place, neither
        // reset nor hidden.
        case TypeItems::startTunner: return Modules::SetAllowHoverbike(false);
        case TypeItems::endTunner: return Modules::SetAllowHoverbike(true);
        default: break;
    }
    if (item->typeItem == TypeItems::coin) {
        // Pulled coins count when they arrive; a hidden first child means this coin is already eaten.
        if (pickup.GetComponent<MoveToMagnet>()) return;
        if (pickup.ChildCount() > 0 && !pickup.Child(0)->ActiveSelf()) return;
        if (HighItemsController* fx = Effects()) fx->PlayEffectEatCoins(point);
    } else if (HighItemsController* fx = Effects()) {
        fx->PlayEffectEatItems(point);
    }
    item->ResetItem();
    // Trampolines and bonus road entries stay visible after use; other pickups that get here
    // disappear.
    if (item->typeItem != TypeItems::trampoline && item->typeItem != TypeItems::roadBonus) pickup.SetActive(false);
    RunFunctionItem(item->typeItem, point.x, false);
}

// Starts a timed power-up, adds to a stock or counts a collected piece. pointXItems picks the lane
// for flights, and useBuy matters only for the score booster. A hoverboard is only stored here;
// riding it begins in UseSkis.
void HeroController::RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy) {
    switch (codeItem) {
        case TypeItems::coin:
            Modules::coinPlayer += 1;
            ShowCoins();
            break;
        case TypeItems::key:
            Modules::totalKey += 1;
            Modules::SaveKey();
            break;
        case TypeItems::sneaker:
            // The shoes are attached only if none are worn, or a second pair would hang on the
            // feet. A repeated pickup just asks for the panel again.
            if (!Modules::usePower) {
                AttachModel(Modules::itemShoeLeft.get(), "ShoeLeft");
                AttachModel(Modules::itemShoeRight.get(), "ShoeRight");
            }
            Modules::usePower = true;
            SetPanelShowItem(codeItem, iconPower);
            break;
        case TypeItems::magnet:
            // A second magnet must not attach another model or change the run style, so it only
            // asks for the panel.
            if (Modules::useMagnet) {
                SetPanelShowItem(codeItem, iconMagnet);
                break;
            }
            AttachModel(Modules::itemMagnet.get(), "Magnet");
            Modules::useMagnet = true;
            SetPanelShowItem(codeItem, iconMagnet);
            SetAniAddMagnet();
            break;
        case TypeItems::jetpack: StartRocket(pointXItems); break;
        case TypeItems::trampoline: StartJumper(pointXItems); break;
        case TypeItems::hoverbike: StartCable(pointXItems); break;
        case TypeItems::xpoint:
            if (!Modules::useXPoint) {
                // The amount added is remembered for the removal: 3 is stored, the multiplier
                // becomes 6, and RemoveXPointItem takes the 3 off again. A second pickup while
                // this one runs does not double it again.
                Modules::numberXpoint = Modules::xPointPlayer;
                Modules::xPointPlayer += Modules::numberXpoint;
                Modules::ShowPanelEffectAddPoint(Modules::numberXpoint, {}, Modules::containEffectAddPoint.get(),
                                                 kXPointDelay);
                // The multiplier has already changed; only the number on the screen waits, for the
                // same delay the effect is given.
                Invoke("UpdateXPoint", kXPointDelay);
            }
            Modules::useXPoint = true;
            SetPanelShowItem(codeItem, iconXPoint);
            break;
        case TypeItems::hoverboard:
            if (AddToStock(Modules::totalSkis, Modules::maxHoverboard)) Modules::SaveSkis();
            break;
        case TypeItems::scoreBooster:
            // A booster in use raises the multiplier by 1, while one picked up goes into the stock
            // and is saved only if there was room.
            if (useBuy) {
                Modules::xPointPlayer += 1;
                Modules::ShowPanelEffectAddPoint(1, {}, Modules::containEffectAddPoint.get(), kXPointDelay);
                Invoke("UpdateXPoint", kXPointDelay);
            } else if (AddToStock(Modules::totalScoreBooster, Modules::maxScorebooster)) {
                Modules::SaveScoreBooster();
            }
            break;
        case TypeItems::headStart:
            if (AddToStock(Modules::totalHeadStart, Modules::maxHeadstart)) Modules::SaveHeadStart();
            break;
        case TypeItems::mysteryBox:
            Modules::totalMysteryBox += 1;
            Modules::SaveMysteryBox();
            break;
        case TypeItems::balloon: StartBalloon(pointXItems); break;
        case TypeItems::roadBonus: StartBonusRoad(pointXItems); break;
        case TypeItems::boxBonus: EatBonusBox(); break;
        case TypeItems::missions: RunItemMissions(); break;
        case TypeItems::challenge: RunItemChallenge(); break;
        default: break;  // gates and tunnel ends act in the contact itself
    }
}

// A jetpack taken while one runs only asks for its panel. Otherwise the lane, flag, speed and
// style are set first and the jump comes last. SetAniAddRocket also closes any other flight.
void HeroController::StartRocket(float pointXItems) {
    if (Modules::useRocket) return SetPanelShowItem(TypeItems::jetpack, iconRocket);
    AttachModel(Modules::itemRocket.get(), "Rocket");
    SetLaneFollowItem(pointXItems);
    // A flight puts the pursuer back to its full distance, so earlier stumbles no longer count.
    Modules::distanceEnemy = 2;
    Modules::useRocket = true;
    SetPanelShowItem(TypeItems::jetpack, iconRocket);
    CreateEffectItemFly(1);
    SetAniAddRocket();
    JumpHero();
}

// Has no early return, so each trampoline launches the runner anew, and it asks for no panel. The
// speed is three quarters of a rocket's: with speedAddUseRocket at 2 it is 1.5.
void HeroController::StartJumper(float pointXItems) {
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = 2;
    Modules::useJumper = true;
    CreateEffectItemFly(kJumperFly);
    SetAniAddJumper();
    JumpHero();
}

void HeroController::StartCable(float pointXItems) {
    // As with the jetpack, a repeated hoverbike only asks for its panel and leaves lane, speed and
    // model alone.
    if (Modules::useCable) return SetPanelShowItem(TypeItems::hoverbike, iconCable);
    AttachModel(Modules::itemCable.get(), "Cable");
    SetLaneFollowItem(pointXItems);
    Modules::distanceEnemy = 2;
    Modules::useCable = true;
    SetPanelShowItem(TypeItems::hoverbike, iconCable);
    CreateEffectItemFly(1);
    SetAniAddCable();
    JumpHero();
}

// Takes one board from the stock without checking it; UseSkis has made sure there is at least one.
void HeroController::RideSkis() {
    SetPanelShowItem(TypeItems::hoverboard, iconSkis);
    Modules::useSkis = true;
    Modules::totalSkis -= 1;
    Modules::SaveSkis();
    skisNow = AttachModel(mySkis.get(), "Skis");
    // The style is changed before a clip plays, so typeAniRun already names the ride while the
    // call clip runs. The magnet is kept, and other styles are left alone.
    if (typeAniRun == TypeAniRun::runNormal) typeAniRun = TypeAniRun::runSkis;
    else if (typeAniRun == TypeAniRun::runMagnet) typeAniRun = TypeAniRun::runSkisMagnet;
    // Without a call clip the runner goes straight into the riding loop.
    if (aniCallSkis) {
        CallAniNew(aniCallSkis, TypeAniRun::callSkis, false, 1, 0, -1);
    } else {
        RemoveSpeedSlow();
        const Clip& run = typeAniRun == TypeAniRun::runSkisMagnet ? aniRunSkisMagnet : aniRunSkis;
        CallAniNew(run, typeAniRun, true, 1, Modules::moreSpeedAni, Modules::maxSpeedAni);
    }
    ResetDown(false, false);
}

// Turns the pickup's x into a lane and puts the runner exactly on it. After rounding, -1 to 1 is
// the middle: 1.4 rounds to 1 and gives lane 0, 1.6 rounds to 2 and gives lane 1, and -3 gives
// lane -1.
void HeroController::SetLaneFollowItem(float pointXItems) {
    const int r = static_cast<int>(std::nearbyint(pointXItems));
    const int lane = r < -1 ? -1 : (r > 1 ? 1 : 0);
    numberLaneOld = numberLaneNew = lane;
    engine::Vec3 p = transform().Position();
    transform().SetPosition({lane * moveLeftRight, p.y, 0});
    // The old point follows the new place, or it would still name the lane the runner has just
    // left.
    oldPointBefore = transform().Position();
}

void HeroController::CreateEffectItemFly(float numberMore) {
    Modules::speedAddMoreUse = Modules::speedAddUseRocket * numberMore;
    if (Modules::parSpeedFly)
        if (auto* lines = Modules::parSpeedFly->GetComponentInChildren<engine::ParticleSystem>(true)) {
            Modules::parSpeedFly->SetActive(true);
            lines->Play();
        }
    if (!myCollider) return;
    engine::Vec3 s = myCollider->transform().LocalScale();
    // The width is worked out from originScaleX and not from the current scale, so one flight
    // after another gives 2 times the original and not 4. Height is left as read, because a roll
    // may have halved it.
    myCollider->transform().SetLocalScale({kFlightColliderWidth * originScaleX, s.y, s.z});
}

// Undoes CreateEffectItemFly: the speed factor returns to 1, the lines stop and the collider gets
// its original width. It can be called twice without harm to the width, since that is set and not
// divided.
void HeroController::RemoveEffectItemFly() {
    Modules::speedAddMoreUse = 1;
    if (Modules::parSpeedFly)
        if (auto* lines = Modules::parSpeedFly->GetComponentInChildren<engine::ParticleSystem>(true)) lines->Stop();
    if (!myCollider) return;
    engine::Vec3 s = myCollider->transform().LocalScale();
    myCollider->transform().SetLocalScale({originScaleX, s.y, s.z});
}

void HeroController::UpdateXPoint() {
    if (Modules::textXPointPlay) Modules::textXPointPlay->text = engine::Cat("x", Modules::xPointPlayer);
}

void HeroController::RunItemMissions() {
    Modules::runItemMissions += 1;
    // Equality makes the bonus come once. A later pickup counts past the total and ends at the
    // empty check below, because the mission data has been cleared.
    if (Modules::runItemMissions == Modules::totalItemMissions) {
        Modules::newMissions = false;
        auto together = SaveLoadData::SaveTogether();
        // The finished missions have to be copied before the clear below empties them.
        Modules::dataMissionsOld = Modules::dataMissionsUse;
        Modules::SaveDataMissionsOld();
        Modules::dataMissionsUse.clear();
        Modules::SaveDataMissions();
        Show(Modules::panelMissions.get(), false);
        Modules::BonusMissionsChallenge(Modules::indexBonusMissions, "", Modules::totalBonusMissions,
                                        transform().Position());
        return;
    }
    if (Modules::dataMissionsUse.empty()) return;
    Modules::UpdateValueMissions();
    Show(Modules::panelMissions.get(), true);
}

void HeroController::RunItemChallenge() {
    // Pieces count only in order: with two collected, only the piece with index 2 is taken. A
    // repeated or early one is ignored.
    if (indexChallenge != static_cast<int>(Modules::listTextColect.size())) return;
    Modules::listTextColect.push_back(valueChallenge);
    if (Modules::listTextColect.size() >= Modules::listTextRequire.size()) {
        Modules::newChallenge = false;
        // This lives until the block ends, so both saves and the bonus call run while it is held.
        auto together = SaveLoadData::SaveTogether();
        Modules::dataChallengeOld = Modules::dataChallengeUse;
        Modules::SaveDataChallengeOld();
        Modules::dataChallengeUse.clear();
        Modules::SaveDataChallenge();
        Show(Modules::panelChallenge.get(), false);
        Modules::BonusMissionsChallenge(Modules::indexBonusChallenge, "", Modules::totalBonusChallenge,
                                        transform().Position());
        return;
    }
    if (Modules::dataChallengeUse.empty()) return;
    Modules::UpdateValueChallenge();
    Show(Modules::panelChallenge.get(), true);
    // A crash cancels this timer, and ColliderWithBarrier then hides the panel itself.
    Invoke("AudoHideChallenge", kChallengePanelTime);
}

// Called by name through Invoke, so the spelling has to stay the same as in that string.
void HeroController::AudoHideChallenge() { Show(Modules::panelChallenge.get(), false); }

}  // namespace trombel
