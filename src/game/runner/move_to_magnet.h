#pragma once
// A coin being pulled: it leaves the track, flies a fixed step per physics step to its target, and is
// counted when it arrives. Added by a MagnetController, removed when the coin is done.
#include "engine/core/reflect.h"

namespace trombel {

class MoveToMagnet : public engine::Component {
    ENGINE_COMPONENT(MoveToMagnet)
public:
    engine::Ref<engine::Object> myMagnet;
    float speedMove = 0.1f;
    float radiusEnd = 0.1f;

    template <class V>
    void Fields(V& v) {
        v("myMagnet", myMagnet);
        v("speedMove", speedMove);
        v("radiusEnd", radiusEnd);
    }

    // Puts the coin back into its pool, uncounted.
    void DestroyMe();

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void SetColliders(bool enabled);

    engine::Ref<engine::Object> oldParent;
    bool done = false;
};

}  // namespace trombel
