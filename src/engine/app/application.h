#pragma once
// Program-wide requests the game makes of its platform: quitting, opening a web page, the frame rate.
#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The loop ends after the current frame.
    static void Quit();
    static bool QuitRequested();
    static void ResetQuit();

    // Opens the address in the desktop's browser; headless runs and tests replace the opener.
    static void OpenUrl(const std::string& url);
    using UrlOpener = std::function<void(const std::string&)>;
    static void SetUrlOpener(UrlOpener opener);

    // Frames per second the window backend aims for; never above 60, and <= 0 means 60.
    static int targetFrameRate;
};

}  // namespace engine
