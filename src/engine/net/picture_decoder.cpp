/*
 * Recognizes PNG and JPEG data, reads the declared size without decoding, and decodes on a worker
 * thread. Start queues a job and wakes the worker, Work decodes it with the mutex released, and
 * TakeFinished hands over what has gathered. The mutex guards the queue, the results and the stop
 * flag.
 */
#include "engine/net/picture_decoder.h"

#include <algorithm>
#include <cstdint>

#include "engine/image/jpeg_codec.h"
#include "engine/image/png_codec.h"

namespace engine {
namespace {

bool IsPng(const std::vector<uint8_t>& b) {
    static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return b.size() >= 8 && std::equal(kSignature, kSignature + 8, b.begin());
}

bool IsJpeg(const std::vector<uint8_t>& b) { return b.size() >= 3 && b[0] == 0xff && b[1] == 0xd8 && b[2] == 0xff; }

// Reads a big-endian number; the caller must have checked that the bytes are there.
uint32_t Be(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = v << 8 | b[at + i];
    return v;
}

// The frame header (SOF0..SOF15 but DHT, JPG and DAC) carries the size; markers before it are skipped.
std::optional<std::pair<int, int>> JpegSize(const std::vector<uint8_t>& b) {
    size_t at = 2;
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        const uint8_t marker = b[at + 1];
        // Extra 0xff bytes may pad the space before a marker, so step over one and look again.
        if (marker == 0xff) {
            ++at;
            continue;
        }
        const size_t length = Be(b, at + 2, 2);
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // The height comes before the width in a frame header, hence the swapped offsets.
            return std::pair<int, int>(static_cast<int>(Be(b, at + 7, 2)), static_cast<int>(Be(b, at + 5, 2)));
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::pair<int, int>> PictureHeaderSize(const std::vector<uint8_t>& bytes) {
    if (IsPng(bytes)) {
        if (bytes.size() < 24) return std::nullopt;
        // A PNG side has four bytes and might not fit an int, so it is capped rather than turning
        // negative.
        return std::pair<int, int>(static_cast<int>(std::min<uint32_t>(Be(bytes, 16, 4), INT32_MAX)),
                                   static_cast<int>(std::min<uint32_t>(Be(bytes, 20, 4), INT32_MAX)));
    }
    if (IsJpeg(bytes)) return JpegSize(bytes);
    return std::nullopt;
}

// Jobs still queued are dropped, but one being decoded is waited for.
PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

uint64_t PictureDecoder::Start(std::vector<uint8_t> bytes) {
    std::lock_guard lock(mutex_);
    // The thread is created with the first job, so a decoder that gets none costs no thread.
    if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    const uint64_t id = nextJob_++;
    queue_.push_back({id, std::move(bytes)});
    wake_.notify_one();
    return id;
}

std::vector<PictureDecoder::Result> PictureDecoder::TakeFinished() {
    std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void PictureDecoder::Work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        Job job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        // Anything not PNG is taken for JPEG, so callers should check the bytes with
        // PictureHeaderSize first.
        std::optional<Image> image = IsPng(job.bytes) ? DecodePng(job.bytes) : DecodeJpeg(job.bytes);
        std::shared_ptr<const Image> picture;
        if (image && !image->Empty()) picture = std::make_shared<const Image>(std::move(*image));
        lock.lock();
        finished_.push_back({job.id, std::move(picture)});
    }
}

}  // namespace engine
