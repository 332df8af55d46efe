/*
 * Chooses the program variant from the material, its texture and the camera's switches, and
 * remembers the last texture bound to skip a repeated bind.
 */
#include "engine/render/surface_state.h"

#include <GLES3/gl3.h>

#include "engine/render/material.h"

namespace engine {

unsigned SurfaceState::TextureOf(const Material& m) {
    if (m.image) return cache_.TextureOf(m.image);
    if (!m.texture.empty()) return cache_.TextureOf(m.texture);
    return cache_.White();
}

void SurfaceState::SetCamera(bool fog, bool nearFade) {
    fog_ = fog;
    nearFade_ = nearFade;
}

void SurfaceState::Bind(const Material& m, unsigned texture) {
    // Plain white adds nothing to the colour, so it selects the untextured variant.
    int features = (texture != cache_.White() ? ScenePrograms::kTextured : 0) | (m.lit ? ScenePrograms::kLit : 0) |
                   (m.fog && fog_ ? ScenePrograms::kFog : 0) | (m.fadeNear && nearFade_ ? ScenePrograms::kNearFade : 0);
    programs_.Use(features);
    if (texture == texture_) return;
    texture_ = texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void SurfaceState::Forget() {
    programs_.Forget();
    // Zero is no generated texture's name, so the next Bind of a real texture cannot be skipped.
    texture_ = 0;
}

}  // namespace engine
