#pragma once
// The real scene with a mission or challenge in use in a profile of its own: runs start from the home
// page as a tap starts them, and the runner's pickup dispatcher counts the tokens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/runner/hero_controller.h"
#include "game/track/item_information.h"
#include "support/game_harness.h"
#include "support/profile_folder.h"

namespace trombel::test {

class MissionRun : public ::testing::Test {
protected:
    void SetUp() override { Modules::gameGuide = "NO"; }
    void TearDown() override {
        game.reset();
        Modules::gameGuide = "YES";
    }
    // The record as saved in the profile, read back by the next start of the game.
    void SaveInUse(const std::string& mission, const std::string& challenge = {}) {
        Modules::dataMissionsUse = mission;
        Modules::dataChallengeUse = challenge;
        Modules::SaveDataMissions();
        Modules::SaveDataChallenge();
    }
    void StartGame() { game = std::make_unique<GameHarness>(); }
    void Restart() {
        game.reset();
        profile.Restart();
        Modules::gameGuide = "NO";  // the profile never finished the guide
        StartGame();
    }
    // From the home page into play, as a tap does.
    void StartRun() {
        game->Tap(540, 960);
        ASSERT_TRUE(game->Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        game->Seconds(0.5f);
    }
    // Back to the home page, as the end of a run leads there.
    void BackHome() {
        game->world().FindComponent<PageMainGame>()->ResetGame();
        game->Frames(2);
    }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    void Collect(TypeItems kind, int n) {
        for (int i = 0; i < n; ++i) Hero().RunFunctionItem(kind, 0, false);
    }
    // A live pickup from its template at p, started out of reach and then moved there, as a piece lays it.
    engine::Object* Put(const char* name, engine::Vec3 p) {
        engine::Object* o = game->world().Instantiate(*game->world().Template(name));
        o->transform().SetPosition({p.x, p.y, 40});
        o->SetActive(true);
        o->GetComponent<ItemInformation>()->CallStart();
        game->Frames(2);
        o->transform().SetPosition(p);
        return o;
    }
    engine::Vec3 RunnerAt() { return Modules::mainCharacter->transform().Position(); }
    engine::Object* Find(std::string_view path) { return game->Find(path); }
    bool Shown(std::string_view path) { return Find(path)->ActiveInHierarchy(); }
    std::string Text(std::string_view path) { return Find(path)->GetComponent<engine::UiText>()->text; }
    std::string MissionText() { return Text("ContainMainGame/Canvas/UIPlay/PanelMissions/TextMissions"); }

    ProfileFolder profile;
    std::unique_ptr<GameHarness> game;
};

}  // namespace trombel::test
