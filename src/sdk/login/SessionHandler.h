#pragma once

#include <string>

/// The server session of this run: set by every successful connect or registration, cleared by logout, reconnect and
/// a new gaming session. Never saved, and never logged. Main thread only.
namespace grix::SessionHandler {

const std::string& SessionId();
void SetSessionId(std::string sessionId);
void ClearSessionId();

}  // namespace grix::SessionHandler
