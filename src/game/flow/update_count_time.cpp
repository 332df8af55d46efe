#include "game/flow/update_count_time.h"

#include <string>

#include "engine/core/world.h"
#include "engine/ui/ui_text.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(UpdateCountTime)

void UpdateCountTime::Methods(engine::MethodTable<UpdateCountTime>& m) {
    m("UpdateValueCount", &UpdateCountTime::UpdateValueCount);
}

void UpdateCountTime::Start() { ShowValue(); }

void UpdateCountTime::ShowValue() {
    if (auto* text = object().GetComponent<engine::UiText>()) text->text = std::to_string(timeBegin);
}

void UpdateCountTime::UpdateValueCount() {
    // The destroy waits for the frame's end; a step event in between must not count again.
    if (finished) return;
    timeBegin -= 1;
    ShowValue();
    if (timeBegin >= 1) return;
    finished = true;
    world().time().timeScale = 1;
    if (parentMe) parentMe->SetActive(false);
    world().Destroy(&object());
}

}  // namespace trombel
