#pragma once
// A platform of the bonus road that dips when the runner lands on it, comes back up, and after a short
// pause drops away beneath the runner.
#include "engine/core/math.h"
#include "engine/core/reflect.h"

namespace trombel {

class BonusRoadDown : public engine::Component {
    ENGINE_COMPONENT(BonusRoadDown)
public:
    engine::Ref<engine::Object> parentTran;
    // Range of the pause before the drop, seconds.
    engine::Vec2 timeFall{0.1f, 0.5f};
    float timeDownStart = 0.2f, timeDownEnd = 0.4f, timeDownTrap = 2;
    float speedDownStart = 16, speedDownEnd = 8, speedDownTrap = 70;
    int percentPlay = 100;

    template <class V>
    void Fields(V& v) {
        v("parentTran", parentTran);
        v("timeFall", timeFall);
        v("timeDownStart", timeDownStart);
        v("timeDownEnd", timeDownEnd);
        v("timeDownTrap", timeDownTrap);
        v("speedDownStart", speedDownStart);
        v("speedDownEnd", speedDownEnd);
        v("speedDownTrap", speedDownTrap);
        v("percentPlay", percentPlay);
        v("statusRun", statusRun);
        v("startRunStart", startRunStart);
        v("startRunEnd", startRunEnd);
        v("startRunTrap", startRunTrap);
    }
    static void Methods(engine::MethodTable<BonusRoadDown>& m);

    void StartTrap();
    // The platform is falling away: it is no ground now.
    bool GetStatusTrap() const { return startRunTrap; }

    void OnContactBegin(const engine::Contact& contact) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void MoveY(float dy);

    bool statusRun = false;
    float runStart = 0, runEnd = 0, runTrap = 0;
    bool startRunStart = false, startRunEnd = false, startRunTrap = false;
};

}  // namespace trombel
