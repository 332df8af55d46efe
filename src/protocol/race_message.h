#pragma once
// The race connection, a WebSocket on the score service's port at kRacePath. Text messages are form
// bodies whose "op" says what they are; binary messages are the sender's view, a small JPEG.
//   game -> service: op=rooms | op=create&name=&room= | op=join&name=&room= | op=random&name=
//                    op=state&score=&ended=0|1 | op=leave | a view picture
//   service -> game: op=rooms&room=...(one per waiting room) | op=waiting&room= | op=refused&why=
//                    op=start&seed=&enemy=&count= | op=enemy&score=&ended= | a view picture
//                    op=result&win=1|0&why=score|left|silent
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "protocol/form_codec.h"

namespace protocol {

inline constexpr const char* kRacePath = "/race";
inline constexpr size_t kRaceMessageMax = 16 * 1024;
inline constexpr int kRaceMessagesPerSecond = 30;
// How long a racing player may stay silent before the race counts them gone.
inline constexpr std::chrono::seconds kRaceSilence{10};
// The view picture: this size exactly, as a JPEG.
inline constexpr int kViewWidth = 60, kViewHeight = 80;
// Seconds counted down before both start running.
inline constexpr int kRaceCount = 3;

// A text message: the op first, then the fields.
std::string RaceMessage(std::string_view op, FormFields fields = {});
// The op and fields of a text message; nullopt when it is no form body or has no op.
std::optional<std::pair<std::string, FormFields>> ReadRaceMessage(std::string_view text);
// Width and height from a JPEG's frame header; nullopt for bytes that are no JPEG.
std::optional<std::pair<int, int>> JpegFrameSize(std::string_view bytes);

}  // namespace protocol
