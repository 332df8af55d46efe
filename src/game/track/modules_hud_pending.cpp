// The HUD's bonus-road banner belongs to the score and HUD change; the track only announces the moment.
#include "game/core/modules.h"

namespace trombel {

void Modules::ShowMessageBonusRoad(int) {}

}  // namespace trombel
