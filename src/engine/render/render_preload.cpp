/*
 * Uploads the textures and meshes that newly loaded objects use and draws a single triangle for
 * each new combination of drawing state, which brings forward work that drivers may put off until
 * first use. SceneLoaded picks the roots not handled before, and Preload gathers what each tree
 * needs. The Warm calls must sit between BeginWarm, which sets the common GL state, and EndWarm,
 * which takes it down. warmed_ lasts across roots, so a combination met again costs no further
 * draw.
 */
#include "engine/render/render_preload.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "engine/core/field_pictures.h"
#include "engine/core/object.h"
#include "engine/core/overlay.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/instance_buffer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/stream_pass.h"
#include "engine/render/surface_state.h"

namespace engine {
namespace {

void GatherPreloads(Object& o, PictureSet& pictures, std::vector<MeshRenderer*>& meshes,
                    std::vector<ParticleSystem*>& particles) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->Type().pictures) c->Type().pictures(*c, pictures);
        // Compares for the exact type, so a component of a derived type would not be collected.
        if (&c->Type() == &MeshRenderer::StaticType()) meshes.push_back(static_cast<MeshRenderer*>(c));
        else if (&c->Type() == &ParticleSystem::StaticType()) particles.push_back(static_cast<ParticleSystem*>(c));
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) GatherPreloads(*o.Child(i), pictures, meshes, particles);
}

}  // namespace

void RenderPreload::SceneLoaded() {
    // What survived the last scene and the templates read before were made ready then.
    std::erase_if(preloaded_, [](const Ref<Object>& r) { return !r; });
    auto fresh = [&](Object* root) {
        return std::none_of(preloaded_.begin(), preloaded_.end(),
                            [&](const Ref<Object>& r) { return r.get() == root; });
    };
    for (Object* root : world_.Roots())
        if (fresh(root)) Preload(*root);
    for (Object* root : world_.TemplateRoots())
        if (fresh(root)) Preload(*root);
}

void RenderPreload::Preload(Object& root) {
    preloaded_.emplace_back(&root);
    PictureSet pictures;
    std::vector<MeshRenderer*> meshes;
    std::vector<ParticleSystem*> particles;
    GatherPreloads(root, pictures, meshes, particles);
    const int width = world_.screen().width, height = world_.screen().height;
    // Has to run before the upload loops below, since the sources may add to the images those
    // loops read.
    world_.ForEachSystem<OverlaySource>(
        [&](OverlaySource& s) { s.PreloadOverlay(root, width, height, pictures.images); });
    GpuCache& cache = surfaces_.cache();
    for (const auto& image : pictures.images) cache.TextureOf(image);
    for (const std::string& file : pictures.files) cache.TextureOf(file);

    BeginWarm();
    for (MeshRenderer* r : meshes) {
        // For a model's mesh this first lookup also builds the file's meshes, so that cost falls
        // here.
        const std::shared_ptr<Mesh>& mesh = r->GetMesh();
        if (!mesh || mesh->indices.empty() || !r->material) continue;
        Warm(*r->material, surfaces_.TextureOf(*r->material), &cache.MeshOf(mesh));
    }
    for (ParticleSystem* ps : particles) {
        const Material& m = StreamPass::ParticleMaterial(*ps);
        Warm(m, StreamPass::ParticleTexture(m, surfaces_), nullptr);
    }
    // Asked for with every root, but warmed_ lets it draw only the first time.
    Warm(StreamPass::ShadowMaterial(), cache.TextureOf(BlobShadow::Picture()), nullptr);
    EndWarm();
}

void RenderPreload::BeginWarm() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(1, world_.screen().width), std::max(1, world_.screen().height));
    glEnable(GL_SCISSOR_TEST);
    // The triangles go to the window's own framebuffer, and the scissor confines them to one
    // corner pixel.
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    FrameUniforms frame{};
    // Steps of 5 hit elements 0, 5, 10 and 15, the diagonal of a 4x4 matrix, which makes it the
    // identity.
    for (int i = 0; i < 4; ++i) frame.viewProjection[i * 5] = 1;
    surfaces_.programs().SetFrame(frame);
    instances_.Clear();
    // One white instance at the origin serves every mesh draw until EndWarm.
    instances_.Add(Mat4::Identity(), Color::White());
    instances_.Upload();
}

void RenderPreload::Warm(const Material& m, unsigned texture, const GpuMesh* mesh) {
    // The cache's white texture stands for no texture, so it selects the untextured program.
    const int surface =
        (texture != surfaces_.cache().White() ? ScenePrograms::kTextured : 0) | (m.lit ? ScenePrograms::kLit : 0);
    // Goes through each mix of the optional features the material allows: with both fog and
    // fadeNear that is 4 programs, with neither just 1.
    for (int fog = 0; fog <= (m.fog ? 1 : 0); ++fog)
        for (int nearFade = 0; nearFade <= (m.fadeNear ? 1 : 0); ++nearFade) {
            const int features = surface | (fog ? ScenePrograms::kFog : 0) | (nearFade ? ScenePrograms::kNearFade : 0);
            // The key holds whether there is a mesh, not which one, so two meshes with the same
            // state and texture share one draw. Their buffers were already requested by the MeshOf
            // call in Preload.
            if (!warmed_.emplace(features, m.transparent, mesh == nullptr, texture).second) continue;
            if (m.transparent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            surfaces_.programs().Use(features);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            if (!mesh) {
                stream_.DrawTriangle(m);
                continue;
            }
            glBindVertexArray(mesh->vertexArray);
            instances_.Point(0);
            // At most one triangle, since the draw is made for its state and not for a picture.
            glDrawElementsInstanced(GL_TRIANGLES, std::min(3, mesh->indexCount), GL_UNSIGNED_INT, nullptr, 1);
        }
}

void RenderPreload::EndWarm() {
    // Left on, the scissor would hold later drawing to that one pixel.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    surfaces_.Forget();
}

}  // namespace engine
