#pragma once
// The authored models of mission items and challenge letters, copied into the record at load.
#include <string>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"

namespace engine {
class Object;
}

namespace trombel {

struct ListMissionsClass {
    engine::Sprite icon;
    engine::Ref<engine::Object> model;
    template <class V>
    void Fields(V& v) {
        v("icon", icon);
        v("model", model);
    }
};

struct ListChallengeClass {
    std::string value;  // one letter
    engine::Ref<engine::Object> model;
    template <class V>
    void Fields(V& v) {
        v("value", value);
        v("model", model);
    }
};

}  // namespace trombel
