/*
 * OnEnable hands audioPlay to the effect players; an unset clip stays silent.
 */
#include "game/settings/play_clip_on_enable.h"

#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(PlayClipOnEnable)

void PlayClipOnEnable::OnEnable() { Modules::PlayAudioClipFree(audioPlay, false); }

}  // namespace trombel
