/*
 * Picks one of two colours by the result and applies it to whichever of a mesh renderer and an
 * image the object has, or to both.
 */
#include "game/pursuit/color_bg_win_lose.h"

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/ui_image.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(ColorBGWinLose)

void ColorBGWinLose::SetColor(bool win) {
    const engine::Color color = win ? winBackground : loseBackground;
    if (auto* renderer = object().GetComponent<engine::MeshRenderer>()) renderer->UniqueMaterial().color = color;
    if (auto* image = object().GetComponent<engine::UiImage>()) image->color = color;
}

}  // namespace trombel
