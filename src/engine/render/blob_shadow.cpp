/*
 * Places an object's shadow disc and paints its shared picture, which is made on the first call
 * and reused by all later ones.
 */
#include "engine/render/blob_shadow.h"

#include "engine/core/object.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(BlobShadow)

Vec3 BlobShadow::Centre() const {
    Vec3 p = transform().Position();
    // Just above the ground, so the disc never fights the road's depth.
    return {p.x, followHeight ? p.y - 0.01f : groundHeight + 0.02f, p.z};
}

std::shared_ptr<const Image> BlobShadow::Picture() {
    static std::shared_ptr<const Image> picture = [] {
        constexpr int kSide = 64;
        auto image = std::make_shared<Image>(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                float dx = (x + 0.5f) / kSide * 2 - 1, dy = (y + 0.5f) / kSide * 2 - 1;
                float r = std::sqrt(dx * dx + dy * dy);
                // The corners lie further than 1 from the middle, so the clamp keeps them clear.
                float a = Clamp01(1 - r);
                // Smoothstep flattens the fade at both ends: a = 0.25 gives 0.156.
                image->Set(x, y, {0, 0, 0, a * a * (3 - 2 * a)});
            }
        return image;
    }();
    return picture;
}

}  // namespace engine
