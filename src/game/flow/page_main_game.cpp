/*
 * Holds the home page's set-up: it binds the page's methods to names, hands its references to
 * Modules and rebuilds everything a new run starts from. Awake runs before Start, so the
 * references and captions are in place when Start makes its first call to ResetGame. ResetGame
 * then restores the screens and counters, lays the track, and has CreateCharacters replace the
 * runner, the police car and the pursuer with fresh copies of their templates. The chosen codes,
 * the terrain height and the live runner are shared through Modules, while the car and the pursuer
 * stay in this page's own fields.
 */
#include "game/flow/page_main_game.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"
#include "game/economy/list_character_use.h"
#include "game/economy/skis_controller.h"
#include "game/publisher/constant.h"
#include "game/pursuit/enemy_controller.h"
#include "game/runner/camera_controller.h"
#include "game/runner/hero_controller.h"
#include "game/scenery/change_height_fog.h"
#include "game/settings/run_keys.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/high_items_controller.h"
#include "game/track/terrain_controller.h"

namespace trombel {
namespace {
// Seconds, used both as the wait before the first call and as the interval after it.
constexpr float kAddSkisKeysEvery = 2;
// Height of the runner above pointHeroTerrain on the home page. SetupCharacterStart stores this
// lifted position as pointHeroTarget, so the start animation also ends at it.
constexpr float kMenuLift = 0.3f;
constexpr int kScreenMenuStart = 1, kScreenHome = 2;
constexpr const char* kFirstHero = "001";  // every profile owns it

// Takes null, so ResetGame can go through its objects without testing each reference.
void Show(engine::Object* o, bool shown) {
    if (o) o->SetActive(shown);
}
void SetText(engine::UiText* t, const std::string& text) {
    if (t) t->text = text;
}

// A flight left through the pause dialog never ends, so its lines would stream on over the home page.
void StopSpeedLines(engine::Object* lines) {
    auto* effect = lines ? lines->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    if (!effect) return;
    effect->Stop();
    effect->Clear();
}

// The catalogue's board of the chosen code; none when the code has no board.
engine::Object* ChosenBoard() {
    // What Find returns counts only if its own idSkis equals the code asked for. An object without
    // a SkisController, or with another id, is treated as no board.
    engine::Object* board = ListCharacterUse::Find(Modules::listSkisUse, Modules::codeSkisUse);
    auto* skis = board ? board->GetComponent<SkisController>() : nullptr;
    return skis && skis->idSkis == Modules::codeSkisUse ? board : nullptr;
}

// The order matters: the pool is completed first, then the track is reset, then the camera starts.
void ResetTrackAndCamera(engine::Object& mainCamera, const engine::Object* templatePool) {
    // Started without the loading scene: the pool is made and built here, at once.
    const CreatePoolTerrains* made = CreatePoolTerrains::Instance.get();
    // Instance is global and can belong to another world. Such a pool is treated like a missing
    // one, and the template is instantiated in the camera's world.
    if (templatePool && (!made || &made->world() != &mainCamera.world())) mainCamera.world().Instantiate(*templatePool);
    // Read a second time because the instantiation above can change which pool Instance refers to.
    CreatePoolTerrains* pool = CreatePoolTerrains::Instance.get();
    if (pool && !pool->Complete()) pool->BuildNow();
    if (auto* track = mainCamera.GetComponent<TerrainController>()) track->ResetTerrain();
    if (auto* camera = mainCamera.GetComponent<CameraController>()) camera->CallStart();
}
}  // namespace

ENGINE_REGISTER_COMPONENT(PageMainGame)

void PageMainGame::Methods(engine::MethodTable<PageMainGame>& m) {
    // Invoke, InvokeRepeating and CancelInvoke name their method by string, as in "HideCarPolice"
    // or "CheckAvatarEnemy". Renaming such a method means changing its key here and those strings
    // together.
    m("ResetGame", &PageMainGame::ResetGame);
    m("ClickPlayGame", &PageMainGame::ClickPlayGame);
    m("StartMainGame", &PageMainGame::StartMainGame);
    m("ShowMissionsChallenge", &PageMainGame::ShowMissionsChallenge);
    m("CheckTapNow", &PageMainGame::CheckTapNow);
    m("ReCreateButtonItemBuys", &PageMainGame::ReCreateButtonItemBuys);
    m("UpdateKeys", &PageMainGame::UpdateKeys);
    m("UpdateNeedKeys", &PageMainGame::UpdateNeedKeys);
    m("ChangeAllLanguage", &PageMainGame::ChangeAllLanguage);
    m("ButtonPauseGameClick", &PageMainGame::ButtonPauseGameClick);
    m("ButtonRankingClick", &PageMainGame::ButtonRankingClick);
    m("ButtonHeroClick", &PageMainGame::ButtonHeroClick);
    m("ButtonShopClick", &PageMainGame::ButtonShopClick);
    m("ButtonOnlineClick", &PageMainGame::ButtonOnlineClick);
    m("ButtonSettingClick", &PageMainGame::ButtonSettingClick);
    m("ButtonMainMenuClick", &PageMainGame::ButtonMainMenuClick);
    m("ButtonSkisMenuClick", &PageMainGame::ButtonSkisMenuClick);
    m("ButtonKeyMenuClick", &PageMainGame::ButtonKeyMenuClick);
    m("ButtonMissionsClick", &PageMainGame::ButtonMissionsClick);
    m("ButtonChallengeClick", &PageMainGame::ButtonChallengeClick);
    m("ButtonShareFacebook", &PageMainGame::ButtonShareFacebook);
    m("ButtonInviteFacebook", &PageMainGame::ButtonInviteFacebook);
    m("HideCarPolice", &PageMainGame::HideCarPolice);
    m("AudoHideChallenge", &PageMainGame::AudoHideChallenge);
    m("ShowRateBox", &PageMainGame::ShowRateBox);
    m("EffectAddSkisKeys", &PageMainGame::EffectAddSkisKeys);
    m("UpdateNewTotalSkis", &PageMainGame::UpdateNewTotalSkis);
    m("UpdateNewTotalKey", &PageMainGame::UpdateNewTotalKey);
    m("CheckAvatarEnemy", &PageMainGame::CheckAvatarEnemy);
    m("UpdateAvatarEnemy", &PageMainGame::UpdateAvatarEnemy);
    m("InputButtonDown", &PageMainGame::InputButtonDown);
    m("InputButtonStay", &PageMainGame::InputButtonStay);
    m("InputButtonUp", &PageMainGame::InputButtonUp);
    m("ResetDoubleTap", &PageMainGame::ResetDoubleTap);
}

// Looked up afresh on each call, since CreateCharacters replaces the runner for every new run. The
// result is null when there is no runner or it has no HeroController, so callers test it.
HeroController* PageMainGame::Hero() const {
    return Modules::mainCharacter ? Modules::mainCharacter->GetComponent<HeroController>() : nullptr;
}

// The car rides on it and is left behind as the run starts; without a laid track it stands at the root.
engine::Object* PageMainGame::FirstShownPiece() const {
    TerrainController* track = TerrainController::OnMainCamera();
    if (!track || track->listShowTerrain.empty() || !track->listShowTerrain[0]) return nullptr;
    return &track->listShowTerrain[0]->object();
}

EnemyController* PageMainGame::Enemy() const {
    return createEnemyLeft ? createEnemyLeft->GetComponent<EnemyController>() : nullptr;
}

engine::Animator* PageMainGame::PageAnimator() const { return object().GetComponent<engine::Animator>(); }

void PageMainGame::Awake() {
    if (Constant::instance) isReward = Constant::instance->getReward();
    // Copied before UpdateValueSensitivity runs, so the origin pair keeps the thresholds as they
    // were before the setting, 50 unless the scene gives others.
    originSwipeDistY = minSwipeDistY;
    originSwipeDistX = minSwipeDistX;
    Modules::UpdateValueSensitivity();
    RunKeys::Apply(world().input());
    RegisterReferences();
    ChangeAllLanguage();
}

// Modules receives copies of the references, and other code goes through those: UpdateAvatarEnemy,
// for one, writes to Modules::textHighScore. Assigning a different object to a member later does
// not reach Modules until this runs again.
void PageMainGame::RegisterReferences() {
    Modules::containMainGame = containMainGame;
    Modules::containHeroConstruct = containHeroConstruct;
    Modules::containAchievement = containAchievement;
    Modules::containShopItem = containShopItem;
    Modules::containHighScore = containHighScore;
    Modules::containOpenBox = containOpenBox;
    Modules::textCoinPlay = textCoinPlay;
    Modules::textScorePlay = textScorePlay;
    Modules::textXPointPlay = textXPointPlay;
    Modules::textHighScore = textHighScore;
    Modules::containMesItems = containMesItems;
    Modules::containButtonBuy = containButtonBuy;
    Modules::containEffectAddPoint = containEffectAddPoint;
    Modules::panelShowEatItemsLeft = panelShowEatItemsLeft;
    Modules::panelShowEatItemsRight = panelShowEatItemsRight;
    Modules::panelEffectAddPoint = panelEffectAddPoint;
    Modules::panelHighScoreNow = panelHighScoreNow;
    Modules::panelViewEnemy = panelViewEnemy;
    Modules::panelGameGuide = panelGameGuide;
    Modules::panelMissions = panelMissions;
    Modules::panelChallenge = panelChallenge;
    Modules::panelBonus = panelBonus;
    Modules::panelCrackGlass = panelCrackGlass;
    Modules::panelFakeCity = panelFakeCity;
    Modules::panelBGEffectBonus = panelBGEffectBonus;
    Modules::panelTextEffectBonus = panelTextEffectBonus;
    Modules::panelTextEffectWinLose = panelTextEffectWinLose;
    Modules::parentResultOnline = parentResultOnline;
    Modules::parSpeedFly = parSpeedFly;
    Modules::parReborn = parReborn;
    Modules::parSkisCollider = parSkisCollider;
    Modules::mesSaveMeBox = mesSaveMeBox;
    Modules::mesNotEnoughKey = mesNotEnoughKey;
    Modules::bonusFirstBox = bonusFirstBox;
    Modules::resultOnlineBox = resultOnlineBox;
    Modules::itemShoeLeft = itemShoeLeft;
    Modules::itemShoeRight = itemShoeRight;
    Modules::itemMagnet = itemMagnet;
    Modules::itemRocket = itemRocket;
    Modules::itemCable = itemCable;
}

void PageMainGame::Start() {
    engine::log::Info("main page start");
    ChannelLanguage();
    Constant::ReportScreen(kScreenMenuStart);
    Constant::ReportScreen(kScreenHome);
    // Scheduled here and not in ResetGame, which runs again for later runs. The timer goes on
    // during a run, where EffectAddSkisKeys returns at once. As oldValueSkis begins at 0, a player
    // with 3 boards sees a gain of 3 on the first call, and textSkis follows 0.3 s later.
    InvokeRepeating("EffectAddSkisKeys", kAddSkisKeysEvery, kAddSkisKeysEvery);
    ResetGame();
}

void PageMainGame::ResetGame() {
    StopSpeedLines(parSpeedFly.get());
    Modules::SetStatusButShareVideo(butShareVideo.get());
    Show(rateBox, false);
    Show(containUIMenu, true);
    Show(containUIPlay, false);
    SetText(textCoinPlay, "0");
    Modules::PlayAudioClipLoop(Modules::audioBackgrond, &object());
    if (engine::Animator* animator = PageAnimator()) {
        animator->SetTrigger("TriReset");
        animator->SetEnabled(true);
    }
    // Must be active for Update to act on Escape; while it is hidden, Update returns as soon as
    // that key is pressed.
    Show(containMainGame, true);
    for (engine::Object* page : {containHeroConstruct.get(), containAchievement.get(), containShopItem.get(),
                                 containHighScore.get(), containOpenBox.get()})
        Show(page, false);
    SendToBoxController(missionsBox.get(), "StartShowMessage", "false");
    SendToBoxController(challengeBox.get(), "StartShowMessage", "false");
    // These two texts show the totals immediately. The separate textSkis and textKey wait for
    // EffectAddSkisKeys and its gain effect.
    SetText(textTotalSkis, std::to_string(Modules::totalSkis));
    SetText(textTotalKeys, std::to_string(Modules::totalKey));
    Modules::ResetGame();
    if (auto* fog = object().GetComponent<ChangeHeightFog>()) {
        fog->ResetValue();
        fog->SetEnabled(false);
    }
    // Comes before CreateCharacters, which attaches the police car to the first piece of the laid
    // track.
    ResetTrackAndCamera(object(), templatePoolTerrains.get());
    if (HighItemsController::Instance) HighItemsController::Instance->ResetAllItems();
    // If a start animation was cut short, a flag left true would make Update move the new
    // characters towards the old targets and then call BeginRun.
    mesAniStart = false;
    CreateCharacters();
    // Last, because it can start a run at once, and that start needs the characters just created.
    CheckTapNow();
}

engine::Object* PageMainGame::HeroUseTemplate() {
    auto find = [](const std::string& code) -> engine::Object* {
        // The match is confirmed against the template's own idHero, so an entry with another id is
        // not taken for the chosen character.
        engine::Object* original = ListCharacterUse::Find(Modules::listHeroUse, code);
        auto* hero = original ? original->GetComponent<HeroController>() : nullptr;
        return hero && hero->idHero == code ? original : nullptr;
    };
    if (engine::Object* original = find(Modules::codeHeroUse)) return original;
    // The first character has just been searched for, so a second search would be pointless. The
    // null result leaves the page without a runner.
    if (Modules::codeHeroUse == kFirstHero) return nullptr;
    engine::log::Warning(engine::Cat("no character \"", Modules::codeHeroUse, "\"; running as \"", kFirstHero, "\""));
    // The fallback is written back, so later readers of codeHeroUse see the character that is
    // really running. The search below can still return null if the list lacks "001" too.
    Modules::codeHeroUse = kFirstHero;
    return find(kFirstHero);
}

void PageMainGame::CreateCharacters() {
    // One base height for everything placed here. With a terrain height of 2, the camera rig
    // stands at y 2, the runner at 2.3, and the car and the pursuer at 2 plus the y of their own
    // start points.
    const float terrain = Modules::pointHeroTerrain;
    if (parentCam) parentCam->transform().SetPosition({0, terrain, 0});
    if (Modules::mainCharacter) world().Destroy(Modules::mainCharacter.get());
    // Cleared at once so that Hero() cannot return the old runner when no template is found below.
    Modules::mainCharacter = nullptr;
    if (engine::Object* original = HeroUseTemplate()) {
        engine::Object* copy = world().Instantiate(*original, containMainGame.get());
        copy->transform().SetPosition({0, terrain + kMenuLift, 0});
        copy->SetActive(true);
        Modules::mainCharacter = copy;
        // Needs no null test: HeroUseTemplate returns only objects that have a HeroController, and
        // this copy is made from one.
        auto* live = copy->GetComponent<HeroController>();
        live->CallAniMenu(live->aniActionMenu, 1, true);
        // Without a board for the chosen code the runner keeps the one its template rides.
        if (engine::Object* board = ChosenBoard()) live->mySkis = board;
    }
    // SetupCharacterStart schedules this call 5 s ahead. If the run is left after 3 s, the pending
    // call would hide the new car about 2 s later.
    CancelInvoke("HideCarPolice");
    if (policeCar) {
        if (carPolice) world().Destroy(carPolice.get());
        carPolice = world().Instantiate(*policeCar, FirstShownPiece());
        carPolice->transform().SetPosition(pointPoliceCar + engine::Vec3{0, terrain, 0});
        carPolice->SetActive(true);
    }
    // Runs after mySkis has been settled above. SetupCharacterStart removes the model by the same
    // name, "Skis", when the run starts.
    if (HeroController* hero = Hero()) Modules::SetModelUseItem(&hero->object(), hero->codeBody, hero->mySkis, "Skis", true);
    // The old pursuer goes before the template is tested, so a page without enemyLeft ends with
    // none and Enemy() returns null.
    if (createEnemyLeft) world().Destroy(createEnemyLeft.get());
    createEnemyLeft = nullptr;
    if (!enemyLeft) return;
    engine::Object* enemy = world().Instantiate(*enemyLeft, containMainGame.get());
    enemy->transform().SetPosition(pointStartEnemyLeft + engine::Vec3{0, terrain, 0});
    enemy->transform().SetRotation(engine::Quat());
    enemy->SetActive(true);
    createEnemyLeft = enemy;
    // The pursuer idles until SetupCharacterStart switches it to aniRun.
    if (EnemyController* e = Enemy()) e->CallAniMenu(e->aniIdleStart, 1);
}

}  // namespace trombel
