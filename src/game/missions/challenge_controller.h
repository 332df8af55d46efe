#pragma once
// The challenge box: the word whose letters a run must collect in order.
#include "game/missions/offer_box.h"

namespace trombel {

class ChallengeController : public OfferBox {
    ENGINE_COMPONENT(ChallengeController)
public:
    engine::Ref<engine::UiText> textValueText;

    template <class V>
    void Fields(V& v) {
        OfferBox::Fields(v);
        v("textValueText", textValueText);
    }
    static void Methods(engine::MethodTable<ChallengeController>& m);

    void GetValueChallenge() { GetValue(); }
    void GetNewChallenge() { GetNew(); }
    void SetValueContent(const std::string& record) override;

protected:
    const OfferSlot& Slot() const override;
};

}  // namespace trombel
