/*
 * Offers two methods, registered by name, that hide the object and play the message sound.
 */
#include "game/flow/deactive_message_box.h"

#include "engine/core/object.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(DeactiveMessageBox)

void DeactiveMessageBox::Methods(engine::MethodTable<DeactiveMessageBox>& m) {
    m("DeactiveBox", &DeactiveMessageBox::DeactiveBox);
    m("PlayAudioShow", &DeactiveMessageBox::PlayAudioShow);
}

// Deactivates the object without destroying it, so the same dialog can be shown again.
void DeactiveMessageBox::DeactiveBox() { object().SetActive(false); }

void DeactiveMessageBox::PlayAudioShow() { Modules::PlayAudioClipFree(Modules::audioShowMessage, false); }

}  // namespace trombel
