#pragma once
// The main page, on the game scene's main camera: the home page between runs, the play screen of a run,
// the start of every run with its short start animation, and the buttons to the other pages and dialogs.
// It owns Modules::statusGame's way from menu through start to play.
#include <string>
#include <string_view>

#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_text.h"
#include "game/core/enums.h"

namespace engine {
class Animator;
}

namespace trombel {

class HeroController;
class EnemyController;

class PageMainGame : public engine::Component {
    ENGINE_COMPONENT(PageMainGame)
    using ObjectRef = engine::Ref<engine::Object>;
    using TextRef = engine::Ref<engine::UiText>;

public:
    // Page containers.
    ObjectRef containMainGame, containHeroConstruct, containAchievement, containShopItem, containHighScore;
    ObjectRef containOpenBox, containUIMenu, containUIPlay;
    // The play screen and the home counters.
    TextRef textTotalSkis, textTotalKeys, textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
    ObjectRef containMesItems, containButtonBuy, containEffectAddPoint;
    ObjectRef panelShowEatItemsLeft, panelShowEatItemsRight, panelShowBuyItems, panelEffectAddPoint;
    ObjectRef panelHighScoreNow, panelViewEnemy, panelGameGuide, panelMissions, panelChallenge, panelBonus;
    ObjectRef panelCrackGlass, panelFakeCity, panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose;
    ObjectRef parentResultOnline, parSpeedFly, parReborn, parSkisCollider;
    ObjectRef itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable, buttonPause;
    ObjectRef parentSkis, parentKey;
    TextRef textSkis, textKey, textNeedKeys, textTotalKeySave;
    ObjectRef butShareVideo;
    // Dialogs.
    ObjectRef mesSaveMeBox, mesPauseGame, mesCountTime, mesNotEnoughKey, mesSetting, getSkisBox, getKeysBox;
    ObjectRef missionsBox, challengeBox, listLanguageBox, rateBox, shareFBBox, inviteFBBox, networkBox, roomBox;
    ObjectRef bonusFirstBox, findOpponentsBox, resultOnlineBox;
    // Characters: the pursuer's template and this run's copy, the chasing car, the camera rig.
    ObjectRef enemyLeft, createEnemyLeft;
    engine::Vec3 pointStartEnemyLeft, pointStartEnemyRight;
    ObjectRef policeCar, carPolice;
    engine::Vec3 pointPoliceCar;
    ObjectRef parentCam;
    // The pool of track pieces made here when the scene starts without the loading scene before it
    // (tests, benchmarks, --scene MainGame).
    ObjectRef templatePoolTerrains;
    // The start animation: running while mesAniStart, for timeAniStart seconds.
    bool mesAniStart = false;
    float timeAniStart = 1;
    float runTimeAniStart = 0;
    engine::Vec3 pointHeroTarget, pointEnemyLeftTarget;
    int oldValueSkis = 0, oldValueKeys = 0;
    int maxTime = 5;
    int Runtime = 0;
    bool isReward = false;
    // Captions in the player's language.
    TextRef textTapToPlay, textButMission, textButChallenge, textButTopRun, textButHero, textButShop;
    TextRef textButOnline, textButApply, textButCancel, textButUpVideo, textFindOpponents;
    TextRef textTitleBonusFirst, textContentBonusFirst, textButtonBonusFirst, textNoteGetFree;
    TextRef textButSetting, textButRanking;
    // Swipe thresholds in reference pixels, before and after the sensitivity setting.
    float minSwipeDistX = 50, minSwipeDistY = 50, originSwipeDistX = 50, originSwipeDistY = 50;

    template <class V>
    void Fields(V& v);
    static void Methods(engine::MethodTable<PageMainGame>& m);

    // Prepares the home page and a new run.
    void ResetGame();
    void CreateCharacters();
    // The character template of Modules::codeHeroUse. A code that names none (a damaged or older profile)
    // falls back to the first character, "001", so a run always has its runner.
    static engine::Object* HeroUseTemplate();
    // Starts the start animation; its end calls StartMainGame.
    void ClickPlayGame(bool playAudio);
    void StartMainGame();
    // True when none of the dialogs is open.
    bool CheckNoMessageShow() const;
    void ShowMissionsChallenge();
    // Starts a run at once when another page asked for it.
    void CheckTapNow();
    // The boost buttons of a run, for what the player owns; the head start starts locked.
    void CreateButtonItemBuys();
    void ReCreateButtonItemBuys();
    // One boost button at (pointX, pointY) of its column, showing the owned count totalTime.
    void CallButtonItemBuy(float pointX, float pointY, const engine::Sprite& iconButton, int totalTime,
                           const std::string& codeItem);
    void UpdateKeys();
    void UpdateNeedKeys(int total);
    void ChangeAllLanguage();
    // The two-language builds' Chinese shows the tables' Chinese.
    void ChannelLanguage();
    // Every 2 s on the home page: a gain effect on each counter that changed, its text 0.3 s later.
    void EffectAddSkisKeys();
    void UpdateNewTotalSkis();
    void UpdateNewTotalKey();
    // The rival panel of a run: waits up to maxTime seconds for the rival list, then shows the first mark.
    void CheckAvatarEnemy();
    void UpdateAvatarEnemy();
    // The first rival's picture into the rival panel.
    void LoadImage(const std::string& url);

    void ButtonPauseGameClick();
    void ButtonRankingClick();
    void ButtonHeroClick();
    void ButtonShopClick();
    void ButtonOnlineClick();
    void ButtonSettingClick();
    void ButtonMainMenuClick();
    void ButtonSkisMenuClick();
    void ButtonKeyMenuClick();
    void ButtonMissionsClick();
    void ButtonChallengeClick();
    void ButtonShareFacebook();
    void ButtonInviteFacebook();

    // The swipe and double-tap recogniser of the play area's full-screen touch area.
    void InputButtonDown();
    // Every frame while the finger is down: at most one swipe per touch.
    void InputButtonStay();
    // Finger lifted, or the game paused.
    void InputButtonUp();
    // The game paused: the touch in progress neither swipes nor taps.
    void CancelTouch();
    // Forgets the pending tap, 0.25 s after it.
    void ResetDoubleTap();

    HeroController* Hero() const;
    EnemyController* Enemy() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void RegisterReferences();
    void SetupCharacterStart();
    void SetupCharacterPlay();
    void RunStartAnimation();
    void BeginRun();
    void RunKeyGestures();
    void PauseOnFocusLoss();
    void StartRunOnKey();
    void BoostOnKey();
    // The pause button's work, without its click sound.
    void PauseRun();
    void Swipe(const std::string& direction);
    void DoubleTap();
    void ShowGuideFirstStep();
    void HideCarPolice();
    engine::Object* FirstShownPiece() const;
    void AudoHideChallenge();
    void ShowRateBox();
    void OpenPage(engine::Object* page);
    void OpenDialog(engine::Object* dialog);
    // The mission and challenge controllers sit on their box's holder, which stays active so that their
    // requests outlive a closed box; a call for a box goes to the box, else to that holder.
    static void SendToBoxController(engine::Object* box, std::string_view method, std::string_view argument = {});
    engine::Animator* PageAnimator() const;

    // The recogniser's touch: where it went down, the previous tap (far away when none is pending),
    // whether it may still swipe, and the last direction it swiped.
    engine::Vec2 startPos;
    engine::Vec2 oldTap{-1000, -1000};
    bool firstSwipe = false;
    // This touch went down near a pending tap: lifted without swiping, it is a double tap.
    bool secondTap = false;
    std::string oldSwipe;
    // The window had lost its focus or was minimised at the last frame.
    bool wasAway = false;
};

}  // namespace trombel

#include "game/flow/page_main_fields.h"
