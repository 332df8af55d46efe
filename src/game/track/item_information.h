#pragma once
// A pickup on a track piece (or in the air trail): coin, key, power-up, mystery box, mission token or
// challenge letter. At every start it decides whether it is live, hidden or replaced by its alternative;
// a coin keeps its visible children hidden until the runner is close, so far coins cost nothing to draw.
#include <string>

#include "engine/core/reflect.h"
#include "game/core/enums.h"

namespace trombel {

class ItemInformation : public engine::Component {
    ENGINE_COMPONENT(ItemInformation)
public:
    TypeItems typeItem = TypeItems::coin;
    int percentShow = 100;
    engine::Ref<engine::Object> objectOther;
    engine::Ref<engine::Object> pointFllow;  // gates: where the camera looks while passing
    engine::Ref<engine::Object> meshShow;
    float speedRotate = 50;  // degrees per second about the vertical axis
    // Hangs in the air for a flying runner.
    bool heightItem = false;
    std::string valueText;
    int indexText = -1;

    template <class V>
    void Fields(V& v) {
        v("typeItem", typeItem);
        v("percentShow", percentShow);
        v("objectOther", objectOther);
        v("pointFllow", pointFllow);
        v("meshShow", meshShow);
        v("speedRotate", speedRotate);
        v("heightItem", heightItem);
        v("valueText", valueText);
        v("indexText", indexText);
        v("checkShowItems", checkShowItems);
        v("startNow", startNow);
    }
    static void Methods(engine::MethodTable<ItemInformation>& m);

    void CallStart();
    // Stops the pickup (collected, pulled in or cleared by a revive).
    void ResetItem();
    bool StartNow() const { return startNow; }
    bool WaitsForReveal() const { return checkShowItems; }

protected:
    void FixedUpdate() override;

private:
    bool AllowedByState() const;
    void Hide();
    void HideChildren();
    void ReplaceMesh(engine::Object* model);
    void StartMissionModel();
    bool StartChallengeLetter();
    void StartOther();
    void RevealChildren();
    bool RevealsChildren() const { return typeItem == TypeItems::coin || heightItem; }

    bool checkShowItems = false;
    bool startNow = false;
};

}  // namespace trombel
