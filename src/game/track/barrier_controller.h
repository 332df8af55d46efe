#pragma once
// An obstacle that decides at each start of its piece whether it shows, hides or gives way to its
// alternative; a vehicle among them drives toward the runner once near and may sound its horn.
#include "engine/audio/audio_clip.h"
#include "engine/core/reflect.h"

namespace trombel {

class BarrierController : public engine::Component {
    ENGINE_COMPONENT(BarrierController)
public:
    // Along z; the obstacle's position is its centre.
    float lengthBarrier = 0;
    int percentShow = 100;
    // Per fixed tick and per unit of the world speed; below 0 toward the runner.
    float speedMove = 0;
    engine::Ref<engine::Object> objectOther;
    float farMoreHide = 0;
    engine::Ref<engine::Object> listLights;
    engine::AudioClipRef audioHorn;
    int percentPlay = 100;

    template <class V>
    void Fields(V& v) {
        v("lengthBarrier", lengthBarrier);
        v("percentShow", percentShow);
        v("speedMove", speedMove);
        v("objectOther", objectOther);
        v("farMoreHide", farMoreHide);
        v("listLights", listLights);
        v("audioHorn", audioHorn);
        v("percentPlay", percentPlay);
        v("distancePlay", distancePlay);
        v("statusPlay", statusPlay);
        v("startNow", startNow);
    }
    static void Methods(engine::MethodTable<BarrierController>& m);

    void CallStart();
    void ResetBarrier() { startNow = false; }

    // Live: it moves and may hide itself. The hoverboard save clears it.
    bool startNow = false;

protected:
    void FixedUpdate() override;

private:
    bool StateAllowsShow() const;
    void StartAlternative();
    void TakeHornDecision();

    float distancePlay = 70;
    bool statusPlay = false;
};

// Starts an alternative the way an obstacle's failed roll does: its obstacle controller, else its pickup
// controller, else each direct child shown and its pickup started.
void StartInstead(engine::Object& other);

}  // namespace trombel
