/*
 * Counts a text up in FixedUpdate while its colour and font size swell and return. Awake records
 * the resting look, StartEffect derives the step sizes from it, and each physics step applies them
 * until the exact score and look are restored.
 */
#include "game/flow/effect_up_score.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/ui/ui_text.h"

namespace trombel {
namespace {
engine::Color Add(engine::Color a, engine::Color b, float sign) {
    return {a.r + sign * b.r, a.g + sign * b.g, a.b + sign * b.b, a.a + sign * b.a};
}
}  // namespace

ENGINE_REGISTER_COMPONENT(EffectUpScore)

void EffectUpScore::Methods(engine::MethodTable<EffectUpScore>& m) { m("StartEffect", &EffectUpScore::StartEffect); }

engine::UiText* EffectUpScore::Text() const { return object().GetComponent<engine::UiText>(); }

void EffectUpScore::Awake() {
    timeHalfEffect = timeEffect / 2;
    if (engine::UiText* text = Text()) {
        oldColor = text->color;
        oldSize = static_cast<float>(text->fontSize);
    }
}

void EffectUpScore::StartEffect(float score) {
    // A zero half would divide by zero; the pulse then takes one step each way.
    const float half = static_cast<float>(timeHalfEffect > 0 ? timeHalfEffect : 1);
    scoreNew = score;
    // With timeEffect 10 and score 100 each step adds 10. The pulse takes 5 steps up, one to turn,
    // 5 down and one to finish, so the text reaches 110 before the twelfth step sets it to 100.
    stepScore = timeEffect > 0 ? score / static_cast<float>(timeEffect) : score;
    stepColor = {(colorEffect.r - oldColor.r) / half, (colorEffect.g - oldColor.g) / half,
                 (colorEffect.b - oldColor.b) / half, (colorEffect.a - oldColor.a) / half};
    stepSize = static_cast<float>(addSizeFont) / half;
    scoreRun = 0;
    runTime = 0;
    runUp = true;
    mesEffect = true;
}

void EffectUpScore::FixedUpdate() {
    if (!mesEffect) return;
    engine::UiText* text = Text();
    if (!text) return;
    scoreRun += stepScore;
    text->text = std::to_string(engine::RoundToInt(scoreRun));
    if (runTime < timeHalfEffect) {
        runTime += 1;
        const float sign = runUp ? 1.0f : -1.0f;
        text->color = Add(text->color, stepColor, sign);
        text->fontSize = engine::RoundToInt(static_cast<float>(text->fontSize) + sign * stepSize);
    } else if (runUp) {
        runUp = false;
        runTime = 0;
    } else {
        mesEffect = false;
        text->text = std::to_string(engine::RoundToInt(scoreNew));
        // Restoring the recorded values removes the rounding errors that the repeated additions
        // leave.
        text->color = oldColor;
        text->fontSize = engine::RoundToInt(oldSize);
    }
}

}  // namespace trombel
