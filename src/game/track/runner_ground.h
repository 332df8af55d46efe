#pragma once
namespace trombel {

// The ground height under the runner, as the runner measures it; 0 without a runner.
float RunnerGroundNear();

}  // namespace trombel
