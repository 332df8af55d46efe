#pragma once
// The catalogue of character and hoverboard templates, one per game: the first to activate keeps itself
// across scene changes and hands both lists to Modules.
#include <vector>

#include "engine/core/reflect.h"

namespace trombel {

class ListCharacterUse : public engine::Component {
    ENGINE_COMPONENT(ListCharacterUse)
public:
    static inline engine::Ref<ListCharacterUse> Instance;

    std::vector<engine::Ref<engine::Object>> listHeroUse, listSkisUse;

    template <class V>
    void Fields(V& v) {
        v("listHeroUse", listHeroUse);
        v("listSkisUse", listSkisUse);
    }

protected:
    // On activation rather than at start, so that the main page finds the characters when it starts.
    void Awake() override;
};

}  // namespace trombel
