#pragma once
// A hoverboard of the catalogue: its id (what the profile stores as the chosen board), its price and the
// index of its description. Sits on the board's template, so the template the id picks is the board ridden.
#include <string>

#include "engine/core/reflect.h"
#include "engine/ui/sprite.h"

namespace trombel {

class SkisController : public engine::Component {
    ENGINE_COMPONENT(SkisController)
public:
    std::string idSkis = "001";
    float costSkis = 10000;
    int noteSkis = 0;
    engine::Sprite iconSale;

    template <class V>
    void Fields(V& v) {
        v("idSkis", idSkis);
        v("costSkis", costSkis);
        v("noteSkis", noteSkis);
        v("iconSale", iconSale);
    }
};

}  // namespace trombel
