/*
 * Keeps the session id of the whole process in one file-local string, empty while there is no
 * session.
 */
#include "sdk/login/SessionHandler.h"

#include "core/engine/Util.h"

namespace grix::SessionHandler {
namespace {
std::string sessionId;
}

const std::string& SessionId() {
    return sessionId;
}

void SetSessionId(std::string id) {
    sessionId = std::move(id);
}

void ClearSessionId() {
    sessionId.clear();
}

}  // namespace grix::SessionHandler
