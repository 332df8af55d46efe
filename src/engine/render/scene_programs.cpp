/*
 * Builds the scene program once for every combination of the feature bits, with the bits
 * themselves as the index into programs_, and feeds all variants from one uniform buffer. Build
 * must succeed first; then SetFrame fills the buffer for a camera and Use picks the variant.
 * current_ saves rebinding the same program, which holds only while Forget is called after other
 * programs are used.
 */
#include "engine/render/scene_programs.h"

#include <GLES3/gl3.h>

#include "engine/render/shader_sources.h"

namespace engine {
namespace {

constexpr GLuint kFrameBinding = 0;

std::string WithFeatures(const char* body, int features) {
    // The version must be the first line of the source, so the defines follow it; features 5 (1 +
    // 4) adds TEXTURED and FOG.
    std::string source = "#version 300 es\n";
    if (features & ScenePrograms::kTextured) source += "#define TEXTURED\n";
    if (features & ScenePrograms::kLit) source += "#define LIT\n";
    if (features & ScenePrograms::kFog) source += "#define FOG\n";
    if (features & ScenePrograms::kNearFade) source += "#define NEAR_FADE\n";
    return source + body;
}

}  // namespace

ScenePrograms::~ScenePrograms() {
    if (frameBuffer_) glDeleteBuffers(1, &frameBuffer_);
}

bool ScenePrograms::Build(std::string& error) {
    for (int features = 0; features < kVariants; ++features) {
        GlProgram& p = programs_[features];
        std::string vertex = WithFeatures(shaders::kSceneVertex, features);
        std::string fragment = WithFeatures(shaders::kSceneFragment, features);
        if (!p.Build(vertex.c_str(), fragment.c_str(), error)) return false;
        glUniformBlockBinding(p.Id(), glGetUniformBlockIndex(p.Id(), "Frame"), kFrameBinding);
        // glUniform1i writes to the program in use, so each variant must be current to have its
        // sampler set to unit 0.
        p.Use();
        glUniform1i(p.Location("uTexture"), 0);
    }
    glGenBuffers(1, &frameBuffer_);
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), nullptr, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameBuffer_);
    current_ = -1;
    return true;
}

void ScenePrograms::SetFrame(const FrameUniforms& frame) {
    glBindBuffer(GL_UNIFORM_BUFFER, frameBuffer_);
    glBufferData(GL_UNIFORM_BUFFER, sizeof(FrameUniforms), &frame, GL_DYNAMIC_DRAW);
    glBindBufferBase(GL_UNIFORM_BUFFER, kFrameBinding, frameBuffer_);
}

void ScenePrograms::Use(int features) {
    if (features == current_) return;
    current_ = features;
    programs_[features].Use();
}

}  // namespace engine
