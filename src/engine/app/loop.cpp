#include "engine/app/loop.h"

#include "engine/core/world.h"

namespace engine {

int RunLoop(World& world, Backend& backend, int maxFrames) {
    int frames = 0;
    while ((maxFrames < 0 || frames < maxFrames) && backend.BeginFrame()) {
        world.Frame(backend.FrameTime());
        backend.EndFrame();
        ++frames;
    }
    return frames;
}

}  // namespace engine
