#pragma once
// The rival ladder's loader: before every run it empties the ladder, posts the player's best and then
// fills the ladder with the country's scores at or above that best, in the service's order (the next
// rival to beat last).
#include "engine/core/reflect.h"

namespace trombel {

class LoadListEnemy : public engine::Component {
    ENGINE_COMPONENT(LoadListEnemy)
public:
    template <class V>
    void Fields(V&) {}
    static void Methods(engine::MethodTable<LoadListEnemy>& m);

    void CallStart();
    // Fetches the country list once the post was accepted; until then it checks again every second.
    void PostScoreWorld();
    bool StatusPost() const { return statusPost; }

private:
    bool statusPost = false;
};

}  // namespace trombel
