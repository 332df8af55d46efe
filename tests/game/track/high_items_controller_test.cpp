#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "game/track/barrier_controller.h"
#include "game/track/play_particle.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"
#include "pickup_scene.h"

namespace trombel {
namespace {

// The air trail while a flight runs, with the track's motion played by the test: every frame each air
// pickup comes 1.5 units closer, and every newly laid coin and item is logged in order.
class HighItemsControllerTest : public test::PickupScene {
protected:
    struct Laid {
        bool coin;
        float x;
        TypeItems type;
    };
    // The runner is not steered: nothing on the ground may end the run or start another power-up meanwhile.
    void Fly(int frames) {
        for (int i = 0; i < frames; ++i) {
            ClearWay();
            game.Frames(1);
            Log(Trail().listCoins, true);
            Log(Trail().listItems, false);
        }
    }
    void Log(std::vector<engine::Ref<ItemInformation>>& pool, bool coins) {
        for (auto& item : pool) {
            engine::Object& o = item->object();
            if (!o.ActiveSelf()) {
                seen[&o] = false;
                continue;
            }
            if (!seen[&o]) laid.push_back({coins, o.transform().Position().x, item->typeItem});
            seen[&o] = true;
            engine::Vec3 p = o.transform().Position();
            o.transform().SetPosition({p.x, p.y, p.z - 1.5f});
        }
    }
    // Coins per lane run (a run after the first begins at its turn coin) and, for each run, how many of its
    // coins had been laid when its items came.
    struct Run {
        int coins = 0;
        std::vector<int> itemsAt;
        std::vector<TypeItems> items;
    };
    std::vector<Run> Runs() const {
        std::vector<Run> runs(1);
        for (const Laid& l : laid) {
            if (!l.coin) {
                runs.back().itemsAt.push_back(runs.back().coins);
                runs.back().items.push_back(l.type);
                continue;
            }
            if (std::fabs(l.x) == 2.5f && runs.back().coins > 0) runs.emplace_back();
            runs.back().coins += 1;
        }
        return runs;
    }

    void ClearWay() {
        if (TerrainController* track = TerrainController::OnMainCamera())
            for (auto& piece : track->listShowTerrain) HideGround(piece->object());
    }
    static void HideGround(engine::Object& o) {
        // The air trail rides on the pieces too; it hangs in the air.
        auto* item = o.GetComponent<ItemInformation>();
        if (o.GetComponent<BarrierController>() || (item && !item->heightItem)) o.SetActive(false);
        for (engine::Object* child : o.Children()) HideGround(*child);
    }

    std::vector<Laid> laid;
    std::map<engine::Object*, bool> seen;
};

TEST_F(HighItemsControllerTest, AfterALaneChangeTheFirstCoinSitsHalfwayThenTheLaneItself) {
    Modules::useRocket = true;
    Fly(1500);
    ASSERT_GT(Runs().size(), 3u);
    EXPECT_EQ(laid.front().x, 0) << "a trail begins in the middle lane";
    float lastX = 0;
    for (const Laid& l : laid) {
        if (!l.coin) continue;
        const bool turnBefore = std::fabs(lastX) == 2.5f;
        if (turnBefore) {
            EXPECT_TRUE(l.x == 0 || std::fabs(l.x) == 5) << "after the turn coin at " << lastX << ": " << l.x;
        } else if (l.x != lastX) {
            EXPECT_EQ(std::fabs(l.x), 2.5f) << "leaving " << lastX;
        }
        lastX = l.x;
    }
}

TEST_F(HighItemsControllerTest, WithTheTrampolineTwoPowerUpsComeInEveryLaneRun) {
    // The runner is not steered and may take a flight item off the trail, which ends the trampoline's
    // flight; the trail is what is looked at here, so the flight is kept going.
    for (int i = 0; i < 1500; ++i) {
        Modules::useJumper = true;
        Fly(1);
    }
    const std::vector<Run> runs = Runs();
    ASSERT_GT(runs.size(), 3u);
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
        ASSERT_EQ(runs[i].itemsAt.size(), 2u) << "run " << i;
        // The first run counts its first coin; later ones start counting at their turn coin.
        EXPECT_EQ(runs[i].itemsAt[0], i == 0 ? 8 : 7) << "run " << i;
        EXPECT_GE(runs[i].coins, i == 0 ? 15 : 14);
        EXPECT_LE(runs[i].coins, i == 0 ? 29 : 28);
    }
}

TEST_F(HighItemsControllerTest, WithoutTheTrampolineNoFlightIsOfferedBesideTheTrail) {
    Modules::useRocket = true;
    Trail().percentItems = 100;
    Fly(1500);
    int items = 0;
    for (const Laid& l : laid) {
        if (l.coin) continue;
        ++items;
        EXPECT_NE(l.type, TypeItems::jetpack);
        EXPECT_NE(l.type, TypeItems::hoverbike);
    }
    EXPECT_GT(items, 3);
    Trail().percentItems = 5;
}

TEST_F(HighItemsControllerTest, EndingTheFlightClearsTheTrailAndAFlightAfterStartsInTheCurrentLane) {
    Modules::useCable = true;
    Fly(300);
    Modules::useCable = false;
    Fly(2);
    for (auto& coin : Trail().listCoins) EXPECT_FALSE(coin->object().ActiveSelf());
    for (auto& item : Trail().listItems) EXPECT_FALSE(item->object().ActiveSelf());
    const float lane = test::Dump(Trail())["indexLane"].get<int>() * 5.0f;
    laid.clear();
    Modules::useCable = true;
    Fly(2);
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(laid.front().x, lane);
}

TEST_F(HighItemsControllerTest, TheEatEffectsTakeTheFirstIdleOneAndShowNothingWhenAllAreBusy) {
    auto& pool = Trail().listParEatCoins;
    for (size_t i = 0; i < pool.size(); ++i) Trail().PlayEffectEatCoins({1, 2, static_cast<float>(i)});
    for (size_t i = 0; i < pool.size(); ++i) {
        EXPECT_TRUE(pool[i]->IsPlay()) << i;
        EXPECT_EQ(pool[i]->transform().Position().z, static_cast<float>(i));
    }
    Trail().PlayEffectEatCoins({9, 9, 9});
    for (auto& effect : pool) EXPECT_NE(effect->transform().Position().x, 9.0f) << "no effect is taken over";
    game.Seconds(1);
    EXPECT_FALSE(pool[0]->IsPlay());
    Trail().PlayEffectEatItems({3, 1, 4});
    EXPECT_EQ(Trail().listParEatItems[0]->transform().Position().x, 3.0f);
}

}  // namespace
}  // namespace trombel
