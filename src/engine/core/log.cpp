/*
 * Sends each message to the installed sink, or to standard error when there is none. Write reads
 * the one static sink that SetSink swaps.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine::log {
namespace {
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
const char* Prefix(Level level) {
    switch (level) {
        case Level::info: return "info";
        case Level::warning: return "warning";
        case Level::error: return "error";
    }
    return "";
}
}  // namespace

void Write(Level level, std::string_view text) {
    if (auto& sink = CurrentSink()) {
        sink(level, text);
        return;
    }
    WriteStandardError(level, text);
}

void WriteStandardError(Level level, std::string_view text) {
    // A string_view need not end in a zero byte, so its length bounds the print.
    std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
}

Sink SetSink(Sink sink) {
    Sink old = std::move(CurrentSink());
    CurrentSink() = std::move(sink);
    return old;
}

}  // namespace engine::log
