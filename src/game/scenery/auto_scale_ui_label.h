#pragma once
// A text's background that grows with the text: a fixed start width plus a width per character, the text
// keeping the margin it was authored with.
#include "engine/core/reflect.h"

namespace engine {
class RectTransform;
class UiText;
}  // namespace engine

namespace trombel {

class AutoScaleUILabel : public engine::Component {
    ENGINE_COMPONENT(AutoScaleUILabel)
public:
    float widthStart = 100;
    float widthPerUnit = 7;
    engine::Ref<engine::RectTransform> background;

    template <class V>
    void Fields(V& v) {
        v("widthStart", widthStart);
        v("widthPerUnit", widthPerUnit);
        v("background", background);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::UiText> text;
    float widthDifference = 0;
};

}  // namespace trombel
