#pragma once
// One row of the shop's upgrade section: the next level's price and the level bar of one power-up.
#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_text.h"

namespace trombel {

// Upgrade codes: 0 jetpack, 1 sneakers, 2 coin magnet, 3 score multiplier, 4 hoverbike, 5 hoverboard.
// The level of a code (an unknown code reads the hoverboard's, as the durations do).
int& UpgradeLevel(int codeItem);
// Stores the level of a code at once.
void SaveUpgradeLevel(int codeItem);

class UpgradesController : public engine::Component {
    ENGINE_COMPONENT(UpgradesController)

public:
    int codeItem = 0;
    engine::Ref<engine::UiImage> progressBox;
    engine::Ref<engine::UiText> textCost, textNote;

    template <class V>
    void Fields(V& v) {
        v("codeItem", codeItem);
        v("progressBox", progressBox);
        v("textCost", textCost);
        v("textNote", textNote);
    }
    static void Methods(engine::MethodTable<UpgradesController>& m);

    // The price of the level after `level`: it doubles each level up to the cap, and the top level shows the cap.
    static int PriceOfLevel(int level);
    // Price and bar for this row's code.
    void LoadDataNow();

protected:
    void OnEnable() override;

private:
    static constexpr int maxCost = 256000;
};

}  // namespace trombel
