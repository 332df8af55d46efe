#include "engine/app/application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/log.h"

extern char** environ;

namespace engine {
namespace {

bool gQuit = false;

// The address goes to xdg-open as one argument, never through a shell, so no character in it can run a command.
void OpenWithDesktop(const std::string& url) {
    if (!url.starts_with("http://") && !url.starts_with("https://")) {
        log::Warning(Cat("not opening \"", url, "\": only http and https addresses are opened"));
        return;
    }
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        log::Warning(Cat("could not start xdg-open for ", url));
        return;
    }
    // xdg-open may take seconds to hand the address over; the frame goes on and a thread collects it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
}

Application::UrlOpener& Opener() {
    static Application::UrlOpener opener = OpenWithDesktop;
    return opener;
}

}  // namespace

int Application::targetFrameRate = 60;

void Application::Quit() { gQuit = true; }
bool Application::QuitRequested() { return gQuit; }
void Application::ResetQuit() { gQuit = false; }

void Application::OpenUrl(const std::string& url) { Opener()(url); }
void Application::SetUrlOpener(UrlOpener opener) { Opener() = opener ? std::move(opener) : OpenWithDesktop; }

}  // namespace engine
