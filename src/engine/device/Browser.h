#pragma once

#include <functional>
#include <string>

#include "base/Event.h"

/// Shows web pages in the user's browser. Main thread only.
namespace grix::engine::Browser {

/// Addresses come from content and servers, so only http and https are opened. A refusal or a failure logs a warning
/// and gives false: a system without an opener, or an opener that finds no browser, is such a failure, and raises
/// `onNotOpened` unless the caller tells the player itself (`toldByCaller`), as a page shown before the menus does.
bool OpenUrl(const std::string& url, bool toldByCaller = false);

/// Raised with the address of a web page that no browser could open, so that the game can tell the player where the
/// page is, whoever asked for it. An address that is no web address is refused without it.
extern StaticEvent<const std::string&> onNotOpened;

/// Takes the place of the system's browser, for tests and bots. An empty function brings it back.
void SetOpener(std::function<bool(const std::string& url)> opener);

}  // namespace grix::engine::Browser
