#pragma once
// The mission box: what to collect (the item's icon and count) and the reward (its icon and amount).
#include "game/missions/offer_box.h"

namespace trombel {

class MissionsController : public OfferBox {
    ENGINE_COMPONENT(MissionsController)
public:
    engine::Ref<engine::UiImage> iconRequire, iconResult;
    engine::Ref<engine::UiText> numRequire, numResult;

    template <class V>
    void Fields(V& v) {
        OfferBox::Fields(v);
        v("iconRequire", iconRequire);
        v("numRequire", numRequire);
        v("iconResult", iconResult);
        v("numResult", numResult);
    }
    static void Methods(engine::MethodTable<MissionsController>& m);

    void GetValueMissions() { GetValue(); }
    void GetNewMissions() { GetNew(); }
    void SetValueContent(const std::string& record) override;

protected:
    const OfferSlot& Slot() const override;
};

}  // namespace trombel
