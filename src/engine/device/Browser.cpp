#include "engine/device/Browser.h"

#include <algorithm>
#include <utility>

#include <SDL.h>

#include "base/Strings.h"
#include "engine/scene/EngineLog.h"

namespace grix::engine::Browser {
namespace {

std::function<bool(const std::string&)> customOpener;

bool IsWebAddress(const std::string& url) {
    const std::string scheme = url.substr(0, url.find("://"));
    const auto isControl = [](unsigned char character) { return character < ' ' || character == 0x7F; };
    return scheme != url && (EqualsIgnoreCase(scheme, "http") || EqualsIgnoreCase(scheme, "https")) &&
           std::ranges::none_of(url, isControl);
}

}  // namespace

bool OpenUrl(const std::string& url) {
    if (!IsWebAddress(url)) {
        EngineLog::Warning("Not a web address: " + url);
        return false;
    }

    // SDL passes the address to the desktop's opener as one argument, without a shell. That opener is a script,
    // though, and some versions of it split at blanks.
    const std::string escaped = Replace(url, " ", "%20");
    const bool opened = customOpener ? customOpener(escaped) : SDL_OpenURL(escaped.c_str()) == 0;
    if (!opened) {
        EngineLog::Warning("No browser could open " + url);
    }
    return opened;
}

void SetOpener(std::function<bool(const std::string&)> opener) {
    customOpener = std::move(opener);
}

}  // namespace grix::engine::Browser
