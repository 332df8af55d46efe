#pragma once
// Counts a number up on its text control over a few physics steps, with a pulse of colour and size that
// overshoots a little before it settles on the number.
#include "engine/core/reflect.h"

namespace engine {
class UiText;
}

namespace trombel {

class EffectUpScore : public engine::Component {
    ENGINE_COMPONENT(EffectUpScore)
public:
    // Steps of the count; each half of the pulse takes half of them.
    int timeEffect = 10;
    int timeHalfEffect = 5;
    engine::Color colorEffect{1, 0.92f, 0.016f, 1};
    int addSizeFont = 5;
    // Restored when the effect ends.
    engine::Color oldColor = engine::Color::White();
    float oldSize = 20;
    float stepScore = 0;
    engine::Color stepColor{0, 0, 0, 0};
    float stepSize = 0;
    float scoreNew = 0, scoreRun = 0;
    int runTime = 0;
    bool runUp = true;
    bool mesEffect = false;

    template <class V>
    void Fields(V& v) {
        v("timeEffect", timeEffect);
        v("timeHalfEffect", timeHalfEffect);
        v("colorEffect", colorEffect);
        v("addSizeFont", addSizeFont);
        v("oldColor", oldColor);
        v("oldSize", oldSize);
        v("stepScore", stepScore);
        v("stepColor", stepColor);
        v("stepSize", stepSize);
        v("scoreNew", scoreNew);
        v("scoreRun", scoreRun);
        v("runTime", runTime);
        v("runUp", runUp);
        v("mesEffect", mesEffect);
    }
    static void Methods(engine::MethodTable<EffectUpScore>& m);

    // Counts from 0 up to score.
    void StartEffect(float score);

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    engine::UiText* Text() const;
};

}  // namespace trombel
