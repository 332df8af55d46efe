#pragma once
#include <string>

namespace trombel {

// The run's score as the HUD shows it: rounded (halves to even), at least 7 digits, zero-padded.
std::string ScoreText(float score);

}  // namespace trombel
