/*
 * Casts a ray down every frame while a page container shows, and lays a copy of fakeShadow at the
 * point it hits. The copy is made at the first hit and then reused: Hide only deactivates it,
 * while RemoveShadow destroys it and lets a later hit make a new one.
 */
#include "game/scenery/shadow_fixed.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "game/core/modules.h"

namespace trombel {
namespace {
constexpr float kRayLength = 50;
constexpr float kAboveGround = 0.1f;

bool Shown(const engine::Ref<engine::Object>& o) { return o && o->ActiveInHierarchy(); }
}  // namespace

ENGINE_REGISTER_COMPONENT(ShadowFixed)

void ShadowFixed::Methods(engine::MethodTable<ShadowFixed>& m) {
    m("RemoveShadow", &ShadowFixed::RemoveShadow);
    m("SetActiveShadow", &ShadowFixed::SetActiveShadow);
}

void ShadowFixed::Update() {
    const bool highScore = Shown(Modules::containHighScore);
    // No Hide is needed here: the copy sits under one of these containers and disappears with it.
    if (!highScore && !Shown(Modules::containMainGame)) return;
    if (Modules::statusGame == StatusGame::bonusEffect) return Hide();
    const engine::Vec3 from = pointRaycast ? pointRaycast->transform().Position() : transform().Position();
    auto hit = engine::Physics::Raycast(world(), from, {0, -1, 0}, kRayLength, colliderAllow.bits);
    if (!hit) return Hide();
    if (!shadow) {
        if (!fakeShadow) return;
        // The high-score container wins when both are showing.
        engine::Object* parent = highScore ? Modules::containHighScore.get() : Modules::containMainGame.get();
        shadow = world().Instantiate(*fakeShadow, parent);
        shadow->transform().SetRotation({});
    }
    if (!shadow->ActiveSelf()) shadow->SetActive(true);
    // Raised a little so that the shadow does not lie in the same plane as the surface.
    shadow->transform().SetPosition(hit->point + engine::Vec3{0, kAboveGround, 0});
}

void ShadowFixed::Hide() {
    if (shadow) shadow->SetActive(false);
}

void ShadowFixed::RemoveShadow() {
    if (shadow) world().Destroy(shadow.get());
    shadow = nullptr;
}

// Update activates the copy again at its next hit, so false does not last while the ray finds
// ground.
void ShadowFixed::SetActiveShadow(bool value) {
    if (shadow) shadow->SetActive(value);
}

void ShadowFixed::OnDisable() { Hide(); }

// The copy lives under a page container, not under its owner.
void ShadowFixed::OnDestroy() { RemoveShadow(); }

}  // namespace trombel
