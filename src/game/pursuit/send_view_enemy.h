#pragma once
// The opponent's view in a race: received pictures are decoded into the receive picture and shown on
// myImage. Only a JPEG that fits widthImage x heighImage is decoded; anything else is dropped.
#include <cstdint>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/ui/ui_image.h"

namespace trombel {

class SendViewEnemy : public engine::Component {
    ENGINE_COMPONENT(SendViewEnemy)
public:
    engine::Ref<engine::UiImage> myImage;
    int widthImage = 60, heighImage = 80;
    float maxPing = 500;

    template <class V>
    void Fields(V& v) {
        v("myImage", myImage);
        v("widthImage", widthImage);
        v("heighImage", heighImage);
        v("maxPing", maxPing);
    }

    // True when the bytes were a picture that fits and is now shown.
    bool SendImage(const std::vector<uint8_t>& bytes);
    int Received() const { return received; }

private:
    int received = 0;
};

}  // namespace trombel
