#pragma once
// One line per event on standard error: a UTC time stamp and the text. Safe from any thread.
#include <string_view>

namespace scored {

void Log(std::string_view text);

}  // namespace scored
