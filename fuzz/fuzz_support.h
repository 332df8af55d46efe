#pragma once
// What every fuzz target shares: one set-up before the first input, and a log that stays quiet, since a
// malformed input is expected to be logged and millions of them would only slow the run.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace trombel::fuzz {

// Once per process: the log silenced, the content roots added, a scratch profile folder in place.
void SetUp();

inline std::string_view Text(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }
inline std::span<const uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, size}; }

}  // namespace trombel::fuzz
