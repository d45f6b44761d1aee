// Every test starts without the encounter context of an earlier one.

#include "services/events/EncounterCrashContext.h"
#include "support/TestHook.h"

namespace grix {
namespace {

void Forget() {
    CrashContext::EncounterContext().reset();
}

const TestHook freshCrashContext({.before = Forget, .after = Forget});

}  // namespace
}  // namespace grix
