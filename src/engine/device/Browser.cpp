#include "engine/device/Browser.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#if defined(__linux__)
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#else
#include <SDL.h>
#endif

#include "base/Strings.h"
#include "engine/scene/EngineLog.h"

#if defined(__linux__)
extern char** environ;
#endif

namespace grix::engine::Browser {
namespace {

std::function<bool(const std::string&)> customOpener;

#if defined(__linux__)
/// The desktop's opener on the search path, or nothing where the system has none.
std::string FindDesktopOpener() {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        if (folder.empty()) {
            continue;
        }
        const std::filesystem::path candidate = std::filesystem::path(folder) / "xdg-open";
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate.string();
        }
    }
    return {};
}

/// SDL's opener starts the desktop's in the background and reports success whether or not anything opened, so the
/// game starts it itself: without a shell, the address as one argument. An opener that finds no browser gives up at
/// once, which the short wait sees; one still busy after it is taken to be showing the page, and is reaped later.
bool OpenWithDesktop(const std::string& url) {
    const std::string opener = FindDesktopOpener();
    if (opener.empty()) {
        EngineLog::Warning("This system has no opener for web addresses (xdg-open)");
        return false;
    }
    std::string program = opener;
    std::string address = url;
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        return false;
    }
    constexpr auto kGiveUpWait = std::chrono::milliseconds(500);
    const auto deadline = std::chrono::steady_clock::now() + kGiveUpWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) {
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        if (done < 0) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}
#endif

bool OpenWithSystem(const std::string& url) {
#if defined(__linux__)
    return OpenWithDesktop(url);
#else
    return SDL_OpenURL(url.c_str()) == 0;
#endif
}

bool IsWebAddress(const std::string& url) {
    const std::string scheme = url.substr(0, url.find("://"));
    const auto isControl = [](unsigned char character) { return character < ' ' || character == 0x7F; };
    return scheme != url && (EqualsIgnoreCase(scheme, "http") || EqualsIgnoreCase(scheme, "https")) &&
           std::ranges::none_of(url, isControl);
}

}  // namespace

StaticEvent<const std::string&> onNotOpened;

bool OpenUrl(const std::string& url, bool toldByCaller) {
    if (!IsWebAddress(url)) {
        EngineLog::Warning("Not a web address: " + url);
        return false;
    }

    // The address reaches the desktop's opener as one argument, without a shell. That opener is a script, though,
    // and some versions of it split at blanks.
    const std::string escaped = Replace(url, " ", "%20");
    const bool opened = customOpener ? customOpener(escaped) : OpenWithSystem(escaped);
    if (!opened) {
        EngineLog::Warning("No browser could open " + url);
        if (!toldByCaller) {
            onNotOpened(url);
        }
    }
    return opened;
}

void SetOpener(std::function<bool(const std::string&)> opener) {
    customOpener = std::move(opener);
}

}  // namespace grix::engine::Browser
