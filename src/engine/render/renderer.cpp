/*
 * Draws a frame in a fixed order: cameras with a target texture, the window's cameras, the 2D
 * overlay, then the cameras that go over the interface. Render picks the settings and the light
 * and lets Collect refill the lists once a frame; DrawCamera and SetFrameUniforms then read that
 * shared state for each camera, so they must not run before it is set. The constructor sets ok_
 * only when every program has built, and without it the helpers stay null and the public drawing
 * calls do nothing.
 */
#include "engine/render/renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/blob_shadow.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"

namespace engine {
namespace {
// Fog that starts beyond any view.
constexpr float kNoFog = 1e30f;
}  // namespace

Renderer::Renderer(World& world) : world_(world), defaults_(std::make_unique<RenderSettings>()) {
    if (!glGetString(GL_VERSION)) {
        error_ = "no GL context is current";
        return;
    }
    if (!scene_.Build(error_) || !sky_.Build(error_) || !overlay_.Init(error_)) {
        log::Error(Cat("renderer: ", error_));
        return;
    }
    // The order matters: each helper takes references to those made before it, and RenderPreload
    // keeps them for its whole life.
    cache_ = std::make_unique<GpuCache>();
    surfaces_ = std::make_unique<SurfaceState>(scene_, *cache_);
    instances_ = std::make_unique<InstanceBuffer>();
    stream_ = std::make_unique<StreamPass>();
    preload_ = std::make_unique<RenderPreload>(world_, *surfaces_, *instances_, *stream_);
    ok_ = true;
}

// Defined here and not in the header, where RenderSettings is only declared and defaults_ could
// not delete it.
Renderer::~Renderer() = default;

void Renderer::Collect() {
    cameras_.clear();
    particles_.clear();
    shadows_.clear();
    for (Component* c : world_.Live<Camera>()) cameras_.push_back(static_cast<Camera*>(c));
    for (Component* c : world_.Live<ParticleSystem>()) particles_.push_back(static_cast<ParticleSystem*>(c));
    for (Component* c : world_.Live<BlobShadow>()) shadows_.push_back(static_cast<BlobShadow*>(c));
    // Cameras that draw into textures first, so a window camera could show what they drew.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) {
        // Lower depths are drawn first within each group, so higher ones land on top; the stable
        // sort leaves cameras of equal depth in the order the world lists them.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
        return a->depth < b->depth;
    });
}

void Renderer::Render() {
    if (!ok_) return;
    stats_ = {};
    // Read before the preload runs, so uploads the cache counts during it belong to this frame's
    // figure.
    const int uploadsBefore = cache_->Uploads();
    // SceneLoaded sets 2: the next Render counts down to 1 and draws the scene's first picture,
    // and the one after reaches 0 and preloads before it draws.
    if (framesToPreload_ > 0 && --framesToPreload_ == 0) preload_->SceneLoaded();
    width_ = world_.screen().width;
    height_ = world_.screen().height;
    const auto& settings = world_.Live<RenderSettings>();
    // Falls back to the renderer's own defaults and not to RenderSettings::Of, which would add an
    // object to the world from inside drawing.
    settings_ = settings.empty() ? defaults_.get() : static_cast<RenderSettings*>(settings.front());
    const auto& lights = world_.Live<Light>();
    light_ = lights.empty() ? nullptr : static_cast<Light*>(lights.front());
    cache_->Sweep();
    Collect();
    bool windowDrawn = false;
    for (Camera* camera : cameras_) {
        // Held back until the overlay is drawn. One with a target texture is not held back, as the
        // overlay never covers its picture.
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
            // glClear obeys the depth mask, so with writes left off the old depths would stay and
            // hide new surfaces.
            glDepthMask(GL_TRUE);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        }
        DrawCamera(*camera, width_, height_);
        windowDrawn = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // With no window camera the overlay still needs a cleared window beneath it.
    if (!windowDrawn) {
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    overlay_.Draw(world_, *cache_, width_, height_);
    // These draw over the finished overlay, so clearFlags decide what is left of it: skybox or
    // color wipes it inside the camera's clipRect, depth or nothing keeps it.
    for (Camera* camera : cameras_)
        if (camera->overInterface && !camera->targetTexture) DrawCamera(*camera, width_, height_);
    stats_.uploads = cache_->Uploads() - uploadsBefore;
}

void Renderer::DrawCamera(Camera& camera, int width, int height) {
    glViewport(0, 0, width, height);
    // A rectangle in fractions of the target, measured from the lower left: on a width of 800, x
    // 0.5 and z 0.5 give a scissor starting at 400 and 400 wide. The viewport stays whole, so the
    // picture is cropped and not shrunk, and the clear below is held to the rectangle too.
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
    // A window of no height would otherwise divide by zero.
    float aspect = height > 0 ? static_cast<float>(width) / height : 1;

    const Frustum frustum(camera.ProjectionMatrix(aspect) * camera.ViewMatrix());
    draws_.Build(world_.Live<MeshRenderer>(), camera, frustum, *settings_, *surfaces_, *instances_);

    SetFrameUniforms(camera, aspect);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The world is left-handed, so its front faces wind clockwise on screen.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    draws_.DrawOpaque(*surfaces_, *instances_, stats_);
    // After the opaque meshes, so only the pixels they left uncovered are shaded.
    if (camera.clearFlags == ClearFlags::skybox) {
        sky_.Draw(camera, aspect, *settings_, *surfaces_);
        ++stats_.drawCalls;
    }

    glEnable(GL_BLEND);
    // Alpha has factors of its own so that coverage adds up: alpha 0.5 drawn over an empty 0
    // leaves 0.5, where the colour's factors would leave 0.25. A target texture read back later
    // depends on it.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are still tested against the opaque depths but write none, so they do not
    // cut holes into blended ones drawn after them.
    glDepthMask(GL_FALSE);
    stream_->DrawShadows(shadows_, camera, *surfaces_, stats_);
    draws_.DrawTransparent(*surfaces_, *instances_, stats_);
    stream_->DrawParticles(particles_, camera, *surfaces_, stats_);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    // Left on, the scissor would also crop the next camera's clear and the overlay.
    if (clipped) glDisable(GL_SCISSOR_TEST);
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
    // Fog is switched on by the settings for all cameras, so one without street effects gets a
    // range it cannot reach: at any ordinary distance the shader's share of surface colour is
    // about (2e30 - d) / 1e30 = 2, clamped to 1, which is no fog.
    if (camera.streetEffects) {
        set(f.bend, settings_->xBend, settings_->yBend, settings_->xBias, settings_->yBias);
        set(f.fogRange, settings_->fogStart, settings_->fogEnd, 0);
    } else {
        set(f.bend, 0, 0, 0, 0);
        set(f.fogRange, kNoFog, 2 * kNoFog, 0);
    }
    set(f.nearFade, camera.nearFade.x, camera.nearFade.y, 0);
    set(f.fogColor, settings_->fogColor.r, settings_->fogColor.g, settings_->fogColor.b);
    if (light_ && light_->IsActiveAndEnabled()) {
        // The shader wants the direction towards the light, while Forward is the way it shines.
        Vec3 toLight = -light_->transform().Forward();
        Color lc = light_->color, a = light_->ambient;
        // Intensity scales the directional part only; the ambient colour is used as it is.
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
    // Near fading is asked for only when its range has some length; equal or reversed distances
    // turn it off.
    surfaces_->SetCamera(settings_->fog, camera.nearFade.y > camera.nearFade.x);
    // The sky and the overlay use programs of their own.
    surfaces_->Forget();
}

// Another scene loaded before the count runs out just starts it again.
void Renderer::SceneLoaded() { framesToPreload_ = 2; }

// Runs at once, without the wait SceneLoaded has. preload_ is null unless ok_ is set.
void Renderer::Preload(Object& root) {
    if (ok_) preload_->Preload(root);
}

Image Renderer::ReadScreen() const {
    Image image(width_, height_);
    // The size is 0 by 0 until the first Render, so there is nothing to read before it.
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
