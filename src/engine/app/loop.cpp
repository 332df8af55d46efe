/*
 * Drives the world frame by frame until a limit, a quit request or the backend stops it. Both
 * tests come before the frame, so maxFrames of 0 runs none.
 */
#include "engine/app/loop.h"

#include "engine/app/application.h"
#include "engine/core/world.h"
#include "engine/store/key_value_store.h"

namespace engine {

int RunLoop(World& world, Backend& backend, int maxFrames) {
    int frames = 0;
    for (;;) {
        if (maxFrames >= 0 && frames >= maxFrames) break;
        if (Application::QuitRequested()) break;
        // Clears the old input edges before the backend writes new ones.
        world.input().BeginFrame();
        if (!backend.BeginFrame(world)) break;
        world.Frame(backend.FrameTime());
        backend.EndFrame();
        if (KeyValueStore* store = KeyValueStore::DefaultIfOpen()) store->RetryPending();
        ++frames;
    }
    return frames;
}

}  // namespace engine
