/*
 * Switches a list entry between its selected and its normal look, and reports a touch to the
 * target. Both looks go through ShowLook, which sets the sprite, the colour, the badge's layer and
 * the model's turning together.
 */
#include "game/economy/change_image_click.h"

#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/core/modules.h"
#include "game/economy/rotate_z_models.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ChangeImageClick)

namespace {
constexpr size_t kBadgeChild = 0, kModelChild = 1;
}

void ChangeImageClick::Methods(engine::MethodTable<ChangeImageClick>& m) {
    m("ButtonClick", &ChangeImageClick::ButtonClick);
    m("OpenImageFront", &ChangeImageClick::OpenImageFront);
    m("CloseImageFront", &ChangeImageClick::CloseImageFront);
}

void ChangeImageClick::ButtonClick(const std::string& nameFunction) {
    // The target hears of the touch first, so if its handler resets this entry too, the selected
    // look set afterwards still wins.
    if (target) target->SendMessage(nameFunction, codeObject);
    OpenImageFront();
}

void ChangeImageClick::OpenImageFront() { ShowLook(spriteFrontButton, colorFontButton, "Default", true); }

void ChangeImageClick::CloseImageFront() { ShowLook(spriteOriginButton, colorOriginButton, "Vex-Night", false); }

void ChangeImageClick::ShowLook(const engine::Sprite& sprite, engine::Color color, const char* badgeLayer,
                                bool turning) {
    if (auto* image = object().GetComponent<engine::UiImage>()) {
        image->sprite = sprite;
        image->color = color;
    }
    // The child counts are tested before each access: an entry with a badge but no model gets its
    // layer and then returns.
    if (object().ChildCount() > kBadgeChild) Modules::SetLayer(object().Child(kBadgeChild), badgeLayer, true);
    if (object().ChildCount() <= kModelChild) return;
    auto* turn = object().Child(kModelChild)->GetComponent<RotateZModels>();
    if (!turn) return;
    if (turning) turn->StartRotate();
    else turn->StopRotate();
}

}  // namespace trombel
