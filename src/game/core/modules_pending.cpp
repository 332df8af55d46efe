// Operations of the record whose subsystems do not exist yet (missions, challenges, the video reward); each
// does nothing until its subsystem comes.
#include "game/core/modules.h"

namespace trombel {

// The run's mission and challenge counters.
void Modules::ResetMissions() {}
void Modules::ResetChallenge() {}
// Progress panels of the mission and challenge in play.
void Modules::UpdateValueMissions() {}
void Modules::UpdateValueChallenge() {}

}  // namespace trombel
