#pragma once
// Turns downloaded bytes into pictures on one worker thread of its own, so a large picture never holds up
// a frame. Jobs are finished in order; the main thread collects the results when it polls.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/image.h"

namespace engine {

// Width and height as a PNG or JPEG header declares them; none for bytes that are neither.
std::optional<std::pair<int, int>> PictureHeaderSize(const std::vector<uint8_t>& bytes);

class PictureDecoder {
public:
    struct Result {
        uint64_t job = 0;
        std::shared_ptr<const Image> picture;  // null: not a readable picture
    };

    PictureDecoder() = default;
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // A job number for TakeFinished.
    uint64_t Start(std::vector<uint8_t> bytes);
    std::vector<Result> TakeFinished();

private:
    struct Job {
        uint64_t id;
        std::vector<uint8_t> bytes;
    };
    void Work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> queue_;
    std::vector<Result> finished_;
    uint64_t nextJob_ = 1;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace engine
