/*
 * Passes the reward message, which arrives by method name, to Constant's stored callback; with no
 * Constant it is only logged.
 */
#include "game/publisher/reward_node.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/publisher/constant.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(RewardNode)

void RewardNode::Awake() { object().survive = true; }

void RewardNode::RewardSuccess() {
    engine::log::Info("RewardSuccess");
    if (Constant::instance) Constant::instance->FireReward();
}

}  // namespace trombel
