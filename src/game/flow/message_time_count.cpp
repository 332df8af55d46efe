/*
 * Starts the countdown shown before a run resumes, by copying a count template under this panel
 * and handing the copy its settings; the copy's UpdateCountTime does the counting.
 */
#include "game/flow/message_time_count.h"

#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/update_count_time.h"
#include "game/localization/localized_caption.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MessageTimeCount)

void MessageTimeCount::Methods(engine::MethodTable<MessageTimeCount>& m) {
    m("StartCount", &MessageTimeCount::StartCount);
}

void MessageTimeCount::UpdateLanguages() { ShowCaption(textStartIn.get(), AllLanguages::playStartIn); }

void MessageTimeCount::StartCount() {
    UpdateLanguages();
    // Without a template only the caption is set and no count starts.
    if (!effectTimeShow) return;
    engine::Object* count = world().Instantiate(*effectTimeShow, &object());
    count->transform().SetLocalPosition(pointShow);
    if (auto* update = count->GetComponent<UpdateCountTime>()) {
        // Set before the copy is switched on below.
        update->parentMe = &object();
        update->timeBegin = numberBegin;
    }
    count->SetActive(true);
}

}  // namespace trombel
