#pragma once
// A text of the two-language builds, by key: it follows the language within a frame of a switch.
#include <string>

#include "engine/core/reflect.h"

namespace trombel {

class LocalizationText : public engine::Component {
    ENGINE_COMPONENT(LocalizationText)
public:
    std::string key = " ";

    template <class V>
    void Fields(V& v) {
        v("key", key);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
};

}  // namespace trombel
