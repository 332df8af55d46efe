#pragma once
// The one process-wide record of the game: the saved profile, the tuning values, the state of the run and
// the small utilities every subsystem shares. Every field exists once and survives scene changes. Its
// declaration is the one place its initial value is written: the field list (modules_fields.h) gives each
// field a lifetime, and a copy of every value taken at start-up puts a group back (see Restore).
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/core/template_ref.h"
#include "engine/device/device.h"
#include "engine/ui/sprite.h"
#include "game/core/enums.h"
#include "game/core/list_missions_class.h"
#include "game/core/sound_clips.h"

namespace engine {
class AudioSource;
class Object;
class UiText;
}

namespace trombel {

// How long a field of the record keeps its value.
enum class Lifetime {
    profile,         // saved with the profile; the load at start-up overwrites it
    setting,         // saved with the profile, changed in the settings dialog
    tuning,          // fixed for the process
    run,             // back to its initial value at every ResetGame
    session,         // kept from start-up to the end of the process (rivals, missions, guide)
    sceneReference,  // registered by a scene; reads absent once its object goes
};

struct Modules {
    // Saved profile (overwritten by the profile load at start-up).
    static inline int versionCode = 2;
    static inline int totalKey = 10;
    static inline int totalCoin = 0;
    static inline float totalScore = 100;
    static inline int totalSkis = 5;
    static inline int totalScoreBooster = 0;
    static inline int totalHeadStart = 0;
    // Mystery boxes collected and not yet opened; they wait in the profile from run to run.
    static inline int totalMysteryBox = 0;
    static inline std::string codeHeroUse = "001";
    static inline std::string codeSkisUse = "001";
    static inline std::vector<std::string> listHeroUnlock = {"001"};
    static inline std::vector<std::string> listSkisUnlock = {"001"};
    static inline int levelUpgradePower = 0, levelUpgradeMagnet = 0, levelUpgradeRocket = 0;
    static inline int levelUpgradeXPoint = 0, levelUpgradeCable = 0, levelUpgradeSkis = 0;
    static inline std::string gameGuide = "YES";
    static inline int bonusFirst = 0;
    static inline int bonusWin = 0, totalWin = 0;
    static inline std::string bonusFacebook = "No";
    static inline int clickRate = 0;
    static inline int coinMaxInvite = 5000;
    static inline int autoCheckLang = 1;
    static inline std::string namePlayOnline, nameRoomOnline;
    static inline int indexTypeTerrain = 0, indexRunTerrain = 0;
    static inline float pointRunTerrain = 0, pointHeroTerrain = 0;
    static inline std::string listCodeTerrain;
    static inline std::string dataMissionsUse, dataChallengeUse, dataMissionsOld, dataChallengeOld;
    static inline bool newMissions = false, newChallenge = false;
    static inline int totalUseGame = 0;
    // Settings, saved with the profile.
    static inline int indexLanguage = 0;
    static inline int volumeBackground = 1, volumeAction = 1;
    static inline int reducedEffect = 0, skyEffect = 0;
    static inline int valueSensitivity = 60;
    static inline int countryEnemy = 1;
    static inline int curvedWorld = 1;

    // Tuning values.
    static inline float maxSpeedGame = 1.5f;
    static inline float moreSpeedAni = 0;
    static inline float maxSpeedAni = 1.75f;
    static inline engine::Vec2 timeUseSkis = {10, 12};
    static inline engine::Vec2 timeUsePower = {5, 10}, timeUseMagnet = {5, 10}, timeUseRocket = {5, 10};
    static inline engine::Vec2 timeUseXPoint = {5, 10}, timeUseCable = {5, 10};
    static inline int maxLevelItem = 10;
    static inline float timeAddPerLevel = 3;
    static inline int maxHoverboard = 9999, maxHeadstart = 10, maxScorebooster = 7;
    static inline int timeFarEnemy = 5;
    static inline float speedSlowCollider = 0;
    static inline float speedAddUseRocket = 2;
    static inline float rangeReborn = 100;
    static inline float rangeRunObj = 100, rangeShowCoin = 50, rangeTakeOff = 30, rangeHireBack = 10;
    static inline float timeShowChest = 1.5f;
    static inline int coinBonusInvite = 300;
    static inline float requestTime = 0.1f, maxTime = 10;
    static inline std::string itemBonusViewAds = "Skis";
    static inline engine::Vec2 numberSkisBonus = {1, 3}, numberKeyBonus = {1, 2};
    static inline engine::Vec2 KTCScenes = {480, 800};
    static inline engine::Color colorListLine = {0.92157f, 0.92157f, 0.92157f, 1};
    static inline float maxPitchCoin = 0.95f, minPitchCoin = 0.75f, numChangePith = 0.04f;
    // Score-service addresses: the host is a setting, these are the paths below it.
    static inline std::string linkPost = "PostScoreQX.php", linkGet = "GetScoreQX.php";
    static inline std::string linkGetCountry = "GetScoreCountryQX.php";
    static inline std::string linkGetDataMultiplayer = "GetDataMultiplayerQX.php";
    static inline std::string linkGetMissions = "GetMissions.php", linkGetChallenge = "GetChallenge.php";
    static inline std::string codeSkisReward = "002";
    static inline std::string codeHeroReward = "002";

    // Run state, put to its start values by ResetGame before every run.
    static inline StatusGame statusGame = StatusGame::menu;
    static inline float speedGame = 0.78f;
    static inline int distanceEnemy = 1;
    static inline float speedAddMoreUse = 1;
    // The coin sound's climbing pitch, when the last coin was taken and when its sound last started.
    static inline float pitchCoin = 0.95f;
    static inline float oldTime = 0;
    static inline double oldTimePlayCoin = -1;
    static inline bool startBonusRoad = false;
    static inline int coinPlayer = 0;
    static inline float scorePlayer = 0;
    static inline int xPointPlayer = 1;
    static inline int numberXpoint = 1;
    static inline int timeSaveMe = 0;
    static inline bool useSkis = false, usePower = false, useMagnet = false, useRocket = false;
    static inline bool useJumper = false, useXPoint = false, useCable = false, useBonus = false;
    static inline bool allowUseHoverbike = true;
    static inline bool showScorePlay = false;
    static inline bool runGameOverEffect = false, getPointFirst = false;
    static inline bool startViewOnline = false;

    // Kept across runs: the next run's start, the online, mission and tutorial state.
    static inline bool autoTapPlay = false;
    static inline float totalScoreNow = 0;
    static inline bool runAffterDownBonus = false;
    static inline std::string nextPageOpenBox = "ShowAchievement";
    static inline std::string fbName = "Null", fbLinkAvatar = "Null";
    static inline std::vector<std::string> fbAvatarEnemy, fbNameEnemy;
    static inline std::vector<float> fbHighScore;
    // The player's own picture for the rival panel; empty until one is downloaded.
    static inline engine::Sprite fbMyAvatar;
    // The opponent's picture in an online race; empty when there is none.
    static inline engine::Sprite fbEnemyAvatar;
    static inline int winNow = 0, loseNow = 0, failNow = 0;
    static inline std::string dataMissionsNew, dataChallengeNew;
    static inline int indexItemMissions = 0, totalItemMissions = 0, runItemMissions = 0;
    static inline int indexBonusMissions = 0, totalBonusMissions = 0;
    static inline std::vector<std::string> listTextRequire, listTextColect;
    static inline std::vector<ListMissionsClass> listMissions;
    static inline std::vector<ListChallengeClass> listChallenge;
    // One picture per reward kind: coins, keys, hoverboards, head starts, score boosters.
    static inline std::vector<engine::Sprite> listIconBonus;
    static inline int indexBonusChallenge = 0, totalBonusChallenge = 0;
    static inline bool autoGetMissions = true, autoGetChallenge = true;
    static inline int stepGuide = 0;
    static inline int oldTypeMessage = 2;

    // Scene references, registered by the main page when the game scene starts.
    static inline engine::Ref<engine::Object> containMainGame, containHeroConstruct, containAchievement;
    static inline engine::Ref<engine::Object> containShopItem, containHighScore, containOpenBox;
    static inline engine::Ref<engine::UiText> textCoinPlay, textScorePlay, textXPointPlay, textHighScore;
    // The on-screen diagnostics, when they are shown.
    static inline engine::Ref<engine::UiText> textDebug;
    static inline engine::Ref<engine::Object> containMesItems, containButtonBuy, containEffectAddPoint;
    // Templates of the power-up timer panels and of the gain effect.
    static inline engine::Ref<engine::Object> panelShowEatItemsLeft, panelShowEatItemsRight, panelEffectAddPoint;
    static inline engine::Ref<engine::Object> panelHighScoreNow, panelViewEnemy, panelGameGuide;
    static inline engine::Ref<engine::Object> panelMissions, panelChallenge, panelBonus, panelCrackGlass;
    static inline engine::Ref<engine::Object> panelBGEffectBonus, panelTextEffectBonus, panelTextEffectWinLose;
    static inline engine::Ref<engine::Object> parentResultOnline, panelFakeCity;
    static inline engine::Ref<engine::Object> parSpeedFly, parReborn, parSkisCollider;
    static inline engine::Ref<engine::Object> mesSaveMeBox, mesNotEnoughKey, bonusFirstBox, resultOnlineBox;
    static inline engine::Ref<engine::Object> itemShoeLeft, itemShoeRight, itemMagnet, itemRocket, itemCable;
    // Registered by the loading scene.
    static inline engine::Ref<engine::Object> listResources, poolTerrains, poolOthers;
    // The power-ups' panel icons: hoverboard, sneakers, magnet, jetpack, multiplier, head start.
    static inline std::vector<engine::Sprite> listIconItem;
    // Character and hoverboard templates, registered by the scene's resource holder.
    static inline std::vector<engine::TemplateRef> listHeroUse, listSkisUse;
    // Icons of the boost buttons, registered by the scene's resource holder.
    static inline engine::Sprite iconHeadStart, iconScoreBooster;
    // The picture of a rival or player who has none.
    static inline engine::Sprite iconAvatarNull;
    // The runner of the current run.
    static inline engine::Ref<engine::Object> mainCharacter;

    // Sound resources, registered at start-up: the pool of effect players and every clip the game plays.
    static inline std::vector<engine::Ref<engine::AudioSource>> audioSource;
#define TROMBEL_DECLARE_CLIP(name) static inline engine::AudioClipRef name;
    TROMBEL_SOUND_CLIPS(TROMBEL_DECLARE_CLIP)
#undef TROMBEL_DECLARE_CLIP

    // A one-shot effect on the first idle pool player (the first one when all are busy); coin sounds
    // (typeCoin) play at most every 0.1 s and climb in pitch while they come quickly.
    static void PlayAudioClipFree(const engine::AudioClipRef& audio, bool typeCoin);
    // Loops audio on tran's own player (added when it has none), at the music volume.
    static void PlayAudioClipLoop(const engine::AudioClipRef& audio, engine::Object* tran);

    // Starts the timer panel of a power-up, or restarts it when one is shown already.
    static void SetPanelShowItem(TypeItems codeItem, const engine::Sprite& icon);
    // A "+N" gain effect: a copy of panelEffectAddPoint at the local position location under parent,
    // removed after timeDestroy seconds (or as soon as it is hidden); its animation does the rest.
    static void ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::Object* parent,
                                        float timeDestroy);
    // The share-video button is always shown disabled.
    static void SetStatusButShareVideo(engine::Object* objButton);
    // The bonus-road banner of the HUD (2: the road runs forwards now).
    static void ShowMessageBonusRoad(int typeMessage);
    // The race's headline (type 0 won, 1 lost) and, with a title and a bonus of at least 1, the milestone
    // line and its coins, which are paid and saved here.
    static void ShowMessageWinLose(int typeMessage, const std::string& textTitle, int valueBonus);

    // The per-run reset: the run group back to its initial values, then the run's panels and counters.
    static void ResetGame();
    // Puts every field of a lifetime group back to its value at start-up.
    static void Restore(Lifetime group);
    // The whole record as at start-up, every group; for a process that plays several games in turn (tests).
    static void ResetProcessState();
    // Duration range (minimum, maximum seconds) of a power-up after its upgrades.
    static engine::Vec2 GetTimeItemUse(TypeItems codeItem);
    // Physics steps covering the given seconds, rounded up.
    static int SecondsToTimePerFrame(float seconds);
    // Decimal digits to a number, without sign, spaces or checks: each character adds its distance from '0'.
    static int IntParseFast(std::string_view value);
    // Depth-first search below obj (not obj itself), children in order; the first match wins.
    static engine::Object* GetChildObject(engine::Object* obj, std::string_view name);
    // Puts parent (and, when asked, every descendant) on the named layer.
    static void SetLayer(engine::Object* parent, std::string_view layerName, bool includeChildren);
    // Switches the renderers of tran and its descendants, leaving the subtrees named in nameStop alone.
    static void SetAllRenderer(engine::Object* tran, const std::vector<std::string>& nameStop, bool status);
    // A copy of itemAdd on the bone its placement table names for codeBody, named nameItem; none when the
    // table has no placement for that body or the character lacks the bone.
    static engine::Object* SetModelUseItem(engine::Object* tran, const std::string& codeBody, engine::Object* itemAdd,
                                           const std::string& nameItem, bool autoScale);
    static void RemoveModelUseItem(engine::Object* tran, const std::string& nameItem);
    // Deactivates the named model and returns it.
    static engine::Object* HideModelUseItem(engine::Object* tran, const std::string& nameItem);
    // Whether a head start may be used now; the head-start buttons show their lock while it may not.
    static void SetAllowHoverbike(bool valueSet);

    // Operations defined beside the subsystems they drive.
    // The record in use read into the run's counters (nothing when none is in use); progress starts at 0.
    static void ResetMissions();
    static void ResetChallenge();
    static void RestartRivalLadder();
    // The in-run progress panels: "3/10" beside the item's icon; the word, collected letters in yellow.
    static void UpdateValueMissions();
    static void UpdateValueChallenge();
    // Pays a reward of kind indexBonus (coins rounded to hundreds, at least 100; the boosts capped) and
    // shows it on panelBonus, with title when it is not empty. pointShow is not used.
    static void BonusMissionsChallenge(int indexBonus, const std::string& title, int valueBonus,
                                       engine::Vec3 pointShow = {});
    static void UpdateValueSensitivity();
    static void HandleGameOver();
    // The run's coins, best score and place on the road saved in one commit; true on a new best.
    static bool KeepRunResult();
    // A revive for 2^timeSaveMe keys: the runner back on a cleared track; false (nothing paid) when the keys
    // do not suffice.
    static bool HandleReborn();
    static void RebornGame();
    // The one-time reward of a fresh profile's first run end, and its dialog.
    static void ShowBonusFirst();
    static void RewardKeysSkis();

    // The saved profile: the whole load (at the loading scene), and one saving operation per stored value,
    // each flushing the store at once.
    static void LoadDataSave();
    static void SaveScore();
    static void SaveCoin();
    static void SaveKey();
    static void SaveSkis();
    static void SaveHeadStart();
    static void SaveScoreBooster();
    static void SaveMysteryBox();
    static void SaveBodyHero();
    static void SaveSkisHero();
    static void SaveLevelRocket();
    static void SaveLevelPower();
    static void SaveLevelMagnet();
    static void SaveLevelXPoint();
    static void SaveLevelCable();
    static void SaveLevelSkis();
    static void SaveListHeroUnlock();
    static void SaveListSkisUnlock();
    static void SaveBonusFacebook();
    static void SaveCheckLanguage();
    static void SaveRateGame();
    static void SaveCheckInviteFB();
    static void SaveIndexTypeTerrain();
    static void SaveIndexRunTerrain();
    static void SavePointRunTerrain();
    static void SavePointHeroTerrain();
    static void SaveCodeRunTerrain();
    // Stores the track controller's position report as the resume point and saves it.
    static void UpdateIndexRunTerrain();
    static void SaveGameGuide();
    static void SaveDataMissions();
    static void SaveDataChallenge();
    static void SaveDataMissionsOld();
    static void SaveDataChallengeOld();
    static void SaveNetworkNamePlay();
    static void SaveNetworkNameRoom();
    static void SaveBonusWinFirst();
    // The eight settings together, the language by its short code.
    static void SaveSettingValue();
    // The current local date and time as six plain integers under firstSave + "Year" ... "Second".
    static void SaveNewDateTime(const std::string& firstSave);
    // The six integers back; a missing one takes the current local value.
    static engine::LocalDateTime LoadOldDateTime(const std::string& firstSave);

    // Every field above by name, for dumps and the automation mode.
    template <class V>
    static void Fields(V& v);
};

}  // namespace trombel

#include "game/core/modules_fields.h"
