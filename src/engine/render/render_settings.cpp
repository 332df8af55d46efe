/*
 * Finds the world's live settings component or makes one, and repeats on the CPU the bend that the
 * scene's vertex shader applies.
 */
#include "engine/render/render_settings.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(RenderSettings)

RenderSettings& RenderSettings::Of(World& world) {
    if (const auto& live = world.Live<RenderSettings>(); !live.empty())
        return *static_cast<RenderSettings*>(live.front());
    return *world.CreateObject("RenderSettings")->AddComponent<RenderSettings>();
}

Vec3 RenderSettings::Bend(Vec3 p, Vec3 cameraPosition) const {
    float d = p.z - cameraPosition.z;
    // With xBend 2, xBias 10 and d 30, dx is 20 and x moves by 2 * 400 * 0.001 = 0.8.
    float dx = std::max(0.0f, d - xBias), dy = std::max(0.0f, d - yBias);
    return {p.x + xBend * dx * dx * 0.001f, p.y + yBend * dy * dy * 0.001f, p.z};
}

}  // namespace engine
