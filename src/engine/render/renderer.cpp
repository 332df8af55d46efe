#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/field_pictures.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/overlay.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader_sources.h"

namespace engine {
namespace {
// Fog that starts beyond any view.
constexpr float kNoFog = 1e30f;

// A soft white dot, the default look of a particle.
const std::shared_ptr<const Image>& ParticleDot() {
    static const std::shared_ptr<const Image> dot = [] {
        constexpr int kSide = 32;
        auto image = std::make_shared<Image>(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                image->Set(x, y, {1, 1, 1, a});
            }
        return image;
    }();
    return dot;
}

bool BuildSky(GlProgram& program, bool textured, std::string& error) {
    std::string head = textured ? "#version 300 es\n#define TEXTURED\n" : "#version 300 es\n";
    return program.Build((head + shaders::kSkyVertex).c_str(), (head + shaders::kSkyFragment).c_str(), error);
}

}  // namespace

Renderer::Renderer(World& world) : world_(world), defaults_(std::make_unique<RenderSettings>()) {
    if (!glGetString(GL_VERSION)) {
        error_ = "no GL context is current";
        return;
    }
    if (!scene_.Build(error_) || !BuildSky(skyGradient_, false, error_) || !BuildSky(skyTextured_, true, error_) ||
        !overlay_.Init(error_)) {
        log::Error(Cat("renderer: ", error_));
        return;
    }
    cache_ = std::make_unique<GpuCache>();
    instances_ = std::make_unique<InstanceBuffer>();
    skyTextured_.Use();
    glUniform1i(skyTextured_.Location("uTexture"), 0);
    glGenVertexArrays(1, &emptyArray_);
    glGenVertexArrays(1, &streamArray_);
    glGenBuffers(1, &streamBuffer_);
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    GpuCache::DescribeVertex();
    glBindVertexArray(0);
    ok_ = true;
}

Renderer::~Renderer() {
    if (!ok_) return;
    glDeleteVertexArrays(1, &emptyArray_);
    glDeleteVertexArrays(1, &streamArray_);
    glDeleteBuffers(1, &streamBuffer_);
}

void Renderer::Collect() {
    cameras_.clear();
    renderers_.clear();
    particles_.clear();
    shadows_.clear();
    for (Component* c : world_.Live<Camera>()) cameras_.push_back(static_cast<Camera*>(c));
    for (Component* c : world_.Live<MeshRenderer>())
        if (auto* r = static_cast<MeshRenderer*>(c); r->material) renderers_.push_back(r);
    for (Component* c : world_.Live<ParticleSystem>()) particles_.push_back(static_cast<ParticleSystem*>(c));
    for (Component* c : world_.Live<BlobShadow>()) shadows_.push_back(static_cast<BlobShadow*>(c));
    // Cameras that draw into textures first, so a window camera could show what they drew.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) {
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
}

void Renderer::Render() {
    if (!ok_) return;
    stats_ = {};
    const int uploadsBefore = cache_->Uploads();
    width_ = world_.screen().width;
    height_ = world_.screen().height;
    const auto& settings = world_.Live<RenderSettings>();
    settings_ = settings.empty() ? defaults_.get() : static_cast<RenderSettings*>(settings.front());
    const auto& lights = world_.Live<Light>();
    light_ = lights.empty() ? nullptr : static_cast<Light*>(lights.front());
    cache_->Sweep();
    Collect();
    bool windowDrawn = false;
    for (Camera* camera : cameras_) {
        if (camera->overInterface && !camera->targetTexture) continue;
        if (auto& target = camera->targetTexture) {
            target->Create();
            glBindFramebuffer(GL_FRAMEBUFFER, target->Framebuffer());
            DrawCamera(*camera, target->Width(), target->Height());
            continue;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // The first window camera clears the whole window even when it asks not to: last frame's picture
        // must not show through.
        if (!windowDrawn) {
            glViewport(0, 0, width_, height_);
            glClearColor(0, 0, 0, 1);
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawCamera(*camera, width_, height_);
        windowDrawn = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!windowDrawn) {
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    overlay_.Draw(world_, *cache_, width_, height_);
    for (Camera* camera : cameras_)
        if (camera->overInterface && !camera->targetTexture) DrawCamera(*camera, width_, height_);
    stats_.uploads = cache_->Uploads() - uploadsBefore;
}

void Renderer::DrawCamera(Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    const Vec4& clip = camera.clipRect;
    const bool clipped = clip != Vec4{0, 0, 1, 1};
    if (clipped) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<int>(clip.x * width), static_cast<int>(clip.y * height), static_cast<int>(clip.z * width),
                  static_cast<int>(clip.w * height));
    }
    glDepthMask(GL_TRUE);
    const Color& c = camera.clearColor;
    glClearColor(c.r, c.g, c.b, c.a);
    switch (camera.clearFlags) {
        case ClearFlags::skybox:
        case ClearFlags::color: glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::depth: glClear(GL_DEPTH_BUFFER_BIT); break;
        case ClearFlags::nothing: break;
    }
    float aspect = height > 0 ? static_cast<float>(width) / height : 1;

    GatherItems(camera, Frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix()));
    SortOpaque();
    MakeBatches(opaque_, opaqueBatches_);
    // Back to front; only neighbours merge, so blending sees the same order.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    MakeBatches(transparent_, transparentBatches_);
    instances_->Clear();
    FillInstances(opaque_, opaqueBatches_);
    FillInstances(transparent_, transparentBatches_);
    instances_->Upload();

    SetFrameUniforms(camera, aspect);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed, so its front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    bound_ = {};
    DrawBatches(opaque_, opaqueBatches_);
    // After the opaque meshes, so only the pixels they left uncovered are shaded.
    if (camera.clearFlags == ClearFlags::skybox) DrawSky(camera, aspect);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    DrawShadows(camera);
    DrawBatches(transparent_, transparentBatches_);
    DrawParticles(camera);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    if (clipped) glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawSky(const Camera& camera, float aspect) {
    Mat4 flip;
    flip.at(2, 2) = -1;
    Mat4 rotationOnly = Mat4::TRS({}, camera.transform().Rotation(), Vec3::One());
    Mat4 inverse = (camera.ProjectionMatrix(aspect) * (flip * rotationOnly.Inverse())).Inverse();
    const Material* m = settings_->skyMaterial.get();
    if (m && (m->image || !m->texture.empty())) {
        // The picture's turn about the vertical axis goes into the ray.
        float s = std::sin(m->rotation * kDegToRad), c = std::cos(m->rotation * kDegToRad);
        Mat4 turn;
        turn.at(0, 0) = c, turn.at(0, 2) = -s, turn.at(2, 0) = s, turn.at(2, 2) = c;
        skyTextured_.Use();
        glUniformMatrix4fv(skyTextured_.Location("uInverseViewProjection"), 1, GL_FALSE, (turn * inverse).m);
        glUniform4f(skyTextured_.Location("uTint"), m->color.r, m->color.g, m->color.b, m->color.a);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, TextureOf(*m));
    } else {
        const RenderSettings& k = *settings_;
        skyGradient_.Use();
        glUniformMatrix4fv(skyGradient_.Location("uInverseViewProjection"), 1, GL_FALSE, inverse.m);
        glUniform3f(skyGradient_.Location("uTop"), k.skyTop.r, k.skyTop.g, k.skyTop.b);
        glUniform3f(skyGradient_.Location("uHorizon"), k.skyHorizon.r, k.skyHorizon.g, k.skyHorizon.b);
        glUniform3f(skyGradient_.Location("uBottom"), k.skyBottom.r, k.skyBottom.g, k.skyBottom.b);
    }
    // Drawn at the far plane: it shows only where the depth buffer still holds the clear value.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glBindVertexArray(emptyArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
    scene_.Forget();
    bound_ = {};
    ++stats_.drawCalls;
}

void Renderer::SetFrameUniforms(const Camera& camera, float aspect) {
    FrameUniforms f{};
    Mat4 viewProjection = camera.ProjectionMatrix(aspect) * camera.ViewMatrix();
    std::copy(std::begin(viewProjection.m), std::end(viewProjection.m), f.viewProjection);
    Vec3 eye = camera.transform().Position();
    auto set = [](float* out, float x, float y, float z, float w = 0) {
        out[0] = x, out[1] = y, out[2] = z, out[3] = w;
    };
    set(f.cameraPosition, eye.x, eye.y, eye.z);
    if (camera.streetEffects) {
        set(f.bend, settings_->xBend, settings_->yBend, settings_->xBias, settings_->yBias);
        set(f.fogRange, settings_->fogStart, settings_->fogEnd, 0);
    } else {
        set(f.bend, 0, 0, 0, 0);
        set(f.fogRange, kNoFog, 2 * kNoFog, 0);
    }
    set(f.nearFade, camera.nearFade.x, camera.nearFade.y, 0);
    nearFade_ = camera.nearFade.y > camera.nearFade.x;
    set(f.fogColor, settings_->fogColor.r, settings_->fogColor.g, settings_->fogColor.b);
    if (light_ && light_->IsActiveAndEnabled()) {
        Vec3 toLight = -light_->transform().Forward();
        Color lc = light_->color, a = light_->ambient;
        float i = light_->intensity;
        set(f.toLight, toLight.x, toLight.y, toLight.z);
        set(f.lightColor, lc.r * i, lc.g * i, lc.b * i);
        set(f.ambient, a.r, a.g, a.b);
    } else {
        // Without a light, lit surfaces show their own colour.
        set(f.lightColor, 0, 0, 0);
        set(f.ambient, 1, 1, 1);
    }
    scene_.SetFrame(f);
    // The sky and the overlay use programs of their own.
    scene_.Forget();
}

namespace {

// Colour is not part of it: that goes with each instance.
bool SameSurface(const Material& a, const Material& b) { return a.lit == b.lit && a.fog == b.fog; }

}  // namespace

bool Renderer::Visible(const GpuMesh& mesh, const Mat4& model, Vec3 eye, const Frustum& frustum, bool bend) const {
    Vec3 centre = model.MultiplyPoint(mesh.centre);
    float scale = 0;
    for (int column = 0; column < 3; ++column)
        scale = std::max(scale, Vec3{model.at(0, column), model.at(1, column), model.at(2, column)}.Length());
    float radius = mesh.radius * scale;
    if (bend) Frustum::Bend(*settings_, eye, centre, radius);
    return frustum.Sees(centre, radius);
}

unsigned Renderer::TextureOf(const Material& m) {
    if (m.image) return cache_->TextureOf(m.image);
    if (!m.texture.empty()) return cache_->TextureOf(m.texture);
    return cache_->White();
}

void Renderer::GatherItems(const Camera& camera, const Frustum& frustum) {
    Vec3 eye = camera.transform().Position();
    opaque_.clear();
    transparent_.clear();
    for (MeshRenderer* r : renderers_) {
        if (!camera.cullingMask.Contains(r->object().layer)) continue;
        const std::shared_ptr<Mesh>& mesh = r->GetMesh();
        if (!mesh || mesh->indices.empty()) continue;
        const GpuMesh& gpu = cache_->MeshOf(mesh);
        if (!Visible(gpu, r->transform().LocalToWorld(), eye, frustum, camera.streetEffects)) continue;
        Item item{r, &gpu, TextureOf(*r->material), Distance(eye, r->transform().Position()), 0};
        (r->material->transparent ? transparent_ : opaque_).push_back(item);
    }
}

void Renderer::SortOpaque() {
    // Near to far: hidden pixels then fail the depth test before they are shaded, which is what a software
    // rasteriser and a phone's GPU both spend their time on. Then each kind of surface is gathered behind
    // its nearest member, so it can be drawn in one go, and the kinds are drawn nearest first.
    std::sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.distance < b.distance; });
    auto sameKind = [](const Item& a, const Item& b) {
        return a.mesh == b.mesh && a.texture == b.texture && a.renderer->material->lit == b.renderer->material->lit &&
               a.renderer->material->fog == b.renderer->material->fog;
    };
    kindNearest_.clear();
    for (Item& item : opaque_) {
        auto known = std::find_if(kindNearest_.begin(), kindNearest_.end(),
                                  [&](const Item* nearest) { return sameKind(*nearest, item); });
        item.kind = static_cast<int>(known - kindNearest_.begin());
        if (known == kindNearest_.end()) kindNearest_.push_back(&item);
    }
    std::stable_sort(opaque_.begin(), opaque_.end(), [](const Item& a, const Item& b) { return a.kind < b.kind; });
}

void Renderer::MakeBatches(const std::vector<Item>& items, std::vector<Batch>& out) {
    out.clear();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!out.empty()) {
            const Item& first = items[out.back().begin];
            if (first.mesh == items[i].mesh && first.texture == items[i].texture &&
                SameSurface(*first.renderer->material, *items[i].renderer->material)) {
                out.back().end = i + 1;
                continue;
            }
        }
        out.push_back({i, i + 1, 0});
    }
}

void Renderer::FillInstances(const std::vector<Item>& items, std::vector<Batch>& batches) {
    for (Batch& b : batches) {
        b.firstInstance = instances_->Size();
        for (size_t i = b.begin; i < b.end; ++i)
            instances_->Add(items[i].renderer->transform().LocalToWorld(), items[i].renderer->material->color);
    }
}

void Renderer::DrawBatches(const std::vector<Item>& items, const std::vector<Batch>& batches) {
    for (const Batch& b : batches) {
        const Item& first = items[b.begin];
        BindSurface(*first.renderer->material, first.texture);
        auto count = static_cast<GLsizei>(b.end - b.begin);
        glBindVertexArray(first.mesh->vertexArray);
        instances_->Point(b.firstInstance);
        glDrawElementsInstanced(GL_TRIANGLES, first.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
        ++stats_.drawCalls;
        stats_.triangles += first.mesh->indexCount / 3 * count;
    }
}

void Renderer::BindSurface(const Material& m, unsigned texture) {
    int features = (texture != cache_->White() ? ScenePrograms::kTextured : 0) | (m.lit ? ScenePrograms::kLit : 0) |
                   (m.fog && settings_->fog ? ScenePrograms::kFog : 0) |
                   (m.fadeNear && nearFade_ ? ScenePrograms::kNearFade : 0);
    scene_.Use(features);
    if (texture == bound_.texture) return;
    bound_.texture = texture;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
}

void Renderer::DrawStream(const Material& material, unsigned texture) {
    if (stream_.empty()) return;
    BindSurface(material, texture);
    InstanceBuffer::SetConstant(Mat4::Identity(), material.color);
    glBindVertexArray(streamArray_);
    glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(Vertex)), stream_.data(),
                 GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream_.size()));
    glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(stream_.size() / 3);
}

namespace {
void PushQuad(std::vector<Vertex>& out, Vec3 centre, Vec3 right, Vec3 up, Color color) {
    Vertex a{centre - right - up, Vec3::Up(), color, {0, 1}}, b{centre + right - up, Vec3::Up(), color, {1, 1}};
    Vertex c{centre + right + up, Vec3::Up(), color, {1, 0}}, d{centre - right + up, Vec3::Up(), color, {0, 0}};
    out.insert(out.end(), {a, b, c, a, c, d});
}
}  // namespace

void Renderer::DrawShadows(const Camera& camera) {
    stream_.clear();
    for (BlobShadow* s : shadows_) {
        if (!s->Enabled() || !camera.cullingMask.Contains(s->object().layer)) continue;
        float h = s->size * 0.5f;
        PushQuad(stream_, s->Centre(), {h, 0, 0}, {0, 0, h}, {1, 1, 1, s->opacity});
    }
    static const Material shadowMaterial = Material::UnlitTransparent();
    DrawStream(shadowMaterial, cache_->TextureOf(BlobShadow::Picture()));
}

void Renderer::DrawParticles(const Camera& camera) {
    Vec3 right = camera.transform().Right(), up = camera.transform().Up();
    for (ParticleSystem* ps : particles_) {
        if (!ps->Enabled() || ps->Particles().empty() || !camera.cullingMask.Contains(ps->object().layer)) continue;
        stream_.clear();
        for (const Particle& p : ps->Particles()) {
            float h = ps->SizeOf(p) * 0.5f;
            PushQuad(stream_, p.position, right * h, up * h, ps->ColorOf(p));
        }
        static const Material kPlain = Material::UnlitTransparent();
        const Material& m = ps->material ? *ps->material : kPlain;
        unsigned texture = m.image || !m.texture.empty() ? TextureOf(m) : cache_->TextureOf(ParticleDot());
        DrawStream(m, texture);
    }
}

namespace {
void GatherPreloads(Object& o, PictureSet& pictures, std::vector<MeshRenderer*>& meshes,
                    std::vector<ParticleSystem*>& particles) {
    for (size_t i = 0; i < o.ComponentCount(); ++i) {
        Component* c = o.ComponentAt(i);
        if (c->Type().pictures) c->Type().pictures(*c, pictures);
        if (&c->Type() == &MeshRenderer::StaticType()) meshes.push_back(static_cast<MeshRenderer*>(c));
        else if (&c->Type() == &ParticleSystem::StaticType()) particles.push_back(static_cast<ParticleSystem*>(c));
    }
    for (size_t i = 0; i < o.ChildCount(); ++i) GatherPreloads(*o.Child(i), pictures, meshes, particles);
}
}  // namespace

void Renderer::SceneLoaded() {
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

void Renderer::Preload(Object& root) {
    if (!ok_) return;
    preloaded_.emplace_back(&root);
    PictureSet pictures;
    std::vector<MeshRenderer*> meshes;
    std::vector<ParticleSystem*> particles;
    GatherPreloads(root, pictures, meshes, particles);
    const int width = world_.screen().width, height = world_.screen().height;
    world_.ForEachSystem<OverlaySource>(
        [&](OverlaySource& s) { s.PreloadOverlay(root, width, height, pictures.images); });
    for (const auto& image : pictures.images) cache_->TextureOf(image);
    for (const std::string& file : pictures.files) cache_->TextureOf(file);

    BeginWarm();
    for (MeshRenderer* r : meshes) {
        const std::shared_ptr<Mesh>& mesh = r->GetMesh();
        if (!mesh || mesh->indices.empty() || !r->material) continue;
        Warm(*r->material, TextureOf(*r->material), &cache_->MeshOf(mesh));
    }
    static const Material kPlain = Material::UnlitTransparent();
    for (ParticleSystem* ps : particles) {
        const Material& m = ps->material ? *ps->material : kPlain;
        Warm(m, m.image || !m.texture.empty() ? TextureOf(m) : cache_->TextureOf(ParticleDot()), nullptr);
    }
    Warm(kPlain, cache_->TextureOf(BlobShadow::Picture()), nullptr);
    EndWarm();
}

void Renderer::BeginWarm() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, std::max(1, world_.screen().width), std::max(1, world_.screen().height));
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    FrameUniforms frame{};
    for (int i = 0; i < 4; ++i) frame.viewProjection[i * 5] = 1;
    scene_.SetFrame(frame);
    instances_->Clear();
    instances_->Add(Mat4::Identity(), Color::White());
    instances_->Upload();
    const Vertex corner{{0, 0, 0}, Vec3::Up(), Color::White(), {0, 0}};
    stream_.assign(3, corner);
    stream_[1].position = {1, 0, 0};
    stream_[2].position = {0, 1, 0};
}

void Renderer::Warm(const Material& m, unsigned texture, const GpuMesh* mesh) {
    const int surface = (texture != cache_->White() ? ScenePrograms::kTextured : 0) | (m.lit ? ScenePrograms::kLit : 0);
    for (int fog = 0; fog <= (m.fog ? 1 : 0); ++fog)
        for (int nearFade = 0; nearFade <= (m.fadeNear ? 1 : 0); ++nearFade) {
            const int features = surface | (fog ? ScenePrograms::kFog : 0) | (nearFade ? ScenePrograms::kNearFade : 0);
            if (!warmed_.emplace(features, m.transparent, mesh == nullptr, texture).second) continue;
            if (m.transparent) {
                glEnable(GL_BLEND);
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            scene_.Use(features);
            glActiveTexture(GL_TEXTURE0);
            glBindTexture(GL_TEXTURE_2D, texture);
            if (mesh) {
                glBindVertexArray(mesh->vertexArray);
                instances_->Point(0);
                glDrawElementsInstanced(GL_TRIANGLES, std::min(3, mesh->indexCount), GL_UNSIGNED_INT, nullptr, 1);
                continue;
            }
            InstanceBuffer::SetConstant(Mat4::Identity(), m.color);
            glBindVertexArray(streamArray_);
            glBindBuffer(GL_ARRAY_BUFFER, streamBuffer_);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(stream_.size() * sizeof(Vertex)), stream_.data(),
                         GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(stream_.size()));
        }
}

void Renderer::EndWarm() {
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    scene_.Forget();
    bound_ = {};
    stream_.clear();
}

Image Renderer::ReadScreen() const {
    Image image(width_, height_);
    if (!ok_ || image.Empty()) return image;
    std::vector<uint8_t> rows(image.rgba.size());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    size_t stride = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) std::memcpy(&image.rgba[y * stride], &rows[(height_ - 1 - y) * stride], stride);
    // The window is opaque whatever alpha the blending left behind.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace engine
