#pragma once
// What a transfer may cost before it is ended as a transport error. The addresses the game fetches are
// partly chosen by other players (their avatar links), so every limit holds after redirects too.
#include <chrono>
#include <cstddef>

namespace engine {

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{5000};
    // Once the reply has begun, slower than lowSpeedBytes per second for lowSpeedTime ends the transfer
    // (a drip never finishes). A server may think as long as it likes before its first byte.
    long lowSpeedBytes = 16;
    std::chrono::milliseconds lowSpeedTime{15000};
    // The whole transfer, redirects included; well above the slowest reply the score service may send.
    std::chrono::milliseconds totalTimeout{60000};
    long maxRedirects = 3;
    size_t maxTextBytes = 64 * 1024;
    size_t maxPictureBytes = 2 * 1024 * 1024;
    // A picture whose header declares a larger side is not decoded.
    int maxPictureSide = 4096;
};

}  // namespace engine
