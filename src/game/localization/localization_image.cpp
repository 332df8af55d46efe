/*
 * Swaps the object's sprite when the manager's language differs from the one last applied, which
 * key remembers between frames.
 */
#include "game/localization/localization_image.h"

#include "engine/core/object.h"
#include "engine/ui/ui_image.h"
#include "game/localization/localization_manager.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(LocalizationImage)

void LocalizationImage::OnEnable() { Apply(); }

void LocalizationImage::Update() {
    if (LocalizationManager::GetInstance().language != key) Apply();
}

void LocalizationImage::Apply() {
    // Stored before the image lookup, so an object without an image does not retry every frame.
    key = LocalizationManager::GetInstance().language;
    auto* image = object().GetComponent<engine::UiImage>();
    if (!image) return;
    if (key == "zh") image->sprite = zh;
    else if (key == "en") image->sprite = en;
}

}  // namespace trombel
