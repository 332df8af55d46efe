#pragma once
// The player's runner: a character template carrying this component. The live copy steers between three
// lanes while the track streams past it (it never moves forward); display copies on the menu pages only
// play menu clips. Its lanes, animation and actions live in the hero_*.cpp files.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/reflect.h"
#include "engine/physics/raycast_hit.h"
#include "engine/ui/sprite.h"
#include "game/core/enums.h"

namespace engine {
class Collider;
class Rigidbody;
struct Contact;
}  // namespace engine

namespace trombel {

class BarrierInformation;
using Clip = engine::ClipHandle;
using ClipList = std::vector<engine::ClipHandle>;

class HeroController : public engine::Component {
    ENGINE_COMPONENT(HeroController)
public:
    // Identity and shop data.
    std::string idHero = "001";
    std::string codeBody = "N01";
    float costHero = 10000;
    int noteHero = 0;
    engine::Sprite iconSale;
    std::vector<engine::Ref<engine::Object>> listObjectHide;
    engine::Ref<engine::Object> modelIdelStun, modelIdelWin, modelIdelLose;

    // Animation: every clip is played on aniHero by name.
    engine::Ref<engine::Animation> aniHero;
    Clip aniRunNormal, aniRunMagnet, aniRunSkis, aniRunSkisMagnet, aniRunRocket, aniRunRocketMagnet;
    Clip aniRunCable, aniRunCableMagnet, aniRunJumper, aniRunBonus;
    ClipList aniJumpNormal, aniJumpPower, aniJumpMagnet, aniJumpMagnetPower;
    ClipList aniJumpSkis, aniJumpSkisPower, aniJumpSkisMagnet, aniJumpSkisMagnetPower;
    ClipList aniDownNormal, aniDownMagnet, aniDownSkis, aniDownSkisMagnet;
    Clip aniFallNormal, aniFallMagnet, aniFallSkis, aniFallSkisMagnet, aniFallRocket, aniFallJumper, aniFallCable;
    Clip aniLeftNormal, aniLeftMagnet, aniLeftSkis, aniLeftSkisMagnet, aniLeftRocket, aniLeftRocketMagnet;
    ClipList aniLeftCable, aniLeftCableMagnet;
    Clip aniRightNormal, aniRightMagnet, aniRightSkis, aniRightSkisMagnet, aniRightRocket, aniRightRocketMagnet;
    ClipList aniRightCable, aniRightCableMagnet;
    Clip aniLeftSkisWall, aniRightSkisWall, aniLeftSkisWallMagnet, aniRightSkisWallMagnet;
    Clip aniDieFront, aniDieBack, aniDieBackScene, aniDieCatch;
    Clip aniCallSkis, aniMoveUp, aniMoveDown, aniDriver, aniSideLeft, aniSideRight, aniIdleMenu;
    // Played by the menu pages and the start of a run, not by the runner itself.
    Clip aniActionMenu, aniOhNoMenu;
    float numSpeedAni = 3;
    // Speed factor of every scripted move (lane change, jump, bounce back, balloon).
    float numSpeedAct = 2;

    // Geometry and tuning.
    engine::Ref<engine::Object> pointCheckRay;
    // Its x and z are where a run starts (at the track height).
    engine::Ref<engine::Object> pointShowHero;
    float moveLeftRight = 5;
    float speedMoveLeftRight = 1;
    float speedMoveBack = 1;
    float jumpNormalHeight = 5, speedJumpNormal = 1;
    float jumpPowerHeight = 7, speedJumpPower = 1;
    float jumpRocketHeight = 20, speedJumpRocket = 1;
    float jumpJumperHeight = 20, speedJumpJumper = 1;
    float jumpCableHeight = 20, speedJumpCable = 1;
    float jumpBonusHeight = 10, speedJumpBonus = 1;
    // Hangs at the top of a jump, seconds: trampoline, sneakers, and the plain hang every jump ends with.
    float timeFallJumper = 2, timeFallPower = 0.3f, timeFallNormal = 0.2f;
    float balloonHeight = 100, speedBalloonFly = 1;
    // The balloon does not hover at the top: it falls in the frame it gets there.
    float timeFlying = 0;
    engine::Ref<engine::Object> mySkis;
    // The child carrying the body collider; rolling halves it.
    engine::Ref<engine::Object> myCollider;
    // Read by the camera during the bonus road.
    bool hideMeshBonus = false;

    template <class V>
    void Fields(V& v) {
        v("idHero", idHero);
        v("codeBody", codeBody);
        v("costHero", costHero);
        v("noteHero", noteHero);
        v("iconSale", iconSale);
        v("listObjectHide", listObjectHide);
        v("modelIdelStun", modelIdelStun);
        v("modelIdelWin", modelIdelWin);
        v("modelIdelLose", modelIdelLose);
        v("aniHero", aniHero);
        v("aniRunNormal", aniRunNormal);
        v("aniRunMagnet", aniRunMagnet);
        v("aniRunSkis", aniRunSkis);
        v("aniRunSkisMagnet", aniRunSkisMagnet);
        v("aniRunRocket", aniRunRocket);
        v("aniRunRocketMagnet", aniRunRocketMagnet);
        v("aniRunCable", aniRunCable);
        v("aniRunCableMagnet", aniRunCableMagnet);
        v("aniRunJumper", aniRunJumper);
        v("aniRunBonus", aniRunBonus);
        v("aniJumpNormal", aniJumpNormal);
        v("aniJumpPower", aniJumpPower);
        v("aniJumpMagnet", aniJumpMagnet);
        v("aniJumpMagnetPower", aniJumpMagnetPower);
        v("aniJumpSkis", aniJumpSkis);
        v("aniJumpSkisPower", aniJumpSkisPower);
        v("aniJumpSkisMagnet", aniJumpSkisMagnet);
        v("aniJumpSkisMagnetPower", aniJumpSkisMagnetPower);
        v("aniDownNormal", aniDownNormal);
        v("aniDownMagnet", aniDownMagnet);
        v("aniDownSkis", aniDownSkis);
        v("aniDownSkisMagnet", aniDownSkisMagnet);
        v("aniFallNormal", aniFallNormal);
        v("aniFallMagnet", aniFallMagnet);
        v("aniFallSkis", aniFallSkis);
        v("aniFallSkisMagnet", aniFallSkisMagnet);
        v("aniFallRocket", aniFallRocket);
        v("aniFallJumper", aniFallJumper);
        v("aniFallCable", aniFallCable);
        v("aniLeftNormal", aniLeftNormal);
        v("aniLeftMagnet", aniLeftMagnet);
        v("aniLeftSkis", aniLeftSkis);
        v("aniLeftSkisMagnet", aniLeftSkisMagnet);
        v("aniLeftRocket", aniLeftRocket);
        v("aniLeftRocketMagnet", aniLeftRocketMagnet);
        v("aniLeftCable", aniLeftCable);
        v("aniLeftCableMagnet", aniLeftCableMagnet);
        v("aniRightNormal", aniRightNormal);
        v("aniRightMagnet", aniRightMagnet);
        v("aniRightSkis", aniRightSkis);
        v("aniRightSkisMagnet", aniRightSkisMagnet);
        v("aniRightRocket", aniRightRocket);
        v("aniRightRocketMagnet", aniRightRocketMagnet);
        v("aniRightCable", aniRightCable);
        v("aniRightCableMagnet", aniRightCableMagnet);
        v("aniLeftSkisWall", aniLeftSkisWall);
        v("aniRightSkisWall", aniRightSkisWall);
        v("aniLeftSkisWallMagnet", aniLeftSkisWallMagnet);
        v("aniRightSkisWallMagnet", aniRightSkisWallMagnet);
        v("aniDieFront", aniDieFront);
        v("aniDieBack", aniDieBack);
        v("aniDieBackScene", aniDieBackScene);
        v("aniDieCatch", aniDieCatch);
        v("aniCallSkis", aniCallSkis);
        v("aniMoveUp", aniMoveUp);
        v("aniMoveDown", aniMoveDown);
        v("aniDriver", aniDriver);
        v("aniSideLeft", aniSideLeft);
        v("aniSideRight", aniSideRight);
        v("aniIdleMenu", aniIdleMenu);
        v("aniActionMenu", aniActionMenu);
        v("aniOhNoMenu", aniOhNoMenu);
        v("numSpeedAni", numSpeedAni);
        v("numSpeedAct", numSpeedAct);
        v("pointCheckRay", pointCheckRay);
        v("pointShowHero", pointShowHero);
        v("moveLeftRight", moveLeftRight);
        v("speedMoveLeftRight", speedMoveLeftRight);
        v("speedMoveBack", speedMoveBack);
        v("jumpNormalHeight", jumpNormalHeight);
        v("speedJumpNormal", speedJumpNormal);
        v("jumpPowerHeight", jumpPowerHeight);
        v("speedJumpPower", speedJumpPower);
        v("jumpRocketHeight", jumpRocketHeight);
        v("speedJumpRocket", speedJumpRocket);
        v("jumpJumperHeight", jumpJumperHeight);
        v("speedJumpJumper", speedJumpJumper);
        v("jumpCableHeight", jumpCableHeight);
        v("speedJumpCable", speedJumpCable);
        v("jumpBonusHeight", jumpBonusHeight);
        v("speedJumpBonus", speedJumpBonus);
        v("timeFallJumper", timeFallJumper);
        v("timeFallPower", timeFallPower);
        v("timeFallNormal", timeFallNormal);
        v("balloonHeight", balloonHeight);
        v("speedBalloonFly", speedBalloonFly);
        v("timeFlying", timeFlying);
        v("mySkis", mySkis);
        v("myCollider", myCollider);
        v("hideMeshBonus", hideMeshBonus);
        // Run-time state, listed so that tests and the automation mode can read it.
        v("mesAniRunNow", mesAniRunNow);
        v("typeAniRun", typeAniRun);
        v("statusHero", statusHero);
        v("onlyShowMenu", onlyShowMenu);
        v("addMoreMove", addMoreMove);
        v("isDown", isDown);
        v("mesStartMove", mesStartMove);
        v("speedMove", speedMove);
        v("doneMoveLeftRight", doneMoveLeftRight);
        v("stopMoveLeftRight", stopMoveLeftRight);
        v("sightCheckMove", sightCheckMove);
        v("mesStartJump", mesStartJump);
        v("doneJumpHero", doneJumpHero);
        v("checkFalling", checkFalling);
        v("speedJump", speedJump);
        v("maxHeightJump", maxHeightJump);
        v("timeLerpJump", timeLerpJump);
        v("timeBeginJump", timeBeginJump);
        v("mesStartBack", mesStartBack);
        v("doneBackHero", doneBackHero);
        v("handleJumpSkisWall", handleJumpSkisWall);
        v("overBonusRoad", overBonusRoad);
        v("oldPointBefore", oldPointBefore);
        v("numberLaneOld", numberLaneOld);
        v("numberLaneNew", numberLaneNew);
        v("skisNow", skisNow);
        v("valueChallenge", valueChallenge);
        v("indexChallenge", indexChallenge);
        v("typeCollider", typeCollider);
        v("checkEnterExitCol", checkEnterExitCol);
        v("speedBack", speedBack);
        v("sightCheckBack", sightCheckBack);
        v("myHotAirBalloon", myHotAirBalloon);
        v("speedFlying", speedFlying);
        v("runTimeFlying", runTimeFlying);
        v("isFlying", isFlying);
        v("mesFlyBalloon", mesFlyBalloon);
    }
    static void Methods(engine::MethodTable<HeroController>& m);

    // 0: the live runner; 1 or more: a display copy without body or collider (2: without shadow too).
    void SetupShowMenu(int indexValue);
    // Puts the live runner back to running in the middle lane.
    void ReStart();
    void ResetStatus();
    // Plays a clip for the menu pages; its length at that speed, 0 when nothing could play.
    float CallAniMenu(const Clip& clip, float speedAni, bool loopAni);
    void MoveLeft(bool checkMoreMove);
    void MoveRight(bool checkMoreMove);
    engine::Vec3 GetOldPoint() const { return oldPointBefore; }
    // The motion the runner shows now, recorded by the pursuer.
    StatusHero GetStatusHero() const { return statusHero; }

    // Jump and roll gestures; the double tap's hoverboard (its checks, tutorial step and sound; the board
    // itself comes with the power-ups).
    void MoveUp(bool checkMoreMove);
    void MoveDown(bool checkMoreMove);
    void UseSkis();
    // Starts a rise: the plain jump, or the climb of the power-up that runs (also the bonus-road launch).
    void JumpHero();
    // Ends a roll; true when that started a fall.
    bool ResetDown(bool addFore, bool checkDown);
    // After an action: drops the runner to the ground, or starts a fall when there is none near.
    bool SetFallingAfterAction(bool addFore, bool checkDown);
    // True when ground lies within heightCheck below the ray point, or when nothing at all lies below.
    bool CheckNearGround(float heightCheck);
    // Height of the track's own ground under the middle lane, through whatever stands on it; 0 over nothing.
    float GetGroundNear();
    void SetAniFalling();
    // A contact below the runner has ended its fall.
    void HandleOnTerrain();

    // The one dispatcher of every pickup and boost: pointXItems is the pickup's x (the lane a flight snaps
    // to); useBuy marks a stored item used from its button.
    void RunFunctionItem(TypeItems codeItem, float pointXItems, bool useBuy);
    // Takes every power-up model off and undoes the multiplier (revive).
    void ResetItemUse();
    // The end of each power-up, called when its countdown closes (and by competing power-ups).
    void RemoveSkisItem(bool setAni);
    void RemovePowerItem();
    void RemoveMagnetItem(bool setAni);
    void RemoveXPointItem();
    void RemoveRocketItem(bool setAni);
    void RemoveJumperItem(bool setAni);
    void RemoveCableItem(bool setAni);
    // Closes the item's countdown, running its end.
    void RemoveProgress(TypeItems codeItem);
    void UpdateXPoint();
    void AudoHideChallenge();
    void OnTriggerEnter(engine::Collider& other) override;

    // Contacts and crashes (hero_contacts.cpp, hero_crash.cpp, hero_back.cpp).
    void ColliderWithBarrier(TypeFalling typeDie);
    // A stumble: the pursuer closes in, the track stops until the bounce back ends.
    void ColliderObjectSlowSpeed();
    // The hoverboard takes the crash: the track ahead is cleared and the board is lost.
    void RebornSkis();
    void HandleBackHero(float timeMore);
    void SetBackObjectFollow();
    void ShowBoxSaveMe();
    // Freezes the runner at the end of a watched online race.
    void SetStopGame();
    TypeCollider LastContactClass() const { return typeCollider; }
    // The hoverboard model in use, if any (set by the power-ups).
    engine::Ref<engine::Object> skisNow;
    // The gate object that took the camera, if any.
    engine::Ref<engine::Object> itemCamera;

    // Used by the page's start of a run and tested directly.
    void CallAniNew(const Clip& clip, TypeAniRun kind, bool loop, float speedMore, float speedAdd, float maxSpeed);
    void CallAniNew(const ClipList& clips, TypeAniRun kind, bool loop, float speedMore, float speedAdd,
                    float maxSpeed);
    bool CheckAniRunBasic() const;
    bool CheckAniAllowReturnRun() const;
    bool CheckAniAllowJump() const;
    bool CheckAniAllowDown() const;
    bool CheckAniAllowSkis() const;
    void SetReturnRunBasic(bool autoReturn);
    void AutoControlLast();

    engine::Rigidbody* Body() const;
    int NumberLane() const { return numberLaneOld; }
    bool IsDown() const { return isDown; }
    // A lane change or a bounce back runs; a rise runs or a fall is watched.
    bool MovesSideways() const { return !doneMoveLeftRight || !doneBackHero; }
    bool Airborne() const { return !doneJumpHero || checkFalling; }
    StatusHero Status() const { return statusHero; }

    void OnContactBegin(const engine::Contact& contact) override;
    void OnContactEnd(const engine::Contact& contact) override;

protected:
    void Start() override;
    void Update() override;

private:
    void ReturnRunBasic();
    void RunMoveHero();
    void MoveHero(bool moveLeft);
    void SetDoneMoveLeftRight();
    void SideAnimation(bool left);
    bool EdgeMoveBlocked() const;
    void CheckBounds();

    // The rise, its top and the fall's start.
    void RunJumpHero();
    void SetFallJumpHero();
    bool HangAtTop();
    // A rise runs from JumpHero until the fall starts; any contact re-enables the gestures (doneJumpHero)
    // but the runner is still rising or hanging while mesStartJump holds.
    bool RiseRuns() const { return !doneJumpHero || mesStartJump; }
    void ApplyJumpMode();
    void PlayJumpClip();
    void PlayRollClip();
    void SetCameraFollow(float time);
    void LowerCameraPitch();
    void HalveCollider(bool halve);
    engine::Vec3 RayPoint() const;
    // The nearest hit along the ray that is not the runner's own body.
    std::optional<engine::RaycastHit> CastPastSelf(engine::Vec3 origin, engine::Vec3 direction) const;

    // The bounce back and the side of a contact.
    void RunBackHero();
    void SetDoneBackHero();
    TypeCollider ClassifyContact(const engine::Contact& contact, const BarrierInformation* info) const;
    void ReactToContact(TypeCollider kind, const BarrierInformation* info);
    void StartWallRide(bool left);
    void StepOnto(const BarrierInformation& info);
    void RemoveSpeedSlow();
    void ResetCameraFollow();
    void GetCollWhenBack();
    void BackHero(float timeMore);
    // Whether the power-up strip shows a jetpack or a head-start panel: the flight then holds its height.
    bool FlightPanelShown() const;

    // The first-run tutorial's steps, each called when its action starts.
    void GuideMoveStep(bool left);
    void GuideJumpStep();
    void GuideDownStep();
    // Advances the hoverboard step; false when the tutorial does not let the board be used now.
    bool GuideSkisStep();
    void RemoveGuide();
    void ShowPanelCrack();
    void UpdateFarEnemy();
    void CheckCeintBlock();
    void AddForceHero(float value);
    void RemoveForceHero(bool sleep);
    void SetRigibodyNormal();

    // The bonus road (hero_bonus_road.cpp): the entry's launch, the hidden scene switch at its top, the
    // three ways off it (0 fell off, 1 crashed, 2 took a reward box) and the drop back onto the track.
    void StartBonusRoad(float pointXItems);
    void SetAniAddBonus();
    // The top of the launch, every frame; true once the bonus road is ready and the fall onto it starts.
    bool RunBonusLaunchTop();
    void EatBonusBox();
    void SetDownBonusRoad(int typeAni);
    void CheckEffectBonusDone();
    void ClearDropZone();
    // Shows or hides every direct child: the runner's model goes while the overlay hides the scene switch.
    void ShowChildren(bool show);

    // The balloon (hero_balloon.cpp): the pickup's copy on the runner, the rise, the flight to the next
    // scene, the fall and the landing.
    void TakeBalloon(engine::Object& pickup);
    void StartBalloon(float pointXItems);
    void SetAniAddBalloon();
    void FlyBalloon();
    void RunFlyBalloon();
    void SetFallBalloon();
    void LandBalloon(engine::Object* ground);
    void DestroyBalloon();

    // Pickups and power-ups (hero_items*.cpp).
    void EatItem(engine::Object& pickup);
    // The board of a double tap: its countdown, model and run style.
    void RideSkis();
    void SetLaneFollowItem(float pointXItems);
    void CreateEffectItemFly(float numberMore);
    void RemoveEffectItemFly();
    void RunItemMissions();
    void RunItemChallenge();
    void StartRocket(float pointXItems);
    void StartJumper(float pointXItems);
    void StartCable(float pointXItems);
    void SetAniAddMagnet();
    void SetAniRemoveMagnet();
    void SetAniRemoveSkis();
    void SetAniAddRocket();
    void SetAniAddCable();
    void SetAniAddJumper();
    void SetAniRemoveJumperRocketCable();
    void SetAniAfterFall();
    void PlayRunStyle(TypeAniRun style, bool resetDown);
    void HideRidingBoard();
    engine::Object* AttachModel(engine::Object* model, const char* name);
    // The power-up's timer panel, with its icon from the record's list (none for an index outside it).
    void SetPanelShowItem(TypeItems codeItem, int iconIndex);

    float originScaleX = 1, originScaleY = 1, originPointY = 0.5f;
    StatusHero statusHero = StatusHero::run;
    int onlyShowMenu = 0;
    // Queued gesture: 0 none, 1 left, 2 right, 3 up, 4 down.
    int addMoreMove = 0;
    bool isDown = false;
    bool mesStartMove = false;
    float speedMove = 1;
    bool doneMoveLeftRight = true, stopMoveLeftRight = false;
    int sightCheckMove = 1;
    bool mesStartJump = false;
    float speedJump = 1;
    bool doneJumpHero = true, checkFalling = false;
    float timeLerpJump = 1, maxHeightJump = 0, timeBeginJump = 1;
    float countTimeFallJumper = 0, countTimeFallPower = 0, countTimeFallNormal = 0;
    // The object the runner last landed on: leaving it may start a fall.
    engine::Ref<engine::Object> checkEnterExitCol;
    bool overBonusRoad = false;
    bool mesStartBack = false;
    bool doneBackHero = true;
    int handleJumpSkisWall = 0;
    engine::Vec3 oldPointBefore;
    int numberLaneOld = 0, numberLaneNew = 0;
    TypeAniRun mesAniRunNow = TypeAniRun::runNormal;
    TypeAniRun typeAniRun = TypeAniRun::runNormal;
    // The hoverboard model hidden while another power-up runs.
    engine::Ref<engine::Object> skisHide;
    std::string valueChallenge;
    int indexChallenge = -1;
    TypeCollider typeCollider = TypeCollider::front;
    std::vector<engine::Ref<engine::Collider>> listCollCheck;
    float speedBack = 2;
    int sightCheckBack = 1;
    // The state name of the clip CallAniNew last played, to tell when it has finished.
    std::string nameAniNow;
    engine::Ref<engine::Object> myHotAirBalloon;
    float speedFlying = 0, runTimeFlying = 0;
    bool isFlying = false, mesFlyBalloon = false;
};

}  // namespace trombel
