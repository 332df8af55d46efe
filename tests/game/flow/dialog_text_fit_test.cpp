// Every text of the game's dialogs and pages fits its box at its own size, in every language and in a tall
// and a wide window: the boxes are made for the longest language and no label shrinks on its own, so
// neighbouring labels of one kind keep one size.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/economy/change_image_click.h"
#include "game/economy/cooldown_box.h"
#include "game/economy/page_construct_hero.h"
#include "game/economy/page_shop_items.h"
#include "game/flow/page_main_game.h"
#include "game/flow/result_pages.h"
#include "game/localization/all_languages.h"
#include "game/missions/challenge_controller.h"
#include "game/missions/missions_controller.h"
#include "game/pursuit/message_network.h"
#include "game/pursuit/run_effect_view_enemy.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"
#include "support/text_fit.h"

namespace trombel::test {
namespace {

// Goes into Modules::dataMissionsUse before a dialog or panel is opened, so that there is a
// mission whose texts can be measured. kChallenge does the same for dataChallengeUse.
constexpr const char* kMission = "m05;2026-12-24;0;5;3;2";
constexpr const char* kChallenge = "c05;2026-12-24;ROLL;0;200,601";

// Opens the dialogs and pages inside a complete game and reports the texts that do not fit. The
// checks share one game, so a test hides each dialog or page again once it has been measured.
class DialogTextFitTest : public ::testing::Test {
protected:
    // Nothing answers here: the online dialogs show their waiting and failing texts.
    ScopedEnv host{"TROMBEL_SCORE_SERVICE_HOST", "http://127.0.0.1:1"};
    // Members are built in the order they are declared: the host setting and the profile are in
    // place before the game starts, and they go only after it has ended.
    ProfileFolder profile;
    GameHarness game;

    void SetUp() override {
        AllLanguages::Reload();
        Modules::gameGuide = "NO";
    }
    // Modules outlives the fixture. Without these resets the last language and the mission texts
    // would carry over into the next test of the same process.
    void TearDown() override {
        Modules::indexLanguage = 0;
        Modules::gameGuide = "YES";
        Modules::dataMissionsUse.clear();
        Modules::dataChallengeUse.clear();
    }
    PageMainGame& Page() { return *game.world().FindComponent<PageMainGame>(); }
    PageConstructHero& Heroes() {
        return *game.Find("ContainHeroConstruct/MainCamera")->GetComponent<PageConstructHero>();
    }
    // The dialog is switched on before it gets the message, so the named method runs on an active
    // object. Without a message it is only switched on. The path must exist, as the result of Find
    // is used unchecked.
    engine::Object* Open(const char* path, const char* message = nullptr) {
        engine::Object* box = game.Find(path);
        box->SetActive(true);
        if (message) box->SendMessage(message);
        return box;
    }
    // Unlike Open, this leaves the switching on to the game's own OpenResultPage.
    engine::Object* OpenPage(const char* path) {
        engine::Object* page = game.Find(path);
        OpenResultPage(page, nullptr);
        return page;
    }
    // Runs the check in all eleven languages in a tall and a wide window; its argument names the case.
    void InEveryLanguageAndWindow(const std::function<void(const std::string&)>& check) {
        // 540x960 is the tall window (9:16) and 900x600 the wide one (3:2). With eleven languages
        // the check runs 22 times.
        for (auto [width, height] : {std::pair{540, 960}, std::pair{900, 600}}) {
            game.world().screen().width = width;
            game.world().screen().height = height;
            for (int language = 0; language < AllLanguages::languageCount; ++language) {
                Modules::indexLanguage = language;
                // Setting the index alone changes no label that is already filled. This call
                // writes the texts again in the new language.
                Page().ChangeAllLanguage();
                check(" at " + std::to_string(width) + "x" + std::to_string(height) + " in " +
                      AllLanguages::listLangShort[language]);
            }
        }
    }
    // ADD_FAILURE does not stop the test, so one run lists all the texts that are too big, each
    // with its dialog, window and language.
    void ExpectEveryTextFits(const engine::Object& root, const std::string& what) {
        for (const std::string& text : TextsThatDoNotFit(game.world(), root)) ADD_FAILURE() << what << ": " << text;
    }
    // Resets the panel before starting it, because the same panel is used again in each language
    // and window. The component is returned so that a caller can go on to HideEffect.
    RunEffectViewEnemy& RaceEnd() {
        Modules::panelViewEnemy->SetActive(true);
        auto& panel = *Modules::panelViewEnemy->GetComponent<RunEffectViewEnemy>();
        panel.ResetView();
        panel.StartView(true);
        return panel;
    }
};

TEST_F(DialogTextFitTest, EveryTextFitsItsBoxInEveryLanguageAndWindow) {
    struct Dialog {
        const char* name;
        // Opens the dialog as the game does and returns the subtree whose texts are checked.
        std::function<engine::Object*()> open;
    };
    // The counters at their widest: seven digits of coins, four of keys and hoverboards.
    auto fullCounters = [] {
        Modules::totalCoin = 9999999;
        Modules::totalKey = 9999;
        Modules::totalSkis = 9999;
    };
    // The second character or board on show, owned or not, with the coins to buy it or too few.
    auto heroesShowing = [&](bool boards, bool owned, bool rich) {
        // fullCounters returns nothing, and both sides of the conditional must then be void, hence
        // the cast on the assignment.
        rich ? fullCounters() : void(Modules::totalCoin = 0);
        auto& unlocked = boards ? Modules::listSkisUnlock : Modules::listHeroUnlock;
        // Removed in both cases before it may be added. An entry left by an owned case would make
        // the next for-sale case show an owned item, and repeated rounds would pile up duplicates.
        std::erase(unlocked, "002");
        if (owned) unlocked.push_back("002");
        engine::Object* page = OpenPage("ContainHeroConstruct");
        game.Seconds(1);
        // Characters can be picked as soon as the page has opened. Boards need this switch first,
        // and then half a second before one is picked.
        if (boards) Heroes().ButtonBuySkisClick(false);
        game.Seconds(0.5f);
        boards ? Heroes().ButtonSkisClick("002") : Heroes().ButtonHeroClick("002");
        // Pressed only when the item is not owned and there are 0 coins, which brings up the text
        // for too few coins. With full counters the press could buy the item and spoil the
        // for-sale case.
        if (!owned && !rich) boards ? Heroes().ButtonCoinSkisClick() : Heroes().ButtonCoinHeroClick();
        return page;
    };
    // The openers run in the loop below and not while the table is built, so each one meets the
    // window and language of its round. They capture the fixture and the helpers by reference,
    // which is sound because the table is used only inside this test.
    const Dialog dialogs[] = {
        {"home page",
         [&] {
             fullCounters();
             Page().ResetGame();
             return Open("ContainMainGame/Canvas/UIMenu");
         }},
        {"heroes, a character for sale", [&] { return heroesShowing(false, false, true); }},
        {"heroes, a character owned", [&] { return heroesShowing(false, true, true); }},
        {"heroes, too few coins", [&] { return heroesShowing(false, false, false); }},
        {"heroes, a board for sale", [&] { return heroesShowing(true, false, true); }},
        {"heroes, a board owned", [&] { return heroesShowing(true, true, true); }},
        {"heroes, too few coins for a board", [&] { return heroesShowing(true, false, false); }},
        {"shop items", [&] { return OpenPage("ContainShopItem"); }},
        {"shop upgrades",
         [&] {
             engine::Object* shop = OpenPage("ContainShopItem");
             // The page's component sits on its MainCamera child, but the texts to check belong to
             // the whole page, so the root is kept and returned.
             game.Find("ContainShopItem/MainCamera")->GetComponent<PageShopItems>()->ButtonUpgradesClick();
             return shop;
         }},
        {"results", [&] { return OpenPage("ContainAchievement"); }},
        {"high score", [&] { return OpenPage("ContainHighScore"); }},
        {"mystery box", [&] { return OpenPage("ContainOpenBox"); }},
        {"pause", [&] { return Open("DialogCanvas/MesPauseGame", "ShowMessageBox"); }},
        {"save me", [&] { return Open("DialogCanvas/MesSaveMeBox", "StartShowMessage"); }},
        {"not enough keys", [&] { return Open("DialogCanvas/MesNotEnoughKey", "StartShowMessage"); }},
        {"key reward", [&] { return Open("DialogCanvas/CooldownKey", "ShowMessageBox"); }},
        {"hoverboard reward", [&] { return Open("DialogCanvas/CooldownSkis", "ShowMessageBox"); }},
        {"bonus road offer", [&] { return Open("DialogCanvas/BonusFirstBox"); }},
        {"bonus road panel", [&] { return Page().panelBonus->SetActive(true), Page().panelBonus.get(); }},
        {"bonus road banner",
         [&] { return Page().panelTextEffectBonus->SetActive(true), Page().panelTextEffectBonus.get(); }},
        {"missions, none",
         [&] {
             // The controller sits on the dialog itself, while the texts checked are those of its
             // Box child, which Open switches on and returns.
             game.Find("DialogCanvas/Missions")->GetComponent<MissionsController>()->StartShowMessage(true);
             return Open("DialogCanvas/Missions/Box");
         }},
        {"missions, offered",
         [&] {
             // Set before StartShowMessage, so that the controller has a mission to offer when it
             // fills the box.
             Modules::dataMissionsUse = kMission;
             game.Find("DialogCanvas/Missions")->GetComponent<MissionsController>()->StartShowMessage(true);
             return Open("DialogCanvas/Missions/Box");
         }},
        {"challenge, offered",
         [&] {
             Modules::dataChallengeUse = kChallenge;
             game.Find("DialogCanvas/Challenge")->GetComponent<ChallengeController>()->StartShowMessage(true);
             return Open("DialogCanvas/Challenge/Box");
         }},
        {"missions panel",
         [&] {
             Modules::dataMissionsUse = kMission;
             // This one call serves the missions panel and the challenge panel alike. The entry
             // decides by what it returns which of them is measured.
             Page().ShowMissionsChallenge();
             return Page().panelMissions.get();
         }},
        {"challenge panel",
         [&] {
             Modules::dataChallengeUse = kChallenge;
             Page().ShowMissionsChallenge();
             return Page().panelChallenge.get();
         }},
        {"find opponent", [&] { return Open("DialogCanvas/FindOpponentBox", "CallStart"); }},
        {"network rooms", [&] { return Open("DialogCanvas/MesNetwork", "CallStart"); }},
        {"network ranking",
         [&] {
             engine::Object* box = Open("DialogCanvas/MesNetwork", "CallStart");
             // The ranking is reached from the opened rooms dialog, so CallStart has to come
             // first.
             box->GetComponent<MessageNetwork>()->ButtonRanking();
             return box;
         }},
        {"race view", [&] { return RaceEnd(), Modules::panelViewEnemy.get(); }},
        {"race won",
         [&] {
             // Takes the same steps as the race result entry. The two differ only in the object
             // returned: the banner here, the result box there.
             RaceEnd().HideEffect();
             return Modules::panelTextEffectWinLose.get();
         }},
        {"race result",
         [&] {
             RaceEnd().HideEffect();
             return Modules::resultOnlineBox.get();
         }},
    };
    InEveryLanguageAndWindow([&](const std::string& where) {
        for (const Dialog& dialog : dialogs) {
            engine::Object* root = dialog.open();
            // A failed ASSERT returns only from this lambda. The remaining dialogs of the round
            // are skipped, but the next language or window still runs.
            ASSERT_TRUE(root) << dialog.name;
            // Gives the opened dialog time to run before its texts are measured.
            game.Seconds(0.5f);
            ExpectEveryTextFits(*root, std::string(dialog.name) + where);
            // Hides what was measured before the next entry opens. The same object is opened again
            // in the next round.
            root->SetActive(false);
        }
    });
}

// Each character and board in turn, as a player looks through them: its name, note and price.
TEST_F(DialogTextFitTest, EveryCharacterAndBoardFitsTheHeroesPage) {
    // The page is opened once per round and stays open while the loop picks its way through both
    // lists, characters first and then boards.
    InEveryLanguageAndWindow([&](const std::string& where) {
        engine::Object* page = OpenPage("ContainHeroConstruct");
        game.Seconds(1);
        for (bool boards : {false, true}) {
            if (boards) Heroes().ButtonBuySkisClick(false), game.Seconds(0.5f);
            const engine::Ref<engine::Object>& content = boards ? Heroes().contentSkis : Heroes().contentHero;
            // With an empty list the loop below would check nothing and the test would still pass.
            ASSERT_FALSE(content->Children().empty()) << where;
            for (engine::Object* entry : content->Children()) {
                // The codes come from the entries on the page, so a character or board added there
                // is covered without a change here.
                const std::string code = entry->GetComponent<ChangeImageClick>()->codeObject;
                boards ? Heroes().ButtonSkisClick(code) : Heroes().ButtonHeroClick(code);
                // One frame passes between the pick and the measuring, so that the page can take
                // up the new name, note and price.
                game.Frames(1);
                ExpectEveryTextFits(*page, (boards ? "board " : "character ") + code + where);
            }
        }
        page->SetActive(false);
    });
}

}  // namespace
}  // namespace trombel::test
