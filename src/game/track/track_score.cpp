/*
 * Turns a score into text of steady width for the display: 42.5 gives "0000042", while 12345678
 * keeps its eight digits.
 */
#include "game/track/track_score.h"

#include <cmath>

namespace trombel {
namespace {
constexpr size_t kScoreDigits = 7;
}

std::string ScoreText(float score) {
    auto rounded = static_cast<long long>(std::nearbyint(static_cast<double>(score)));
    std::string digits = std::to_string(rounded);
    if (digits.size() < kScoreDigits) digits.insert(0, kScoreDigits - digits.size(), '0');
    return digits;
}

}  // namespace trombel
