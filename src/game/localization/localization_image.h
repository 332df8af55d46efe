#pragma once
// A picture of the two-language builds: one sprite for Chinese, one for English.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"

namespace trombel {

class LocalizationImage : public engine::Component {
    ENGINE_COMPONENT(LocalizationImage)
public:
    // The language the picture shows.
    std::string key;
    engine::Sprite zh, en;

    template <class V>
    void Fields(V& v) {
        v("key", key);
        v("zh", zh);
        v("en", en);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace trombel
