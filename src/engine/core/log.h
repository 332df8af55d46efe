#pragma once
// The engine's log: one line per message on standard error, or to a sink that tests install.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine::log {

enum class Level { info, warning, error };

using Sink = std::function<void(Level, std::string_view)>;

void Write(Level level, std::string_view text);
inline void Info(std::string_view text) { Write(Level::info, text); }
inline void Warning(std::string_view text) { Write(Level::warning, text); }
inline void Error(std::string_view text) { Write(Level::error, text); }

// Replaces the output (an empty sink restores standard error); returns the previous sink.
Sink SetSink(Sink sink);
// The line as the log writes it when no sink is set, for sinks that keep standard error too.
void WriteStandardError(Level level, std::string_view text);

}  // namespace engine::log

namespace engine {

// Joins values into one string: Cat("piece ", code, " at ", z).
template <class... A>
std::string Cat(const A&... parts) {
    std::ostringstream out;
    (out << ... << parts);
    return out.str();
}

}  // namespace engine
