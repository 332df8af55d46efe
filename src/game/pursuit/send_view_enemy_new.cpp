/*
 * Captures the player's view at a real-time interval into a small texture, encodes it as a JPEG
 * and keeps the newest one until RaceMatch takes it.
 */
#include "game/pursuit/send_view_enemy_new.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/image/jpeg_codec.h"
#include "game/core/modules.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(SendViewEnemyNew)

void SendViewEnemyNew::Methods(engine::MethodTable<SendViewEnemyNew>& m) {
    m("CallStart", &SendViewEnemyNew::CallStart);
}

void SendViewEnemyNew::CallStart() {
    // Each start gets a new texture, and an untaken picture is dropped so that a new race does not
    // send the last one's view.
    picture = std::make_shared<engine::RenderTexture>(widthImage, heighImage);
    statusSend = false;
    encoded.clear();
    sinceCapture = 0;
    if (!cameraView || !isWriting) return;
    cameraView->targetTexture = picture;
    cameraView->SetEnabled(true);
}

void SendViewEnemyNew::Update() {
    // Real time: the capture keeps its pace while a revive offer holds the game.
    sinceCapture += world().time().unscaledDeltaTime;
    if (sinceCapture < kCaptureEvery) return;
    // The surplus time is discarded, so a long frame gives one capture and no catching up.
    sinceCapture = 0;
    if (Modules::startViewOnline && isWriting) Capture();
}

void SendViewEnemyNew::OnDisable() {
    if (cameraView) cameraView->SetEnabled(false);
}

void SendViewEnemyNew::Capture() {
    if (!picture) CallStart();
    encoded = engine::EncodeJpeg(picture->ReadPixels(), qualityJpeg);
    statusSend = !encoded.empty();
}

// Hands out each picture once. An untaken picture is replaced by the next capture, so the taker
// gets the latest view and no backlog.
std::vector<uint8_t> SendViewEnemyNew::TakePicture() {
    if (!statusSend) return {};
    statusSend = false;
    return std::move(encoded);
}

}  // namespace trombel
