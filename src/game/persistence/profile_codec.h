#pragma once
// How profile values are written as text: whole numbers, thousandths, lists, dates and triples.
#include <string>
#include <vector>

#include "engine/device/device.h"

namespace trombel::profile {

// Counts and the best score go through a 32-bit float and are rounded (exact up to 16,777,216).
std::string EncodeCount(float value);
// v x 1000 rounded half to even, with a leading "-" when negative: -12.3456 is "-12346".
std::string EncodeThousandths(float value);
// Every "-" is dropped and the result negated when the text starts with one.
float DecodeThousandths(const std::string& text);
// Items joined by ";" with none at the end; the empty list is the empty text.
std::string EncodeList(const std::vector<std::string>& items);
std::vector<std::string> DecodeList(const std::string& text);
// "day;month;year" without leading zeros.
std::string EncodeDate(const engine::LocalDateTime& date);
// Whole numbers of a ";"-joined text, or fallback when it has fewer than count parts.
std::vector<int> DecodeInts(const std::string& text, size_t count, const std::vector<int>& fallback);

}  // namespace trombel::profile
