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
    if (from && from != page) from->SetActive(false);
    if (engine::Object* controller = page->FindChild("MainCamera")) controller->SendMessage("CallStart");
}

void OpenPageAfterScore(engine::Object* from) {
    if (Modules::totalMysteryBox >= 1) {
        Modules::nextPageOpenBox = "ShowAchievement";
        engine::Object* box = Modules::containOpenBox.get();
        if (box && box->FindChild("MainCamera")) return OpenResultPage(box, from);
        // The boxes keep until the box page exists; the results come straight away.
        engine::log::Info("mystery-box page absent: " + std::to_string(Modules::totalMysteryBox) +
                          " boxes wait, on to the results");
    }
    OpenResultPage(Modules::containAchievement.get(), from);
}

}  // namespace trombel
