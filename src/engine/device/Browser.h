#pragma once

#include <functional>
#include <string>

/// Shows web pages in the user's browser. Main thread only.
namespace grix::engine::Browser {

/// Addresses come from content and servers, so only http and https are opened. A refusal or a failure logs a warning
/// and gives false: a system without an opener, or an opener that finds no browser, is such a failure, which the
/// caller tells the player.
bool OpenUrl(const std::string& url);

/// Takes the place of the system's browser, for tests and bots. An empty function brings it back.
void SetOpener(std::function<bool(const std::string& url)> opener);

}  // namespace grix::engine::Browser
