#pragma once
// The air trail: while the runner flies (jetpack, head start or trampoline) coins are laid in lane runs
// high above the track, with power-ups beside them now and then. It also owns the pools of the pickup
// effects. One instance survives scene changes.
#include <vector>

#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace trombel {

class ItemInformation;
class PlayParticle;

class HighItemsController : public engine::Component {
    ENGINE_COMPONENT(HighItemsController)
public:
    float heighItems = 27;
    float farMaxItems = 50;  // z where every new air pickup is placed
    engine::Vec2 rangeChange = {15, 30};  // coins laid in one lane
    int percentItems = 5;
    std::vector<engine::Ref<ItemInformation>> listCoins, listItems;
    std::vector<engine::Ref<engine::Object>> listParCoins;
    std::vector<engine::Ref<PlayParticle>> listParEatCoins, listParEatItems;

    static inline engine::Ref<HighItemsController> Instance;

    template <class V>
    void Fields(V& v) {
        v("heighItems", heighItems);
        v("farMaxItems", farMaxItems);
        v("rangeChange", rangeChange);
        v("percentItems", percentItems);
        v("listCoins", listCoins);
        v("listItems", listItems);
        v("listParCoins", listParCoins);
        v("listParEatCoins", listParEatCoins);
        v("listParEatItems", listParEatItems);
        v("lockAllItem", lockAllItem);
        v("oldIndexCoins", oldIndexCoins);
        v("runCoinLane", runCoinLane);
        v("totalCoinLane", totalCoinLane);
        v("indexLane", indexLane);
        v("oldLane", oldLane);
    }
    static void Methods(engine::MethodTable<HighItemsController>& m);

    // Hides every air coin and air item.
    void ResetAllItems();
    void PlayEffectCoin(engine::Object* parent);
    void PlayEffectEatCoins(engine::Vec3 point);
    void PlayEffectEatItems(engine::Vec3 point);

protected:
    void Awake() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void LayFirstCoin(ItemInformation& coin);
    bool LayNextCoin();
    void AddItemsBeside();
    void ChangeLane();
    void NewLaneRun();
    void Place(ItemInformation& item, float x);
    int MidLaneCoin() const;

    bool lockAllItem = true;
    int oldIndexCoins = 0;
    int runCoinLane = 0;
    int totalCoinLane = 15;
    int indexLane = 0;
    int oldLane = 0;
    float distance = 5;
};

}  // namespace trombel
