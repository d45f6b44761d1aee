#include "core/assets/GrixAssets.h"
#include "support/TestHook.h"

namespace grix {
namespace {

// A test that loads by bundle reference begins with GrixAssets::InitHeadless(). This ends after the scene is gone,
// since components release their groups when they are destroyed.
const TestHook closeBundles({.after = GrixAssets::Shutdown, .order = 5});

}  // namespace
}  // namespace grix
