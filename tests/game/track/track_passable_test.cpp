// Every piece of every scene, run at the start speed by a bot that only sees what a player sees: the
// obstacles ahead in each lane. It must get through each piece without a crash.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "game/core/modules.h"
#include "game/runner/hero_controller.h"
#include "game/track/barrier_controller.h"
#include "game/track/barrier_information.h"
#include "game/track/create_pool_terrains.h"
#include "game/track/item_information.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "support/game_harness.h"

namespace trombel::test {
namespace {

constexpr float kLaneX = 5;
constexpr float kSeeAhead = 45;
// How far ahead a player starts a jump or a roll at the start speed.
constexpr float kJumpAhead = 9, kRollAhead = 6;
// What the bot must do about the first obstacle ahead in a lane.
enum class Need { nothing, jump, roll, avoid };

struct Ahead {
    Need need = Need::nothing;
    float z = kSeeAhead;
};

class Bot {
public:
    Bot(GameHarness& game, TerrainController& track) : game_(game), track_(track) {}

    void Step() {
        HeroController& hero = *Modules::mainCharacter->GetComponent<HeroController>();
        Ahead lanes[3];
        for (auto& piece : track_.listShowTerrain) Look(piece->object(), lanes);
        const int lane = hero.NumberLane();
        const Ahead& here = lanes[lane + 1];
        if (here.need == Need::avoid) {
            int best = lane;
            for (int l : {lane - 1, lane + 1})
                if (l >= -1 && l <= 1 && Room(lanes[l + 1]) > Room(lanes[best + 1])) best = l;
            if (best < lane) hero.MoveLeft(false);
            if (best > lane) hero.MoveRight(false);
            return;
        }
        if (here.need == Need::jump && here.z <= kJumpAhead) hero.MoveUp(false);
        if (here.need == Need::roll && here.z <= kRollAhead) hero.MoveDown(false);
    }

private:
    // A lane with only something to jump or roll ahead is as good as a free one, unless it is beside us.
    static float Room(const Ahead& a) {
        if (a.z < 1.5f) return 0;
        return a.need == Need::avoid ? a.z : kSeeAhead;
    }
    void Look(engine::Object& o, Ahead* lanes) {
        if (!o.ActiveInHierarchy()) return;
        if (auto* info = o.GetComponent<BarrierInformation>())
            if (auto* c = o.GetComponent<engine::Collider>()) See(*info, c->Bounds(), lanes);
        for (engine::Object* child : o.Children()) Look(*child, lanes);
    }
    void See(const BarrierInformation& info, const engine::Bounds& b, Ahead* lanes) {
        if (b.Max().z < -1 || b.Min().z > kSeeAhead) return;
        // Side walls are no obstacle to a runner who stays in the lanes; nor the sinking plates, which
        // lie flat on the road.
        if (info.isWallLeft || info.isWallRight || b.Max().y <= 0.35f) return;
        Need need = b.Max().y <= 1.5f ? Need::jump : b.Min().y >= 1.05f ? Need::roll : Need::avoid;
        // The bot does not climb ramps; a vehicle coming toward it is nearer than it looks.
        const bool moving = info.object().Parent() && info.object().Parent()->GetComponent<BarrierController>() &&
                            info.object().Parent()->GetComponent<BarrierController>()->speedMove < 0;
        for (int l = -1; l <= 1; ++l) {
            const float x = static_cast<float>(l) * kLaneX;
            if (b.Max().x < x - 0.5f || b.Min().x > x + 0.5f) continue;
            const float z = std::max(b.Min().z, 0.0f) * (moving ? 0.6f : 1.0f);
            if (z < lanes[l + 1].z) lanes[l + 1] = {need, z};
        }
    }

    GameHarness& game_;
    TerrainController& track_;
};

TEST(TrackPassableTest, EveryPieceOfEverySceneHasAPassableLaneAtTheStartSpeed) {
    for (int scene = 0; scene < 5; ++scene) {
        SCOPED_TRACE(scene);
        Modules::gameGuide = "NO";
        Modules::indexTypeTerrain = scene;
        Modules::indexRunTerrain = 0;
        Modules::pointRunTerrain = Modules::pointHeroTerrain = 0;
        Modules::listCodeTerrain.clear();
        GameHarness game("MainGame", 7 + scene);
        auto* track = engine::Camera::Main(game.world())->object().GetComponent<TerrainController>();
        // Only one scene: no draw of the next.
        track->listIndexScenesNormal = {scene};
        track->listIndexScenesBonus = {};
        // The entries that take the runner off the track are not what this run is about.
        std::vector<ItemInformation*> items;
        CreatePoolTerrains::Instance->object().GetComponentsInChildren(items, true);
        for (ItemInformation* item : items)
            if (item->typeItem == TypeItems::roadBonus || item->typeItem == TypeItems::balloon) item->percentShow = 0;
        game.Tap(540, 960);
        ASSERT_TRUE(game.Until([] { return Modules::statusGame == StatusGame::play; }, 5));
        std::set<std::string> want, passed;
        for (const std::string& code : CreatePoolTerrains::Instance->listSceneTerrain[scene].listTerrain) want.insert(code);
        Bot bot(game, *track);
        for (int frame = 0; frame < 40 * 60 && passed.size() < want.size(); ++frame) {
            Modules::speedGame = 0.78f;
            bot.Step();
            game.Frames(1);
            ASSERT_EQ(Modules::statusGame, StatusGame::play) << "crashed in " << track->listShowTerrain.front()->codeTerrain
                << ", lane " << Modules::mainCharacter->GetComponent<HeroController>()->NumberLane() << ", frame " << frame;
            for (auto& piece : track->listShowTerrain)
                if (piece->transform().Position().z + 0.5f * piece->lengthTerrain < 0) passed.insert(piece->codeTerrain);
        }
        for (const std::string& code : want) EXPECT_TRUE(passed.count(code)) << code << " never passed";
    }
    Modules::gameGuide = "YES";
}

}  // namespace
}  // namespace trombel::test
