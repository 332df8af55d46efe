#pragma once
// A loading mark over a picture that arrives later (an avatar): it goes once the picture is there.
#include "engine/core/reflect.h"

namespace engine {
class UiImage;
}

namespace trombel {

class AutoDisableMe : public engine::Component {
    ENGINE_COMPONENT(AutoDisableMe)
public:
    engine::Ref<engine::UiImage> imageCheck;

    template <class V>
    void Fields(V& v) {
        v("imageCheck", imageCheck);
    }

protected:
    void FixedUpdate() override;
};

}  // namespace trombel
