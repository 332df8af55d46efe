/*
 * Switches between the pages shown after a run; a missing page is logged and the current one stays
 * up.
 */
#include "game/flow/result_pages.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "game/core/modules.h"

namespace trombel {

void OpenResultPage(engine::Object* page, engine::Object* from) {
    if (!page) {
        engine::log::Error("result page missing from the scene");
        return;
    }
    page->SetActive(true);
    // Without the second test, a page passed as both arguments would be hidden right after being
    // shown.
    if (from && from != page) from->SetActive(false);
    if (engine::Object* controller = page->FindChild("MainCamera")) controller->SendMessage("CallStart");
}

void OpenPageAfterScore(engine::Object* from) {
    if (Modules::totalMysteryBox >= 1) {
        Modules::nextPageOpenBox = "ShowAchievement";
        return OpenResultPage(Modules::containOpenBox.get(), from);
    }
    OpenResultPage(Modules::containAchievement.get(), from);
}

}  // namespace trombel
