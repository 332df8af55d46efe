#pragma once
// The real MainGame headless with a pool of effect players and long sounds for the guard and the car, so
// that a test can count which sounds started; optionally with the real track laid on the main camera.
#include <gtest/gtest.h>

#include "engine/physics/physics.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "game/core/modules.h"
#include "game/flow/page_main_game.h"
#include "game/pursuit/enemy_controller.h"
#include "game/runner/hero_controller.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"
#include "support/game_harness.h"

namespace trombel::test {

class PursuitFixture : public ::testing::Test {
protected:
    static constexpr int kPlayers = 4;
    static constexpr float kSoundSeconds = 4;

    void SetUp() override {
        Modules::gameGuide = "NO";
        Modules::volumeAction = 1;
        Modules::audioSource.clear();
        for (int i = 0; i < kPlayers; ++i) {
            auto* player = game->world().CreateObject("Sfx")->AddComponent<engine::AudioSource>();
            player->playOnAwake = false;
            Modules::audioSource.push_back(player);
        }
        Modules::audioPoNear = Sound("near");
        Modules::audioPoFar = Sound("far");
        Modules::audioPoStart = Sound("siren");
    }
    void TearDown() override {
        Modules::audioSource.clear();
        Modules::audioPoNear = Modules::audioPoFar = Modules::audioPoStart = nullptr;
        Modules::gameGuide = "YES";
        CreatePoolTerrains::Instance = nullptr;
        engine::Physics::ResetCollisionMatrix();
    }

    static engine::AudioClipRef Sound(const std::string& name) {
        constexpr int kRate = 8000;
        return engine::AudioClip::FromSamples(name, kRate, 1,
                                              std::vector<int16_t>(static_cast<size_t>(kRate * kSoundSeconds), 1000));
    }
    // How many effect players sound this clip now: with clips this long, how often it was started.
    static int Sounding(const engine::AudioClipRef& clip) {
        int n = 0;
        for (auto& player : Modules::audioSource) n += player->clip == clip && player->IsPlaying();
        return n;
    }

    // The real track on the main camera, as the loading scene leaves it, and the home page rebuilt on it.
    // The scene's own track, laid afresh at its resume point.
    void LayTrack() {
        track = TerrainController::OnMainCamera();
        ASSERT_NE(track, nullptr);
        Page().ResetGame();
        game->Frames(1);
    }

    PageMainGame& Page() { return *game->Find("CameraRig/Main Camera")->GetComponent<PageMainGame>(); }
    EnemyController& Enemy() { return *Page().createEnemyLeft->GetComponent<EnemyController>(); }
    HeroController& Hero() { return *Modules::mainCharacter->GetComponent<HeroController>(); }
    engine::Vec3 EnemyAt() { return Enemy().transform().Position(); }
    engine::Vec3 HeroAt() { return Modules::mainCharacter->transform().Position(); }
    bool EnemyShown() { return Enemy().object().FindChild("Model")->ActiveSelf(); }
    bool Reach(StatusGame s, float seconds = 5) {
        return game->Until([s] { return Modules::statusGame == s; }, seconds);
    }
    void StartRun() {
        // The runner passes through the track's obstacles: these tests follow the pursuer, not crashes.
        engine::Physics::IgnoreLayerCollision("Vex-Hero", "Vex-Barrier");
        game->Tap(540, 960);
        ASSERT_TRUE(Reach(StatusGame::play));
    }

    std::unique_ptr<GameHarness> game = std::make_unique<GameHarness>();
    TerrainController* track = nullptr;
};

}  // namespace trombel::test
