#include "game/pursuit/send_view_enemy.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/image/jpeg_codec.h"
#include "engine/net/picture_decoder.h"

namespace trombel {

ENGINE_REGISTER_COMPONENT(SendViewEnemy)

bool SendViewEnemy::SendImage(const std::vector<uint8_t>& bytes) {
    // The header is read before anything is decoded: a peer's bytes are not trusted to be what they say.
    auto size = engine::PictureHeaderSize(bytes);
    if (!size || size->first < 1 || size->second < 1 || size->first > widthImage || size->second > heighImage) {
        engine::log::Info("race: a view that is no picture of at most 60 x 80 was dropped");
        return false;
    }
    auto picture = engine::DecodeJpeg(bytes, static_cast<int64_t>(widthImage) * heighImage);
    if (!picture) return false;
    ++received;
    if (myImage) myImage->sprite = engine::Sprite::FromImage(std::make_shared<engine::Image>(std::move(*picture)));
    return true;
}

}  // namespace trombel
