#include "game/flow/message_time_count.h"

#include "engine/core/world.h"
#include "game/core/modules.h"
#include "game/flow/update_count_time.h"
#include "game/localization/all_languages.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(MessageTimeCount)

void MessageTimeCount::Methods(engine::MethodTable<MessageTimeCount>& m) {
    m("StartCount", &MessageTimeCount::StartCount);
}

void MessageTimeCount::StartCount() {
    if (textStartIn) {
        size_t i = static_cast<size_t>(Modules::indexLanguage);
        if (i < AllLanguages::listFontLangA.size()) textStartIn->font = AllLanguages::listFontLangA[i];
        textStartIn->text = AllLanguages::playStartIn[Modules::indexLanguage];
    }
    if (!effectTimeShow) return;
    engine::Object* count = world().Instantiate(*effectTimeShow, &object());
    count->transform().SetLocalPosition(pointShow);
    if (auto* update = count->GetComponent<UpdateCountTime>()) {
        update->parentMe = &object();
        update->timeBegin = numberBegin;
    }
    count->SetActive(true);
}

}  // namespace trombel
