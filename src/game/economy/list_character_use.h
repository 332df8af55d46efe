#pragma once
// The catalogue of character and hoverboard templates, one per game: the first to activate keeps itself
// across scene changes and hands both lists to Modules.
#include <string>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/core/template_ref.h"

namespace trombel {

class ListCharacterUse : public engine::Component {
    ENGINE_COMPONENT(ListCharacterUse)
public:
    static inline engine::Ref<ListCharacterUse> Instance;

    // Named in data as "template:hero_001" and made when first asked for, so a run reads the models of
    // the characters and boards it shows and no others. Each template's name ends in its entry's code.
    std::vector<engine::TemplateRef> listHeroUse, listSkisUse;

    template <class V>
    void Fields(V& v) {
        v("listHeroUse", listHeroUse);
        v("listSkisUse", listSkisUse);
    }

    // The template of the entry with this code (and its place in the list), found by name so that no other
    // entry's template is made; nullptr when no entry has that code.
    static engine::Object* Find(const std::vector<engine::TemplateRef>& list, const std::string& code,
                                size_t* index = nullptr);

protected:
    // On activation rather than at start, so that the main page finds the characters when it starts.
    void Awake() override;
};

}  // namespace trombel
