// Every test starts without a session and without an install id of an earlier test.

#include "sdk/login/InstallIdManager.h"
#include "sdk/login/SessionHandler.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void Forget() {
    SessionHandler::ClearSessionId();
    InstallIdManager::ResetForTests();
}

const TestHook freshSdk({.before = Forget, .after = Forget});

}  // namespace
}  // namespace grix
