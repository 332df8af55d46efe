/*
 * OnEnable hands the shared bonus clip to the effect players in Modules.
 */
#include "game/settings/play_audio_on_enable.h"

#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PlayAudioOnEnable)

void PlayAudioOnEnable::OnEnable() { Modules::PlayAudioClipFree(Modules::audioBonusText, false); }

}  // namespace trombel
