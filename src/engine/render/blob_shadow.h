#pragma once
// A soft dark disc on the ground under its object: the cheap shadow of a runner or a coin.
#include <memory>

#include "engine/core/image.h"
#include "engine/core/reflect.h"

namespace engine {

class BlobShadow : public Component {
    ENGINE_COMPONENT(BlobShadow)
public:
    float size = 1;            // diameter in world units
    float groundHeight = 0;    // world y of the ground the disc lies on
    float opacity = 0.5f;
    bool followHeight = false; // lie 0.01 under the object instead of at groundHeight

    template <class V>
    void Fields(V& v) {
        v("size", size);
        v("groundHeight", groundHeight);
        v("opacity", opacity);
        v("followHeight", followHeight);
    }

    // Where the disc's centre lies.
    Vec3 Centre() const;
    // The shared soft disc picture: opaque black in the middle, fading to clear at the rim.
    static std::shared_ptr<const Image> Picture();
};

}  // namespace engine
