#pragma once
// A screen for rendering tests. When DISPLAY is unset (CI, a terminal without X) it starts its own Xvfb,
// which picks a free display number itself, and stops it when the process ends.
#include <string>

namespace trombel::test {

class VirtualScreen {
public:
    // Makes sure a screen is there, once per process; false (with the reason) when none could be had.
    static bool Ensure(std::string& error);

    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;
    ~VirtualScreen();

private:
    VirtualScreen() = default;
    bool Start(std::string& error);
    int pid_ = 0;
};

}  // namespace trombel::test
