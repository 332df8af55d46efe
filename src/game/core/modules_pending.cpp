// Operations of the record that belong to subsystems still to come; each is empty until its own change.
#include "game/core/modules.h"

namespace trombel {

// The run's mission and challenge counters.
void Modules::ResetMissions() {}
void Modules::ResetChallenge() {}
// Progress panels of the mission and challenge in play.
void Modules::UpdateValueMissions() {}
void Modules::UpdateValueChallenge() {}
// The reward of a watched video.
void Modules::RewardKeysSkis() {}

}  // namespace trombel
