/*
 * Resets the static events before each test through a hook.
 */
#include "base/Event.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook resetStaticEvents({.before = StaticEvents::Reset});

}  // namespace
}  // namespace grix
