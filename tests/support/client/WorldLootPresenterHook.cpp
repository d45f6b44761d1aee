/*
 * Resets the world loot presenter's static state after a test.
 */
#include "features/worldmap/screens/WorldLootPresenter.h"
#include "support/TestHook.h"

namespace grix {
namespace {

const TestHook worldLootPresenter({.after = [] { WorldLootPresenter::Reset(); }});

}  // namespace
}  // namespace grix
