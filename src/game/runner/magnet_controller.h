#pragma once
// A coin scanner: every tenth of a second it hands the coins it selects around its object a MoveToMagnet.
// The magnet kind pulls every coin in range; the sneaker and hoverboard kinds only coins the runner has
// just passed over in its lane. A scanner acts only while its object is active, so it rides on the model
// of its power-up.
#include "engine/core/reflect.h"
#include "game/core/enums.h"

namespace trombel {

class MagnetController : public engine::Component {
    ENGINE_COMPONENT(MagnetController)
public:
    float radiusMagnet = 10;
    float speedMove = 0.1f;  // per physics step
    float radiusEnd = 0.1f;
    TypeMagnet typeMagnet = TypeMagnet::magnet;

    template <class V>
    void Fields(V& v) {
        v("radiusMagnet", radiusMagnet);
        v("speedMove", speedMove);
        v("radiusEnd", radiusEnd);
        v("typeMagnet", typeMagnet);
    }

    void SetupCoins(engine::Object& coin, engine::Object* objectFollow);

protected:
    void FixedUpdate() override;

private:
    bool Overruled() const;
    bool PassedUnderRunner(const engine::Object& coin) const;

    double oldTime = 0;
};

}  // namespace trombel
