#pragma once
// A colour ramp over a text, drawn by the text's own gradient; content that names this component gets the
// same look as a text authored with a gradient.
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace trombel {

enum class GradientType { Vertical = 0, Horizontal = 1 };

}  // namespace trombel

namespace engine {
template <>
struct EnumNames<trombel::GradientType> {
    static constexpr bool available = true;
    static constexpr const char* names[] = {"Vertical", "Horizontal"};
};
}  // namespace engine

namespace trombel {

class Gradient : public engine::Component {
    ENGINE_COMPONENT(Gradient)
public:
    GradientType gradientType = GradientType::Vertical;
    // How far the ramp has gone at the top (or left) edge: 0 starts at StartColor, 1 is EndColor throughout.
    float offset = 0;
    engine::Color startColor = engine::Color::White();
    engine::Color endColor = engine::Color::Black();

    template <class V>
    void Fields(V& v) {
        v("GradientType", gradientType);
        v("Offset", offset);
        v("StartColor", startColor);
        v("EndColor", endColor);
    }

protected:
    void LateUpdate() override;
};

}  // namespace trombel
