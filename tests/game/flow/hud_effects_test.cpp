/*
 * Checks what the player sees change on the run page and the home page: gain effects, the
 * multiplier, the counters, the panel of the rival to beat, the bonus banner and the language of
 * the texts. The tests write counts, scores and rival lists into Modules, let game time pass and
 * read the labels by their paths. Many waits end just before or just after a delay of the game, so
 * their lengths matter. Modules outlives the game object, so values that must be there at the
 * start of the scene are set first and the game is then built anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/button_item_buy.h"
#include "game/localization/all_languages.h"
#include "game/runner/hero_controller.h"
#include "game/track/barrier_controller.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "pause_fixture.h"

namespace trombel {
namespace {

constexpr const char* kSkisGain = "ContainMainGame/Canvas/UIMenu/Skis/Gain";
constexpr const char* kKeysGain = "ContainMainGame/Canvas/UIMenu/Keys/Gain";
constexpr const char* kRivalPanel = "ContainMainGame/Canvas/UIPlay/PanelHighScoreNow";

class HudTest : public test::RunFixture {
protected:
    // Puts back the shared values that these tests change, before the base class takes down the
    // rest. A rival list left behind would give the next test a ladder it does not expect.
    void TearDown() override {
        Modules::indexLanguage = 0;
        Modules::fbHighScore.clear();
        Modules::fbNameEnemy.clear();
        Modules::fbAvatarEnemy.clear();
        Modules::fbMyAvatar = {};
        Modules::fbName = "Null";
        Modules::totalSkis = Modules::totalKey = 0;
        Modules::totalScore = 0;
        RunFixture::TearDown();
    }
    // The texts of the gain effects shown under parent, in order.
    std::vector<std::string> Gains(std::string_view parent) {
        std::vector<std::string> out;
        for (engine::Object* gain : game->Find(parent)->Children())
            out.push_back(gain->FindChild("TextXPoint")->GetComponent<engine::UiText>()->text);
        return out;
    }
    std::string Text(std::string_view path) { return Text(game->Find(path)); }
    static std::string Text(engine::Object* o) { return o->GetComponent<engine::UiText>()->text; }
    // The two lines of the banner, 0 and 1, lie under the banner's second child.
    engine::UiText& Line(int i) { return *Modules::panelTextEffectBonus->Child(1)->Child(i)->GetComponent<engine::UiText>(); }
    std::string RivalName() { return Text(std::string(kRivalPanel) + "/TextHighScore"); }
    const engine::Sprite& RivalPicture() {
        return game->Find(std::string(kRivalPanel) + "/Avatar")->GetComponent<engine::UiImage>()->sprite;
    }
    // Asks for the whole chain of parents, so a panel that is switched on under a hidden page does
    // not count as shown.
    bool RivalShown() { return game->Find(kRivalPanel)->ActiveInHierarchy(); }
    // A run whose rival list (best last) comes before the panel's first check.
    void ClearWay() {
        // Reaches only the pieces of track shown at this moment, so a run that moves on needs it
        // again and again. Without a track on the main camera it does nothing.
        if (TerrainController* track = TerrainController::OnMainCamera())
            for (auto& piece : track->listShowTerrain) HideObstacles(piece->object());
    }
    // Walks the whole tree under the object, so an obstacle at any depth is switched off. The walk
    // also goes on below an obstacle it has found.
    static void HideObstacles(engine::Object& o) {
        if (o.GetComponent<BarrierController>()) o.SetActive(false);
        for (engine::Object* child : o.Children()) HideObstacles(*child);
    }
    // The three lists belong together by index: the second rival has 420 points and the name at
    // index 1. The lists are filled after Play, and the wait of just over a second lets the
    // panel's first check find them. The own best of 100 is lower than both rivals.
    void PlayAgainstTwoRivals() {
        Modules::totalScore = 100;
        Play();
        Modules::fbHighScore = {900, 420};
        Modules::fbNameEnemy = {"anna", "đức"};
        Modules::fbAvatarEnemy = {"Null", "http://127.0.0.1:1/a.jpg"};
        game->Seconds(1.05f);
    }
    // The names on the rival pass effects shown, oldest first.
    std::vector<std::string> PassNames() {
        std::vector<std::string> out;
        for (engine::Object* pass : game->Find("ContainMainGame/Canvas/UIPlay/ContainEffectAvatar")->Children())
            out.push_back(Text(pass->FindChild("TextHighScore")));
        return out;
    }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    std::string Multiplier() { return Modules::textXPointPlay->text; }
};

TEST_F(HudTest, AGainShowsPlusAndTheSignedNumberAndGoesAfterItsTime) {
    Play();
    engine::Object* parent = Modules::containEffectAddPoint.get();
    // The two gains get different times: after 0.3 seconds the one of 0.2 has gone and the one of
    // 0.5 remains, and after 0.6 both are gone.
    Modules::ShowPanelEffectAddPoint(1, {}, parent, 0.5f);
    Modules::ShowPanelEffectAddPoint(-3, {20, 10, 0}, parent, 0.2f);
    // The plus is put before the number whatever its sign, so -3 reads "+-3".
    EXPECT_EQ(Gains("ContainMainGame/Canvas/UIPlay/ContainEffectAddPoint"), (std::vector<std::string>{"+1", "+-3"}));
    EXPECT_EQ(parent->Child(1)->transform().LocalPosition().x, 20) << "the location is the local position";
    game->Seconds(0.3f);
    EXPECT_EQ(Gains("ContainMainGame/Canvas/UIPlay/ContainEffectAddPoint"), (std::vector<std::string>{"+1"}));
    game->Seconds(0.3f);
    EXPECT_TRUE(parent->Children().empty());
}

TEST_F(HudTest, AGainHiddenBeforeItsTimeIsGoneWhenItsPageShowsAgain) {
    engine::Object* menu = game->Find("ContainMainGame/Canvas/UIMenu");
    Modules::ShowPanelEffectAddPoint(2, {}, game->Find(kSkisGain), 0.3f);
    // The page stays hidden for 0.5 seconds, longer than the 0.3 the gain has. The gain must not
    // reappear when the page does.
    menu->SetActive(false);
    game->Seconds(0.5f);
    menu->SetActive(true);
    game->Frames(1);
    EXPECT_TRUE(Gains(kSkisGain).empty());
}

TEST_F(HudTest, TheScoreBoosterShowsPlusOneAndTheMultiplierCatchesUpAFifthOfASecondLater) {
    Modules::totalScoreBooster = 1;
    Play();
    for (engine::Object* b : Modules::containButtonBuy->Children()) b->GetComponent<ButtonItemBuy>()->ClickButton();
    // The value in Modules is 2 at once, but the label waits for the effect: it still reads x1
    // after 0.25 seconds and x2 by 0.35.
    EXPECT_EQ(Modules::xPointPlayer, 2);
    EXPECT_EQ(Gains("ContainMainGame/Canvas/UIPlay/ContainEffectAddPoint"), (std::vector<std::string>{"+1"}));
    EXPECT_EQ(Multiplier(), "x1");
    game->Seconds(0.25f);
    EXPECT_EQ(Multiplier(), "x1");
    game->Seconds(0.1f);
    EXPECT_EQ(Multiplier(), "x2");
    EXPECT_TRUE(Modules::containEffectAddPoint->Children().empty());
}

TEST_F(HudTest, TheMultiplierPowerUpShowsTheAddedPartOnlyWhenItStarts) {
    Play();
    // The power-up adds as much again as is there: 3 more make x6, and the effect shows the 3 that
    // were added.
    Modules::xPointPlayer = 3;
    Hero().RunFunctionItem(TypeItems::xpoint, 0, false);
    EXPECT_EQ(Gains("ContainMainGame/Canvas/UIPlay/ContainEffectAddPoint"), (std::vector<std::string>{"+3"}));
    game->Seconds(0.35f);
    EXPECT_EQ(Multiplier(), "x6");
    // The power-up is still running here, so this only restarts it. No second effect may come.
    Hero().RunFunctionItem(TypeItems::xpoint, 0, false);
    EXPECT_TRUE(Gains("ContainMainGame/Canvas/UIPlay/ContainEffectAddPoint").empty()) << "a restart adds nothing";
}

TEST_F(HudTest, TheHomeCountersShowTheWholeCountFirstThenEachChangeOnlyOnTheHomePage) {
    Modules::totalSkis = 3;
    Modules::totalKey = 5;
    // The counts are set before the new game starts, so that it meets them as its first values.
    // The old game is destroyed first; assigning alone would build the new one while the old one
    // still lived.
    game.reset();
    game = std::make_unique<test::GameHarness>();
    // Nothing may show for 1.9 seconds, and the effect must come within the next 0.2, so the first
    // check of the counters lies at about two seconds.
    game->Seconds(1.9f);
    EXPECT_TRUE(Gains(kSkisGain).empty());
    ASSERT_TRUE(game->Until([&] { return !Gains(kSkisGain).empty(); }, 0.2f));
    EXPECT_EQ(Gains(kSkisGain), (std::vector<std::string>{"+3"}));
    EXPECT_EQ(Gains(kKeysGain), (std::vector<std::string>{"+5"}));

    game->Seconds(0.4f);
    EXPECT_TRUE(Gains(kSkisGain).empty());
    // From 3 to 2 is a change of -1, and only that change is shown now. The 2.1 seconds allowed
    // cover one full wait between checks.
    Modules::totalSkis = 2;
    ASSERT_TRUE(game->Until([&] { return !Gains(kSkisGain).empty(); }, 2.1f));
    EXPECT_EQ(Gains(kSkisGain), (std::vector<std::string>{"+-1"}));
    EXPECT_TRUE(Gains(kKeysGain).empty()) << "keys did not change";
    // The label keeps the old count while the effect shows, and takes the new one after it.
    EXPECT_EQ(Text("ContainMainGame/Canvas/UIMenu/Skis/Text"), "3");
    game->Seconds(0.35f);
    EXPECT_EQ(Text("ContainMainGame/Canvas/UIMenu/Skis/Text"), "2");

    Play();
    Modules::totalKey = 9;
    // Long enough for two more checks on the home page. During a run neither an effect nor the
    // label may follow the change from 5 to 9.
    game->Seconds(4.5f);
    EXPECT_TRUE(Gains(kKeysGain).empty());
    EXPECT_EQ(Text("ContainMainGame/Canvas/UIMenu/Keys/Text"), "5");
}

TEST_F(HudTest, WithNoRivalsAfterFiveRetriesThePanelShowsTheOwnBestToBeat) {
    Modules::indexLanguage = 4;
    Modules::totalScore = 850;
    Play();
    // The panel must still be hidden after 5.5 seconds and come within one more, once the retries
    // for rivals have run out.
    game->Seconds(5.5f);
    EXPECT_FALSE(RivalShown()) << "still retrying";
    ASSERT_TRUE(game->Until([&] { return RivalShown(); }, 1));
    EXPECT_EQ(RivalName(), AllLanguages::playHighScore[4]);
    EXPECT_EQ(RivalPicture().path, Modules::iconAvatarNull.path);
    EXPECT_TRUE(RivalPicture());
    // With no rivals the own best becomes the score to beat.
    EXPECT_EQ(Modules::totalScoreNow, 850);
    EXPECT_EQ(Page().Runtime, 0);
}

TEST_F(HudTest, WithNoRivalsThePlayersOwnPictureBringsTheirNameInCapitals) {
    Modules::fbMyAvatar = Modules::iconHeadStart;
    Modules::fbName = "zoë";
    Modules::totalScore = 100000;  // not passed while the panel comes
    Play();
    ASSERT_TRUE(game->Until([&] { return RivalShown(); }, 7));
    // The capitals must reach beyond the plain alphabet: ë becomes Ë here, and đức becomes ĐỨC in
    // the rival tests.
    EXPECT_EQ(RivalName(), "ZOË");
    EXPECT_EQ(RivalPicture().path, Modules::iconHeadStart.path);
}

TEST_F(HudTest, TheLastRivalOfTheListIsTheFirstToBeat) {
    PlayAgainstTwoRivals();
    ASSERT_TRUE(RivalShown());
    EXPECT_EQ(RivalName(), "ĐỨC");
    EXPECT_EQ(Modules::totalScoreNow, 420);
    EXPECT_EQ(RivalPicture().path, Modules::iconAvatarNull.path) << "pictures are not fetched yet";
}

TEST_F(HudTest, TheLadderCountsDownToEachRivalAndEndsAfterTheLast) {
    PlayAgainstTwoRivals();
    ASSERT_TRUE(RivalShown());
    Modules::scorePlayer = 400;
    game->Frames(2);
    // The label shows the points still needed: 420 - 400 = 20.
    EXPECT_EQ(Modules::textHighScore->text, "20");

    // One point above 420 passes the last entry. It leaves the list, and 900 becomes the score to
    // beat.
    Modules::scorePlayer = 421;
    game->Frames(2);
    EXPECT_EQ(RivalName(), "ANNA");
    EXPECT_EQ(Modules::totalScoreNow, 900);
    EXPECT_EQ(Modules::fbHighScore, std::vector<float>{900});
    EXPECT_EQ(PassNames(), std::vector<std::string>{"ĐỨC"});

    // Comes two frames after the first pass, within the fifth of a second, so anna gets no effect
    // of her own. The ladder still ends.
    Modules::scorePlayer = 901;
    game->Frames(2);
    EXPECT_EQ(PassNames().size(), 1u) << "at most one pass effect in a fifth of a second";
    EXPECT_FALSE(RivalShown());

    game->Seconds(1.1f);
    EXPECT_TRUE(PassNames().empty()) << "each pass effect goes after a second";
}

TEST_F(HudTest, ThePassEffectsOfRivalsPassedFarEnoughApartBothShow) {
    PlayAgainstTwoRivals();
    Modules::scorePlayer = 421;
    // Longer than the fifth of a second between effects, so the second pass gets its own. Both are
    // then read at about 0.55 seconds, before the first one's second is over.
    game->Seconds(0.25f);
    Modules::scorePlayer = 901;
    game->Seconds(0.3f);
    EXPECT_FALSE(RivalShown()) << "the last rival passed ends the ladder";
    // The three lists must shrink together, or names and pictures would slip to the wrong scores.
    EXPECT_TRUE(Modules::fbHighScore.empty() && Modules::fbNameEnemy.empty() && Modules::fbAvatarEnemy.empty());
    EXPECT_EQ(PassNames(), (std::vector<std::string>{"ĐỨC", "ANNA"}));
}

TEST_F(HudTest, PassingTheOwnBestHidesThePanelWithTheBestScoreText) {
    Modules::totalScore = 500;
    Play();
    // Nothing in the way for the seconds the panel takes to show.
    ASSERT_TRUE(game->Until([&] { return ClearWay(), RivalShown(); }, 7));
    // One point above the own best of 500. The pass effect then carries the high score text, as
    // there is no rival's name to show.
    Modules::scorePlayer = 501;
    game->Frames(2);
    EXPECT_FALSE(RivalShown());
    EXPECT_EQ(PassNames(), std::vector<std::string>{AllLanguages::playHighScore[0]});
}

TEST_F(HudTest, TheBonusBannerShowsBothLinesInTheLanguageEndingInOrangeThenHidesItself) {
    Modules::indexLanguage = 7;
    Play();
    // Cleared first, so that the 2 checked below can come only from this call.
    Modules::oldTypeMessage = 0;
    Modules::ShowMessageBonusRoad(2);
    ASSERT_TRUE(Modules::panelTextEffectBonus->ActiveInHierarchy());
    EXPECT_EQ(Line(0).text, AllLanguages::playBonus[7]);
    EXPECT_EQ(Line(1).text, AllLanguages::playRoad[7]);
    EXPECT_EQ(Line(0).font, AllLanguages::listFontLangA[7]);
    for (int i : {0, 1}) {
        EXPECT_EQ(Line(i).gradient, engine::TextGradient::vertical);
        EXPECT_EQ(Line(i).gradientEnd, engine::Color(1, 0.59f, 0, 1));
    }
    EXPECT_TRUE(Modules::panelTextEffectBonus->GetComponent<engine::Animator>()->IsInState("TextEffectBonusRoadRun"));
    EXPECT_EQ(Modules::oldTypeMessage, 2);
    // The test hides nothing itself; within this time the banner must switch itself off.
    game->Seconds(2.5f);
    EXPECT_FALSE(Modules::panelTextEffectBonus->ActiveSelf());
}

TEST_F(HudTest, TheMainPageStartsInTheChosenLanguageAndSwitchesWithIt) {
    Modules::indexLanguage = 7;
    game.reset();
    game = std::make_unique<test::GameHarness>();
    const char* tap = "ContainMainGame/Canvas/UIMenu/TextTapToPlay";
    const char* settings = "ContainMainGame/Canvas/UIMenu/ButSetting/Text";
    EXPECT_EQ(Text(tap), AllLanguages::menuTapToPlay[7]);
    EXPECT_EQ(Text(settings), AllLanguages::menuSetting[7]);
    Modules::indexLanguage = 6;
    Page().ChangeAllLanguage();
    EXPECT_EQ(Text(tap), AllLanguages::menuTapToPlay[6]);
    EXPECT_EQ(Text(settings), AllLanguages::menuSetting[6]);
    EXPECT_EQ(game->Find(tap)->GetComponent<engine::UiText>()->font, AllLanguages::listFontLangA[6]);
    // If both languages had the same words, the checks above would pass without any switch.
    EXPECT_NE(AllLanguages::menuTapToPlay[6], AllLanguages::menuTapToPlay[7]);
}

// Their words are made ready with the scene only if they are in place before a dialog first opens.
TEST_F(HudTest, TheRunsDialogsHoldTheLanguageBeforeTheyFirstOpenAndSwitchWithIt) {
    Modules::indexLanguage = 7;
    game.reset();
    game = std::make_unique<test::GameHarness>();
    struct Case {
        const char* path;
        const AllLanguages::Texts& texts;
    };
    const Case cases[] = {
        {"DialogCanvas/MesPauseGame/Panel/Title", AllLanguages::playSetting},
        {"DialogCanvas/MesPauseGame/Panel/ButHome/Text", AllLanguages::playGoHome},
        {"DialogCanvas/MesSaveMeBox/Panel/Title", AllLanguages::playSaveMe},
        {"DialogCanvas/MesSaveMeBox/Panel/NotEnough", AllLanguages::playNotEnoughKeys},
        {"DialogCanvas/MesCountTime/TextStartIn", AllLanguages::playStartIn},
        {"ContainMainGame/Canvas/UIPlay/PanelHighScoreNow/TextHighScore", AllLanguages::playHighScore},
    };
    for (const Case& c : cases) {
        // The label must be hidden at this point, which shows that its text was written without
        // the dialog being opened.
        EXPECT_FALSE(game->Find(c.path)->ActiveInHierarchy()) << c.path;
        EXPECT_EQ(Text(c.path), c.texts[7]) << c.path;
    }
    Modules::indexLanguage = 6;
    Page().ChangeAllLanguage();
    for (const Case& c : cases) EXPECT_EQ(Text(c.path), c.texts[6]) << c.path;

    // A language chosen from the pause dialog mid-run leaves the rival the run is showing.
    const std::string rival = "ContainMainGame/Canvas/UIPlay/PanelHighScoreNow";
    // In the loop above this same label followed the language while its panel was off. With the
    // panel on, it holds a rival's name, and the switch must leave that name alone.
    game->Find(rival)->SetActive(true);
    game->Find(rival + "/TextHighScore")->GetComponent<engine::UiText>()->text = "ANNA";
    Modules::indexLanguage = 7;
    Page().ChangeAllLanguage();
    EXPECT_EQ(Text(rival + "/TextHighScore"), "ANNA");
}

}  // namespace
}  // namespace trombel
