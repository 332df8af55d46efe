#pragma once
// Makes ready, before they show, what objects may draw: uploads their meshes, the pictures their fields hold
// and the glyph pages of their texts, and draws each kind of surface among them once into a pixel the next
// frame clears, so the driver builds its code for it then and not the first time it shows in play.
#include <set>
#include <tuple>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

class InstanceBuffer;
class Object;
class StreamPass;
class SurfaceState;
class World;
struct GpuMesh;
struct Material;

class RenderPreload {
public:
    RenderPreload(World& world, SurfaceState& surfaces, InstanceBuffer& instances, StreamPass& stream)
        : world_(world), surfaces_(surfaces), instances_(instances), stream_(stream) {}

    // The scene's roots and templates not made ready before.
    void SceneLoaded();
    // Everything under root, shown or not.
    void Preload(Object& root);

private:
    void BeginWarm();
    // One triangle with this surface, in every variant the cameras may ask for.
    void Warm(const Material& material, unsigned texture, const GpuMesh* mesh);
    void EndWarm();

    World& world_;
    SurfaceState& surfaces_;
    InstanceBuffer& instances_;
    StreamPass& stream_;
    // Roots already made ready: surviving objects and templates are not done again at the next scene.
    std::vector<Ref<Object>> preloaded_;
    std::set<std::tuple<int, bool, bool, unsigned>> warmed_;  // features, transparent, streamed, texture
};

}  // namespace engine
