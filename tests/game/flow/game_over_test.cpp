/*
 * Follows the end of a run from the save-me offer through the high score page, the mystery boxes
 * or the welcome gift to the results and home. Declining the offer settles the run: coins are
 * added, the score is compared with the best, both are saved and the next page opens. The tests
 * therefore set the run's values between CrashIntoOffer and PanelOutsideClick. The pages are then
 * left by their own buttons, a tap or the back key.
 */
#include <algorithm>

#include "engine/ui/ui_text.h"
#include "game/flow/page_high_score.h"
#include "game/localization/all_languages.h"
#include "revive_fixture.h"

namespace trombel::test {
namespace {

constexpr const char* kBonusBox = "DialogCanvas/BonusFirstBox";

using GameOver = ReviveFixture;

TEST_F(GameOver, TheRunsCoinsAndANewBestAreSavedAndTheHighScorePageLeadsToTheResultsAndHome) {
    Modules::totalCoin = 10;
    Play();
    CrashIntoOffer();
    // Set after the crash, so that the run adds nothing more to them: 10 + 7 gives the 17 coins
    // expected below.
    Modules::coinPlayer = 7;
    Modules::scorePlayer = 250.4f;
    Offer().PanelOutsideClick();
    EXPECT_EQ(Modules::totalCoin, 17);
    EXPECT_FLOAT_EQ(Modules::totalScore, 250.4f);
    EXPECT_TRUE(Modules::showScorePlay);
    EXPECT_EQ(Stored("SaveCoin"), "17");
    // The best stays 250.4 in memory but is saved as a whole number.
    EXPECT_EQ(Stored("SaveScore"), "250");
    EXPECT_TRUE(Shown("ContainHighScore"));
    EXPECT_FALSE(Shown("ContainMainGame"));
    EXPECT_EQ(Modules::statusGame, StatusGame::over);

    auto* page = game->Find("ContainHighScore/MainCamera")->GetComponent<PageHighScore>();
    ASSERT_TRUE(page->myHero);
    // The page shows a copy of the hero with a controller of its own. It hangs under the page and
    // must carry the code of the hero in use.
    auto* shown = page->myHero->GetComponent<HeroController>();
    EXPECT_EQ(shown->idHero, Modules::codeHeroUse);
    EXPECT_EQ(Dump(*shown)["onlyShowMenu"], 1);
    EXPECT_EQ(page->myHero->Parent(), game->Find("ContainHighScore"));
    const float start = page->myHero->transform().Position().z;
    game->Seconds(0.5f);
    // Half a second at 3 units a second is 1.5. The margin of 0.1 allows for about a thirtieth of
    // a second.
    EXPECT_NEAR(page->myHero->transform().Position().z - start, 1.5f, 0.1f) << "3 units a second";
    EXPECT_EQ(Text("ContainHighScore/Canvas/Score"), "250");
    EXPECT_EQ(Text("ContainHighScore/Canvas/Title"), "NEW HIGH SCORE");

    page->TapToContinue();
    EXPECT_FALSE(Shown("ContainHighScore"));
    EXPECT_FALSE(page->myHero) << "the shown copy goes with the page";
    EXPECT_TRUE(Shown("ContainAchievement"));
    game->Seconds(0.5f);
    EXPECT_EQ(Text("ContainAchievement/Canvas/ScoreBox/Coins/Text"), "7");
    EXPECT_EQ(Text("ContainAchievement/Canvas/ScoreBox/Best/Value"), "250");
    EXPECT_EQ(Text("ContainAchievement/Canvas/ScoreBox/Score"), "250");
    game->Key(engine::Key::escape);
    game->Frames(1);
    EXPECT_EQ(Modules::statusGame, StatusGame::menu);
    EXPECT_TRUE(Shown("ContainMainGame"));
    EXPECT_FALSE(Shown("ContainAchievement"));
    EXPECT_TRUE(Page().CheckNoMessageShow()) << "the back key that went home opens no settings";
}

TEST_F(GameOver, AScoreEqualToTheBestIsNoNewBestAndGoesStraightToTheResults) {
    Play();
    CrashIntoOffer();
    // Equals the best the run started with. Only a higher score counts as new, so the high score
    // page is skipped.
    Modules::scorePlayer = 100;
    Offer().PanelOutsideClick();
    EXPECT_FLOAT_EQ(Modules::totalScore, 100);
    EXPECT_FALSE(Shown("ContainHighScore"));
    EXPECT_TRUE(Shown("ContainAchievement"));
}

TEST_F(GameOver, WithMysteryBoxesTheHighScorePageLeadsToTheBoxPageAndThatToTheResults) {
    Play();
    CrashIntoOffer();
    Modules::scorePlayer = 500;
    Modules::totalMysteryBox = 2;
    Offer().PanelOutsideClick();
    ASSERT_TRUE(Shown("ContainHighScore"));
    // The back key leads on from this page just as TapToContinue does in the first test.
    game->Key(engine::Key::escape);
    game->Frames(1);
    EXPECT_TRUE(Shown("ContainOpenBox"));
    EXPECT_FALSE(Shown("ContainAchievement"));
    // The box page finds its way onward through this name, so the results still follow once the
    // boxes are done.
    EXPECT_EQ(Modules::nextPageOpenBox, "ShowAchievement");
    EXPECT_EQ(Modules::totalMysteryBox, 2) << "nothing opens without a tap";
}

TEST_F(GameOver, AFreshProfilesFirstRunEndPaysTheWelcomeGiftOnceAndTheSecondGoesStraightToTheResults) {
    // 0 means that the welcome gift has not been paid. The run's end sets it to 1 and saves it.
    Modules::bonusFirst = 0;
    Play();
    CrashAndDecline();
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(Stored("SaveCoin"), "5000");
    // Counted and not merely found, so that a board added twice would fail.
    EXPECT_EQ(std::count(Modules::listSkisUnlock.begin(), Modules::listSkisUnlock.end(), "002"), 1);
    EXPECT_EQ(Modules::bonusFirst, 1);
    // Only the flag and its separator are compared; the rest of the saved text is left open.
    EXPECT_EQ(Stored("SaveBonusWinFirst").substr(0, 2), "1;");
    EXPECT_TRUE(Shown(kBonusBox));
    EXPECT_FALSE(Shown("ContainAchievement")) << "the results wait for the dialog";
    EXPECT_FALSE(Page().CheckNoMessageShow());

    game->Find(kBonusBox)->SendMessage("ButtonCloseBox");
    EXPECT_FALSE(Shown(kBonusBox));
    EXPECT_TRUE(Shown("ContainAchievement"));
    game->Find("ContainAchievement/MainCamera")->SendMessage("ButtonGoHomeClick");
    ASSERT_EQ(Modules::statusGame, StatusGame::menu);

    // The second end must change nothing: the coins stay at 5000 instead of reaching 10000, and
    // the board stays in the list once.
    Play();
    CrashAndDecline();
    EXPECT_FALSE(Shown(kBonusBox));
    EXPECT_TRUE(Shown("ContainAchievement"));
    EXPECT_EQ(Modules::totalCoin, 5000);
    EXPECT_EQ(std::count(Modules::listSkisUnlock.begin(), Modules::listSkisUnlock.end(), "002"), 1);
}

TEST_F(GameOver, TheDialogsAndPagesShowTheirTextsInEveryLanguage) {
    Play();
    CrashIntoOffer();
    for (int language = 0; language < AllLanguages::languageCount; ++language) {
        SCOPED_TRACE(language);
        Modules::indexLanguage = language;
        // The offer is started again for each language because it fills its texts when it starts.
        // The texts below are renewed through ChangeAllLanguage of their own pages.
        Offer().StartShowMessage();
        EXPECT_EQ(Text("DialogCanvas/MesSaveMeBox/Panel/Title"), AllLanguages::playSaveMe[language]);
        EXPECT_EQ(Text("DialogCanvas/MesSaveMeBox/Panel/ButShareVideo/Text"), AllLanguages::menuUpVideo[language]);
        Page().ChangeAllLanguage();
        EXPECT_EQ(Text("DialogCanvas/BonusFirstBox/Panel/Content"), AllLanguages::playBonusContent[language]);
        auto* page = game->Find("ContainHighScore/MainCamera")->GetComponent<PageHighScore>();
        page->ChangeAllLanguage();
        EXPECT_EQ(Text("ContainHighScore/Canvas/TapToContinue"), AllLanguages::otherTapContinue[language]);
        EXPECT_FALSE(AllLanguages::otherNewHighScore[language].empty());
    }
    // Modules outlives the test. The loop uses only EXPECT, so a failed comparison does not skip
    // this reset.
    Modules::indexLanguage = 0;
}

}  // namespace
}  // namespace trombel::test
