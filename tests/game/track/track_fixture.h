#pragma once
// A headless world with a real piece pool and a real track controller on the main camera, built from
// small pieces made in code: each piece is a flat stretch of a given length with empty containers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

namespace trombel::test {

// prefix followed by the number (built in place: GCC 12 warns falsely on "text" + std::to_string).
inline std::string Code(const char* prefix, int i) {
    std::string s = prefix;
    s += std::to_string(i);
    return s;
}

struct PieceSpec {
    std::string code;
    float length = 10;
    std::vector<std::string> variants = {};
    int percent = 0;
    bool menu = true;
};

class TrackFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60;

    void SetUp() override {
        Modules::ResetGame();
        Modules::gameGuide = "NO";
        Modules::indexTypeTerrain = Modules::indexRunTerrain = 0;
        Modules::pointRunTerrain = Modules::pointHeroTerrain = 0;
        Modules::listCodeTerrain.clear();
        Modules::reducedEffect = 0;
        Modules::poolTerrains = nullptr;
        Modules::textScorePlay = nullptr;
    }
    void TearDown() override { CreatePoolTerrains::Instance = nullptr; }

    void Piece(const PieceSpec& spec) {
        engine::Object* t = world.AddTemplate("piece_" + spec.code);
        auto* info = t->AddComponent<TerrainInformation>();
        info->codeTerrain = spec.code;
        info->lengthTerrain = spec.length;
        info->listTerrainRan = spec.variants;
        info->percentRan = spec.percent;
        info->supportMenu = spec.menu;
        info->coinDisplays = world.CreateObject("CoinDisplays", t);
        info->coinInsteads = world.CreateObject("CoinInsteads", t);
        templates.push_back(t);
    }
    // The pool for these scenes, complete, and the controller on the main camera.
    void Build(const std::vector<std::vector<std::string>>& scenes, std::vector<int> normal = {0},
               std::vector<int> bonus = {}) {
        MakePool(scenes);
        pool->BuildNow();
        engine::Object* cam = world.CreateObject("Main Camera");
        cam->SetActive(false);
        cam->AddComponent<engine::Camera>();
        track = cam->AddComponent<TerrainController>();
        track->listIndexScenesNormal = std::move(normal);
        track->listIndexScenesBonus = std::move(bonus);
        track->timeChangeSpeed = 0.1f;
        track->numEditSpeed = 60;
        cam->SetActive(true);
    }
    void MakePool(const std::vector<std::vector<std::string>>& scenes) {
        engine::Object* o = world.CreateObject("PoolTerrains");
        o->SetActive(false);
        pool = o->AddComponent<CreatePoolTerrains>();
        for (engine::Object* t : templates) pool->listTypeTerrain.emplace_back(t);
        for (const auto& codes : scenes) pool->listSceneTerrain.emplace_back(codes);
        o->SetActive(true);
    }
    std::vector<std::string> QueueCodes() const {
        std::vector<std::string> codes;
        for (auto& p : track->listShowTerrain) codes.push_back(p->codeTerrain);
        return codes;
    }
    std::vector<float> QueueZ() const {
        std::vector<float> z;
        for (auto& p : track->listShowTerrain) z.push_back(p->transform().LocalPosition().z);
        return z;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(kFrame);
    }
    // Runs frames until the queue's first piece changes; its new first code.
    std::string RunToNextPiece(int maxFrames = 2000) {
        auto* first = track->listShowTerrain.front().get();
        for (int i = 0; i < maxFrames && track->listShowTerrain.front().get() == first; ++i) world.Frame(kFrame);
        return track->listShowTerrain.back()->codeTerrain;
    }

    engine::World world;
    std::vector<engine::Object*> templates;
    CreatePoolTerrains* pool = nullptr;
    TerrainController* track = nullptr;
};

}  // namespace trombel::test
