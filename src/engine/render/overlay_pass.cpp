/*
 * Gathers 2D triangles from the world's overlay sources and draws them in the order they were
 * added, one draw call for each entry that has any. Init must have succeeded before Draw is used.
 * Draw leaves blending on and depth testing, depth writes and culling off, so whatever draws next
 * has to set its own state.
 */
#include "engine/render/overlay_pass.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

#include "engine/core/world.h"
#include "engine/render/gpu_cache.h"
#include "engine/render/shader_sources.h"

namespace engine {

bool OverlayPass::Init(std::string& error) {
    if (!program_.Build(shaders::kOverlayVertex, shaders::kOverlayFragment, error)) return false;
    screenLocation_ = program_.Location("uScreen");
    program_.Use();
    // The sampler reads texture unit 0, the one Draw binds to. The program keeps the value, so
    // setting it once is enough, but it must be in use at that moment.
    glUniform1i(program_.Location("uTexture"), 0);
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // Each glVertexAttribPointer call below records the buffer bound at that moment, so this has
    // to come first.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(OverlayVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(OverlayVertex, color)));
    glBindVertexArray(0);
    return true;
}

// The names stay 0 until Init creates them, so a pass whose program did not build has nothing to
// delete here.
OverlayPass::~OverlayPass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
}

void OverlayPass::Draw(const World& world, GpuCache& cache, int width, int height) {
    draws_.clear();
    world.ForEachSystem<OverlaySource>([&](OverlaySource& s) { s.BuildOverlay(draws_, width, height); });
    if (draws_.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has factors of its own: 0.5 drawn over 1 leaves 0.5 + 1 * 0.5 = 1, where the colour
    // factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    glUniform2f(screenLocation_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray_);
    // Binding the vertex array does not restore this binding, which glBufferData writes through.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    for (const OverlayDraw& d : draws_) {
        if (d.triangles.empty()) continue;
        if (d.clip) {
            glEnable(GL_SCISSOR_TEST);
            // Rounded outwards to keep partly covered pixels: x 10.4 with width 5.2 ends at 15.6,
            // which gives a scissor from 10 with width 6. Negative sizes are raised to 0 because
            // GL rejects them.
            auto x = static_cast<GLint>(std::floor(d.clip->x)), y = static_cast<GLint>(std::floor(d.clip->y));
            glScissor(x, y, std::max(0, static_cast<GLsizei>(std::ceil(d.clip->x + d.clip->width)) - x),
                      std::max(0, static_cast<GLsizei>(std::ceil(d.clip->y + d.clip->height)) - y));
        } else {
            // Without this, the clip of an earlier entry would carry over.
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, d.texture ? cache.TextureOf(d.texture) : cache.White());
        // Orphans last draw's storage so the driver need not wait for it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(d.triangles.size() * sizeof(OverlayVertex)),
                     d.triangles.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(d.triangles.size()));
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace engine
