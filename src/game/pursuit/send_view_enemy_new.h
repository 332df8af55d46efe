#pragma once
// The race view sent to the opponent: every 0.1 s while a race runs, the view camera's picture of
// widthImage x heighImage pixels, read back and encoded as JPEG, waits to be sent (statusSend).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/reflect.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"

namespace trombel {

class SendViewEnemyNew : public engine::Component {
    ENGINE_COMPONENT(SendViewEnemyNew)
public:
    engine::Ref<engine::Camera> cameraView;
    int widthImage = 60, heighImage = 80;
    bool isWriting = true;
    float maxPing = 500;
    int qualityJpeg = 60;

    template <class V>
    void Fields(V& v) {
        v("cameraView", cameraView);
        v("widthImage", widthImage);
        v("heighImage", heighImage);
        v("isWriting", isWriting);
        v("maxPing", maxPing);
        v("qualityJpeg", qualityJpeg);
    }
    static void Methods(engine::MethodTable<SendViewEnemyNew>& m);

    // Makes the picture and points the view camera at it.
    void CallStart();
    // The latest encoded view, once: empty when none is ready.
    std::vector<uint8_t> TakePicture();
    bool StatusSend() const { return statusSend; }

    static constexpr float kCaptureEvery = 0.1f;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Capture();

    std::shared_ptr<engine::RenderTexture> picture;
    std::vector<uint8_t> encoded;
    bool statusSend = false;
    float sinceCapture = 0;
};

}  // namespace trombel
