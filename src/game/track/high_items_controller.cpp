/*
 * Lays the air trail one coin at a time from FixedUpdate and lends out pooled pickup effects. The
 * coin at oldIndexCoins is the trail's end: once it has moved far enough from the spawn line,
 * LayNextCoin takes a hidden coin from the pool, and a full lane run leads to ChangeLane and
 * NewLaneRun. Hidden means free in the coin and item pools, so collecting or hiding a pickup is
 * what returns it for reuse.
 */
#include "game/track/high_items_controller.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/render/particle_system.h"
#include "game/core/modules.h"
#include "game/track/item_information.h"
#include "game/track/play_particle.h"
#include "game/track/terrain_controller.h"
#include "game/track/terrain_information.h"

namespace trombel {
namespace {

constexpr float kLaneWidth = 5;
constexpr float kHalfLane = 2.5f;

bool Hidden(const ItemInformation& item) { return !item.object().ActiveSelf(); }
int Draw(int min, int maxExcluded) { return engine::Random::Global().Range(min, maxExcluded); }
// Under the default rounding mode ties go to the even number: 7.5 gives 8, 2.5 gives 2.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace

ENGINE_REGISTER_COMPONENT(HighItemsController)

void HighItemsController::Methods(engine::MethodTable<HighItemsController>& m) {
    m("ResetAllItems", &HighItemsController::ResetAllItems);
}

void HighItemsController::Awake() {
    if (Instance && Instance.get() != this) world().Destroy(&Instance->object());
    object().survive = true;
    Instance = this;
    if (!Modules::poolOthers) Modules::poolOthers = &object();
}

void HighItemsController::OnDestroy() {
    // Air pickups and coin effects ride on track pieces, which outlive this pool; they go with it.
    for (auto* pool : {&listCoins, &listItems})
        for (auto& item : *pool)
            if (item && !item->object().IsDescendantOf(object())) world().Destroy(&item->object());
    // PlayEffectCoin hangs these under coins, while the eat effects are only moved and keep their
    // parent.
    for (auto& effect : listParCoins)
        if (effect && !effect->IsDescendantOf(object())) world().Destroy(effect.get());
}

void HighItemsController::ResetAllItems() {
    for (auto& coin : listCoins)
        if (coin) coin->object().SetActive(false);
    for (auto& item : listItems)
        if (item) item->object().SetActive(false);
}

void HighItemsController::FixedUpdate() {
    if (Modules::statusGame != StatusGame::play) return;
    if (!Modules::useJumper && !Modules::useRocket && !Modules::useCable) {
        // lockAllItem makes the clearing happen once, on the first tick after a flight, instead of
        // on every tick on the ground.
        if (!lockAllItem) ResetAllItems();
        lockAllItem = true;
        return;
    }
    lockAllItem = false;
    if (listCoins.empty()) return;
    ItemInformation* last = listCoins[static_cast<size_t>(oldIndexCoins)].get();
    if (!last) return;
    // The trail's end is hidden before a flight's first coin, after a clearing, or when that coin
    // was taken, so there is nothing to measure from and a new run starts at once.
    if (Hidden(*last)) {
        LayFirstCoin(*last);
        NewLaneRun();
        return;
    }
    // Spacing comes from track movement: with farMaxItems 50 and distance 5, the next coin waits
    // until the last one is at z 45 or nearer.
    if (last->transform().Position().z > farMaxItems - distance) return;
    // With no free coin the counters stay as they are, and the next tick tries again.
    if (!LayNextCoin()) return;
    // runCoinLane has just grown by one, so it meets the middle value once in a run. During a
    // trampoline jump items are added without regard to percentItems.
    if (runCoinLane == MidLaneCoin() && (Draw(0, 100) < percentItems || Modules::useJumper)) AddItemsBeside();
    if (runCoinLane < totalCoinLane) return;
    ChangeLane();
    NewLaneRun();
}

// Half of the shortest run, so that even this run reaches it: 15 gives 7.5, rounded to 8.
int HighItemsController::MidLaneCoin() const { return RoundEven(rangeChange.x * 0.5f); }

void HighItemsController::Place(ItemInformation& item, float x) {
    engine::Object& o = item.object();
    o.SetActive(true);
    TerrainController* track = world().FindComponent<TerrainController>();
    // Riding on the last laid piece keeps the pickup moving with the track.
    if (track && !track->listShowTerrain.empty() && track->listShowTerrain.back())
        o.SetParent(&track->listShowTerrain.back()->object(), true);
    o.transform().SetPosition({x, heighItems, farMaxItems});
    // Comes last because the pickup's own start may hide it again, which SetActive above would
    // undo if it ran later.
    item.CallStart();
}

void HighItemsController::LayFirstCoin(ItemInformation& coin) { Place(coin, indexLane * kLaneWidth); }

bool HighItemsController::LayNextCoin() {
    for (size_t i = 0; i < listCoins.size(); ++i) {
        ItemInformation* coin = listCoins[i].get();
        if (!coin || !Hidden(*coin)) continue;
        float x = indexLane * kLaneWidth;
        // The lanes differ just for the first coin after a change. Going from lane 0 to -1 gives x
        // -2.5, and from 1 back to 0 gives 2.5, halfway in both cases.
        if (oldLane != indexLane) {
            // The coin between two lanes leads the runner's eye into the turn.
            x = kHalfLane * (indexLane != 0 ? indexLane : oldLane);
            oldLane = indexLane;
        }
        Place(*coin, x);
        ++runCoinLane;
        oldIndexCoins = static_cast<int>(i);
        return true;
    }
    return false;
}

void HighItemsController::AddItemsBeside() {
    std::vector<ItemInformation*> candidates;
    for (auto& ref : listItems) {
        ItemInformation* item = ref.get();
        if (!item || !Hidden(*item)) continue;
        // Only a trampoline jump may hand over to another flight.
        const bool flight = item->typeItem == TypeItems::jetpack || item->typeItem == TypeItems::hoverbike;
        if (flight && !Modules::useJumper) continue;
        candidates.push_back(item);
    }
    // A trampoline jump asks for two items; otherwise it is an even chance between one and two.
    // With too few candidates for the choice, nothing is laid.
    const bool two = Draw(0, 2) == 0 || Modules::useJumper;
    std::vector<int> lanes;
    if (two) {
        if (candidates.size() < 2) return;
        if (indexLane == -1) lanes = {0, 1};
        else if (indexLane == 1) lanes = {0, -1};
        else lanes = {-1, 1};
    } else {
        if (candidates.empty()) return;
        // The single item takes the centre when the coins run at a side, and a random side when
        // they run in the centre.
        lanes = {indexLane != 0 ? 0 : (Draw(0, 2) == 0 ? -1 : 1)};
    }
    for (int lane : lanes) {
        const size_t pick = static_cast<size_t>(Draw(0, static_cast<int>(candidates.size())));
        ItemInformation* item = candidates[pick];
        // Taking the pick out keeps the second lane from drawing the same item and moving it away
        // from the first.
        candidates.erase(candidates.begin() + static_cast<long>(pick));
        Place(*item, lane * kLaneWidth);
    }
}

void HighItemsController::ChangeLane() {
    oldLane = indexLane;
    // A side lane leads back to the centre, so the trail shifts by one lane at a time and does not
    // jump from -1 to 1.
    indexLane = indexLane == 0 ? (Draw(0, 2) == 0 ? -1 : 1) : 0;
}

void HighItemsController::NewLaneRun() {
    // The upper bound is excluded: a range of 15 to 30 gives runs of 15 to 29.
    totalCoinLane = Draw(RoundEven(rangeChange.x), RoundEven(rangeChange.y));
    // Starts at 1 to count the coin LayFirstCoin has just placed; after a lane change it starts at
    // 1 as well, before the turn coin is laid.
    runCoinLane = 1;
}

void HighItemsController::PlayEffectCoin(engine::Object* parent) {
    if (!parent) return;
    for (auto& effect : listParCoins) {
        if (!effect) continue;
        auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>(true);
        // An effect without a particle system counts as free. When all are playing, the coin
        // simply gets no effect.
        if (particles && particles->IsPlaying()) continue;
        effect->SetParent(parent, false);
        effect->transform().SetLocalPosition({});
        // The effect is now a child of the coin, and a coin hides all its children when it starts
        // again, so a reused effect must be switched back on.
        effect->SetActive(true);
        if (particles) particles->Play();
        return;
    }
}

void HighItemsController::PlayEffectEatCoins(engine::Vec3 point) {
    for (auto& effect : listParEatCoins) {
        // Skips bursts still running; if none is idle, this pickup shows no burst.
        if (!effect || effect->IsPlay()) continue;
        effect->object().SetActive(true);
        effect->transform().SetPosition(point);
        effect->Play(true);
        return;
    }
}

void HighItemsController::PlayEffectEatItems(engine::Vec3 point) {
    for (auto& effect : listParEatItems) {
        if (!effect || effect->IsPlay()) continue;
        effect->object().SetActive(true);
        effect->transform().SetPosition(point);
        effect->Play(false);
        return;
    }
}

}  // namespace trombel
