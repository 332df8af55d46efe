// Every text of the game's dialogs and pages fits its box at its own size, in every language and in a tall
// and a wide window: the boxes are made for the longest language and no label shrinks on its own, so
// neighbouring labels of one kind keep one size.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/economy/cooldown_box.h"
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

constexpr const char* kMission = "m05;2026-12-24;0;5;3;2";
constexpr const char* kChallenge = "c05;2026-12-24;ROLL;0;200,601";

class DialogTextFitTest : public ::testing::Test {
protected:
    // Nothing answers here: the online dialogs show their waiting and failing texts.
    ScopedEnv host{"TROMBEL_SCORE_SERVICE_HOST", "http://127.0.0.1:1"};
    ProfileFolder profile;
    GameHarness game;

    void SetUp() override {
        AllLanguages::Reload();
        Modules::gameGuide = "NO";
    }
    void TearDown() override {
        Modules::indexLanguage = 0;
        Modules::gameGuide = "YES";
        Modules::dataMissionsUse.clear();
        Modules::dataChallengeUse.clear();
    }
    PageMainGame& Page() { return *game.world().FindComponent<PageMainGame>(); }
    engine::Object* Open(const char* path, const char* message = nullptr) {
        engine::Object* box = game.Find(path);
        box->SetActive(true);
        if (message) box->SendMessage(message);
        return box;
    }
    engine::Object* OpenPage(const char* path) {
        engine::Object* page = game.Find(path);
        OpenResultPage(page, nullptr);
        return page;
    }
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
    const Dialog dialogs[] = {
        {"shop items", [&] { return OpenPage("ContainShopItem"); }},
        {"shop upgrades",
         [&] {
             engine::Object* shop = OpenPage("ContainShopItem");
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
             game.Find("DialogCanvas/Missions")->GetComponent<MissionsController>()->StartShowMessage(true);
             return Open("DialogCanvas/Missions/Box");
         }},
        {"missions, offered",
         [&] {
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
             box->GetComponent<MessageNetwork>()->ButtonRanking();
             return box;
         }},
        {"race view", [&] { return RaceEnd(), Modules::panelViewEnemy.get(); }},
        {"race won",
         [&] {
             RaceEnd().HideEffect();
             return Modules::panelTextEffectWinLose.get();
         }},
        {"race result",
         [&] {
             RaceEnd().HideEffect();
             return Modules::resultOnlineBox.get();
         }},
    };
    struct Window {
        int width, height;
    };
    for (Window w : {Window{540, 960}, Window{900, 600}}) {
        game.world().screen().width = w.width;
        game.world().screen().height = w.height;
        for (int language = 0; language < AllLanguages::languageCount; ++language) {
            Modules::indexLanguage = language;
            Page().ChangeAllLanguage();
            for (const Dialog& dialog : dialogs) {
                engine::Object* root = dialog.open();
                ASSERT_TRUE(root) << dialog.name;
                game.Seconds(0.5f);
                for (const std::string& text : TextsThatDoNotFit(game.world(), *root))
                    ADD_FAILURE() << dialog.name << " at " << w.width << "x" << w.height << " in "
                                  << AllLanguages::listLangShort[language] << ": " << text;
                root->SetActive(false);
            }
        }
    }
}

}  // namespace
}  // namespace trombel::test
