// The mission and challenge boxes against a score service on loopback: offers taken on their own at the
// first start, dropped and taken again, refused when the game cannot run them or completed the same day.
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/flow/page_main_game.h"
#include "game/localization/all_languages.h"
#include "game/missions/challenge_controller.h"
#include "game/missions/missions_controller.h"
#include "game/online/online_fixture.h"
#include "game/persistence/save_load_data.h"
#include "game/runner/hero_controller.h"

namespace trombel {
namespace {

using namespace std::chrono_literals;

// Five gems for two head starts.
constexpr const char* kMission = "m05;2026-12-24;0;5;3;2";
constexpr const char* kChallenge = "c05;2026-12-24;ROLL;0;200,601";
// Ends in a slash, so that the name of a child can be appended directly.
constexpr const char* kBox = "DialogCanvas/Missions/Box/Panel/";

// Drives the two boxes through their controllers while the fixture's server plays the score
// service. SetReply fixes the body for a path and Got lists the requests received for it, so the
// tests can tell a request that was not sent from an offer that was refused.
class OfferBoxTest : public test::OnlineFixture {
protected:
    // The profile read as a start of the game reads it, so that what the test saves reads back.
    // The texts read anew from the content: a test before this one in the same process may have left the
    // language tables as it read them.
    void SetUp() override {
        // The content roots come first, because the reload after them reads the language tables
        // from the content.
        test::AddContentRoots();
        AllLanguages::Reload();
        OnlineFixture::SetUp();
        Modules::LoadDataSave();
        Modules::gameGuide = "NO";
    }
    // Looked up on each call, because a restart replaces the game and with it the controllers.
    MissionsController& Missions() { return *game->Find("DialogCanvas/Missions")->GetComponent<MissionsController>(); }
    ChallengeController& Challenge() {
        return *game->Find("DialogCanvas/Challenge")->GetComponent<ChallengeController>();
    }
    PageMainGame& Page() { return *game->world().FindComponent<PageMainGame>(); }
    bool Shown(const std::string& path) { return game->Find(path)->ActiveInHierarchy(); }
    std::string Text(const std::string& path) { return game->Find(path)->GetComponent<engine::UiText>()->text; }
    std::string Icon(const std::string& path) { return game->Find(path)->GetComponent<engine::UiImage>()->sprite.path; }
    // A later start of the game: the profile read again, the session's values as a new process has them.
    void LoadProfile() {
        // The old game goes before its store is replaced. The session values are reset before the
        // profile is loaded, so that the reset cannot wipe what the load brings, and the guide is
        // switched off last, as the profile has not finished it.
        game.reset();
        engine::KeyValueStore::UseDefault(std::make_unique<engine::SqliteKeyValueStore>(profile.path()));
        Modules::Restore(Lifetime::session);
        Modules::LoadDataSave();
        Modules::gameGuide = "NO";
    }
    void Restart() {
        LoadProfile();
        StartGame();
    }
    // The request answered and handled: a few frames after the service got it.
    void AwaitOffer(const char* path, size_t requests) {
        // The number is a total for the whole test, restarts included, so callers pass 2 for the
        // second request and 3 for the third.
        ASSERT_TRUE(RunUntil([&] { return Got(path).size() >= requests; }));
        RunFor(150ms);
    }
    void StartRun() {
        game->Tap(540, 960);
        ASSERT_TRUE(RunUntil([] { return Modules::statusGame == StatusGame::play; }));
        game->Seconds(0.5f);
    }
};

TEST_F(OfferBoxTest, TheFirstOfferIsTakenOnItsOwnDroppedAndTakenAgainByTheButton) {
    // The reply is set before the start, because the game asks for an offer as it starts.
    SetReply("GetMissions.php", kMission);
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Modules::dataMissionsUse == kMission; }));
    EXPECT_EQ(Got("GetMissions.php").at(0), "table=MissionsZamo");
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), kMission);

    Page().ButtonMissionsClick();
    game->Seconds(0.5f);
    EXPECT_TRUE(Shown("DialogCanvas/Missions/Box"));
    EXPECT_EQ(Text(std::string(kBox) + "Title"), "MISSIONS");
    EXPECT_EQ(Icon(std::string(kBox) + "Content/IconRequire"), "sprites/missionGem.png");
    EXPECT_EQ(Text(std::string(kBox) + "Content/NumRequire"), "x5");
    EXPECT_EQ(Icon(std::string(kBox) + "Content/IconResult"), "sprites/reward3.png");
    EXPECT_EQ(Text(std::string(kBox) + "Content/NumResult"), "x2");
    EXPECT_FALSE(Shown(std::string(kBox) + "NoContent"));
    EXPECT_EQ(Text(std::string(kBox) + "ButApplyCancel/Text"), "CANCEL");

    // The one button works both ways. With a mission in use it drops it and asks the service
    // again; with an offer on show, as further down, it accepts it.
    Missions().ButtonApplyCancelClick();
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_EQ(SaveLoadData::LoadData("SaveDataMissions", true), "");
    EXPECT_TRUE(Modules::dataMissionsOld.empty()) << "dropping is not completing";
    AwaitOffer("GetMissions.php", 2);
    EXPECT_TRUE(Modules::dataMissionsUse.empty()) << "only the first offer after a start is taken unasked";
    EXPECT_TRUE(Shown(std::string(kBox) + "Content"));
    EXPECT_EQ(Text(std::string(kBox) + "ButApplyCancel/Text"), "ACCEPT");

    Missions().ButtonApplyCancelClick();
    EXPECT_EQ(Modules::dataMissionsUse, kMission);
    EXPECT_EQ(Text(std::string(kBox) + "ButApplyCancel/Text"), "CANCEL");
    Missions().ButtonCloseClick();
    game->Seconds(0.5f);
    EXPECT_FALSE(Shown("DialogCanvas/Missions/Box"));
    // Coming home is a moment when an empty slot would ask for an offer. The wait gives such a
    // request time to arrive before the count is checked.
    Page().ResetGame();
    RunFor(200ms);
    EXPECT_EQ(Got("GetMissions.php").size(), 2u) << "a mission in use asks for nothing";
}

TEST_F(OfferBoxTest, ACompletedMissionIsNoOfferTheSameDayAndIsOfferedAgainAfterADayChange) {
    SetReply("GetMissions.php", kMission);
    StartGame();
    ASSERT_TRUE(RunUntil([] { return Modules::dataMissionsUse == kMission; }));
    // The mission pays two of kind 3, so five tokens take the head starts from 0 to 2.
    Modules::totalHeadStart = 0;
    StartRun();
    auto& hero = *Modules::mainCharacter->GetComponent<HeroController>();
    for (int i = 0; i < 5; ++i) hero.RunFunctionItem(TypeItems::missions, 0, false);
    EXPECT_EQ(Modules::totalHeadStart, 2);

    // The slot is empty now, so coming home asks again. The service still answers with the same
    // record, and the game refuses it because it was completed today.
    Page().ResetGame();
    AwaitOffer("GetMissions.php", 2);
    EXPECT_TRUE(Modules::dataMissionsUse.empty());
    EXPECT_TRUE(Shown("DialogCanvas/Missions") && !Missions().ShowsCancel());
    Page().ButtonMissionsClick();
    game->Seconds(0.5f);
    EXPECT_TRUE(Shown(std::string(kBox) + "NoContent"));
    EXPECT_FALSE(Shown(std::string(kBox) + "Content"));

    Restart();
    AwaitOffer("GetMissions.php", 3);
    EXPECT_TRUE(Modules::dataMissionsUse.empty()) << "a restart on the same day is no day change";

    // An old date in the profile makes the next start see a day change.
    SaveLoadData::SaveData("SaveOldDay", "1;1;2000", true);
    Restart();
    ASSERT_TRUE(RunUntil([] { return Modules::dataMissionsUse == kMission; })) << "a new day offers it again";
    // The completed record is still kept, so it is the new day that lets the same mission through,
    // not a forgotten completion.
    EXPECT_EQ(Modules::dataMissionsOld, kMission);
}

TEST_F(OfferBoxTest, OffersTheGameCannotRunAreNoOffer) {
    StartGame();
    AwaitOffer("GetMissions.php", 1);
    // Each body breaks one rule. In order: a field short, a field too many, item kind 9, no item
    // kind, a count of zero, reward kind 5 where the kinds end at 4, an amount that is no number,
    // the word null and an empty body.
    const char* missions[] = {"m;d;0;5;3",   "m;d;0;5;3;2;x", "m;d;9;5;3;2",
                              "m;d;;5;3;2",  "m;d;0;0;3;2",   "m;d;0;5;5;2",
                              "m;d;0;5;3;x", "null",          ""};
    // The start has sent one request already, and each pass of the loop adds one more.
    size_t asked = 1;
    for (const char* body : missions) {
        SetReply("GetMissions.php", body);
        Missions().StartShowMessage(false);
        AwaitOffer("GetMissions.php", ++asked);
        EXPECT_TRUE(Modules::dataMissionsUse.empty()) << body;
        EXPECT_TRUE(Shown("DialogCanvas/Missions") && !Missions().ShowsCancel()) << body;
    }
    // In order: no range, a field too many, an empty word, a word in small letters, reward kind 9,
    // a range without its comma and a letter outside A to Z.
    const char* challenges[] = {"c;d;RUN;0",     "c;d;RUN;0;1,2;x", "c;d;;0;1,2",   "c;d;run;0;1,2",
                                "c;d;RUN;9;1,2", "c;d;RUN;0;12",    "c;d;RÜN;0;1,2"};
    asked = Got("GetChallenge.php").size();
    for (const char* body : challenges) {
        SetReply("GetChallenge.php", body);
        Challenge().StartShowMessage(false);
        AwaitOffer("GetChallenge.php", ++asked);
        EXPECT_TRUE(Modules::dataChallengeUse.empty()) << body;
    }
    // The earlier refusals must not use up the one offer that is taken unasked after a start.
    SetReply("GetChallenge.php", kChallenge);
    Challenge().StartShowMessage(false);
    AwaitOffer("GetChallenge.php", ++asked);
    EXPECT_EQ(Modules::dataChallengeUse, kChallenge) << "a sound offer after the refused ones is still taken";
    // The word is split into single letters and a repeated one is kept, so ROLL needs two L
    // tokens.
    EXPECT_EQ(Modules::listTextRequire, (std::vector<std::string>{"R", "O", "L", "L"}));
    // The amount is drawn from the range 200,601 with the upper end left out, so 200 to 600 are
    // possible.
    EXPECT_GE(Modules::totalBonusChallenge, 200);
    EXPECT_LT(Modules::totalBonusChallenge, 601);
}

TEST_F(OfferBoxTest, OfflineTheRecordInUseStaysAndRunsCountIt) {
    // Saved to the profile first, so that the start and the later restart both find the record
    // without asking the service.
    Modules::dataMissionsUse = kMission;
    Modules::SaveDataMissions();
    // Stopped before the game starts, so that even the first request goes unanswered.
    server.Stop();
    StartGame();
    EXPECT_TRUE(Missions().ShowsCancel());
    StartRun();
    auto& hero = *Modules::mainCharacter->GetComponent<HeroController>();
    hero.RunFunctionItem(TypeItems::missions, 0, false);
    hero.RunFunctionItem(TypeItems::missions, 0, false);
    EXPECT_EQ(Text("ContainMainGame/Canvas/UIPlay/PanelMissions/TextMissions"), "2/5");
    Restart();
    EXPECT_EQ(Modules::dataMissionsUse, kMission);

    // The challenge slot is empty and no offer can arrive, so the box has nothing to show.
    Page().ButtonChallengeClick();
    RunFor(300ms);
    EXPECT_TRUE(Shown("DialogCanvas/Challenge/Box/Panel/NoContent")) << "no service, no challenge";
    Challenge().ButtonApplyCancelClick();
    game->Seconds(0.5f);
    EXPECT_FALSE(Shown("DialogCanvas/Challenge/Box")) << "the apply button of an empty box closes it";
    EXPECT_TRUE(Modules::dataChallengeUse.empty());
}

}  // namespace
}  // namespace trombel
