/*
 * Draws the background on one triangle that covers the screen, either a picture or a three-colour
 * gradient, each with its own program. Build must succeed before Draw, which works out the view
 * ray's matrix, sets the chosen program's uniforms and draws only where nothing nearer has left
 * its depth. Draw changes the program and GL state behind SurfaceState's back, so it ends by
 * telling it to forget what it had set.
 */
#include "engine/render/sky_pass.h"

#include <GLES3/gl3.h>

#include <cmath>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader_sources.h"
#include "engine/render/surface_state.h"

namespace engine {
namespace {

bool BuildSky(GlProgram& program, bool textured, std::string& error) {
    std::string head = textured ? "#version 300 es\n#define TEXTURED\n" : "#version 300 es\n";
    return program.Build((head + shaders::kSkyVertex).c_str(), (head + shaders::kSkyFragment).c_str(), error);
}

}  // namespace

SkyPass::~SkyPass() {
    if (emptyArray_) glDeleteVertexArrays(1, &emptyArray_);
}

bool SkyPass::Build(std::string& error) {
    if (!BuildSky(gradient_, false, error) || !BuildSky(textured_, true, error)) return false;
    textured_.Use();
    glUniform1i(textured_.Location("uTexture"), 0);
    // Holds no attributes: the shader makes the corners (-1, -1), (3, -1) and (-1, 3) from the
    // vertex number.
    glGenVertexArrays(1, &emptyArray_);
    return true;
}

void SkyPass::Draw(const Camera& camera, float aspect, const RenderSettings& settings, SurfaceState& surfaces) {
    Mat4 flip;
    flip.at(2, 2) = -1;
    // The camera's position is left out, so the sky turns with the view but never shifts as the
    // camera moves.
    Mat4 rotationOnly = Mat4::TRS({}, camera.transform().Rotation(), Vec3::One());
    Mat4 inverse = (camera.ProjectionMatrix(aspect) * (flip * rotationOnly.Inverse())).Inverse();
    const Material* m = settings.skyMaterial.get();
    if (m && (m->image || !m->texture.empty())) {
        // The picture's turn about the vertical axis goes into the ray.
        float s = std::sin(m->rotation * kDegToRad), c = std::cos(m->rotation * kDegToRad);
        // Applied after the inverse, to the ray in world space; the y row is untouched, so the
        // picture turns without tilting.
        Mat4 turn;
        turn.at(0, 0) = c, turn.at(0, 2) = -s, turn.at(2, 0) = s, turn.at(2, 2) = c;
        textured_.Use();
        glUniformMatrix4fv(textured_.Location("uInverseViewProjection"), 1, GL_FALSE, (turn * inverse).m);
        glUniform4f(textured_.Location("uTint"), m->color.r, m->color.g, m->color.b, m->color.a);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, surfaces.TextureOf(*m));
    } else {
        gradient_.Use();
        glUniformMatrix4fv(gradient_.Location("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
        glUniform3f(gradient_.Location("uTop"), settings.skyTop.r, settings.skyTop.g, settings.skyTop.b);
        glUniform3f(gradient_.Location("uHorizon"), settings.skyHorizon.r, settings.skyHorizon.g,
                    settings.skyHorizon.b);
        glUniform3f(gradient_.Location("uBottom"), settings.skyBottom.r, settings.skyBottom.g, settings.skyBottom.b);
    }
    // Drawn at the far plane: it shows only where the depth buffer still holds the clear value.
    glEnable(GL_DEPTH_TEST);
    // The triangle's depth equals the cleared value, so a strict less-than test would reject it
    // everywhere.
    glDepthFunc(GL_LEQUAL);
    // The triangle winds counter-clockwise, which the renderer's clockwise front faces would cull.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    surfaces.Forget();
}

}  // namespace engine
