// The play screen's short effects: the "+N" gains and the bonus-road banner.
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_text.h"
#include "game/core/modules.h"
#include "game/flow/destroy_after_time.h"
#include "game/localization/localized_caption.h"

namespace trombel {
namespace {

const engine::Color kBannerGradientEnd{1, 0.59f, 0, 1};

// Writes one banner line in the player's language and colours it with a vertical gradient. A null
// line, or one without a UiText, is left alone.
void SetBannerLine(engine::Object* line, const AllLanguages::Texts& texts) {
    auto* text = line ? line->GetComponent<engine::UiText>() : nullptr;
    if (!text) return;
    ShowCaption(text, texts);
    text->gradient = engine::TextGradient::vertical;
    text->gradientEnd = kBannerGradientEnd;
}

}  // namespace

// Shows a gain as a copy of the template under parent, which removes itself after timeDestroy. The
// template itself is not changed, so several gains can show at once.
void Modules::ShowPanelEffectAddPoint(int pointAdd, engine::Vec3 location, engine::Object* parent,
                                      float timeDestroy) {
    if (!panelEffectAddPoint || !parent) {
        engine::log::Warning("gain effect: no template or no parent");
        return;
    }
    engine::Object* copy = parent->world().Instantiate(*panelEffectAddPoint, parent);
    // The anchored position takes only x and y; the local position, written after it, carries z as
    // well.
    if (auto* rect = copy->GetComponent<engine::RectTransform>()) rect->anchoredPosition = {location.x, location.y};
    copy->transform().SetLocalPosition(location);
    // The identity rotation lines the copy up with its parent, whatever the template's own turn.
    copy->transform().SetLocalRotation(engine::Quat());
    engine::Object* textObject = copy->FindChild("TextXPoint");
    // A loss reads "+-3": the sign of the number follows the plus.
    if (auto* text = textObject ? textObject->GetComponent<engine::UiText>() : nullptr)
        text->text = engine::Cat("+", pointAdd);
    copy->SetActive(true);
    // Added last, when the copy is complete and showing, so its time covers only what the player
    // sees.
    copy->AddComponent<DestroyAfterTime>()->DestroyAfter(timeDestroy);
}

void Modules::ShowMessageBonusRoad(int typeMessage) {
    if (!panelTextEffectBonus) return;
    panelTextEffectBonus->SetActive(true);
    std::vector<engine::Object*> parts = panelTextEffectBonus->Children();
    // The captions are found by position: the first two children of the banner's second child.
    // With fewer children the texts stay as they are and the animation still plays.
    if (parts.size() >= 2) {
        std::vector<engine::Object*> lines = parts[1]->Children();
        if (lines.size() >= 2) {
            SetBannerLine(lines[0], AllLanguages::playBonus);
            SetBannerLine(lines[1], AllLanguages::playRoad);
        }
    }
    // Plays the state by name rather than through a trigger, unlike the dialogs.
    if (auto* animator = panelTextEffectBonus->GetComponent<engine::Animator>()) animator->Play("TextEffectBonusRoadRun");
    oldTypeMessage = typeMessage;
}

}  // namespace trombel
