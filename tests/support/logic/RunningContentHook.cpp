/*
 * Unsets the running content after each test.
 */
#include "content/RunningContent.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook forgetRunningContent({.after = [] { RunningContent::Set(nullptr); }});

}  // namespace
}  // namespace grix
