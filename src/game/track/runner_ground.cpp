#include "game/track/runner_ground.h"

#include "game/core/modules.h"

namespace trombel {

// The runner's ground probe (HeroController.GetGroundNear) is read here once the runner is on the track;
// until then there is no ground to report but the road's own, 0.
float RunnerGroundNear() { return 0; }

}  // namespace trombel
