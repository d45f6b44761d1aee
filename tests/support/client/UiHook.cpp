/*
 * Registers the client's screens before a test and resets the static input, navigation and world
 * map state after it.
 */
#include "app/ClientScreens.h"
#include "engine/scene/ComponentTypes.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "support/TestHook.h"
#include "support/client/MenuStack.h"
#include "ui/input/ForceNavigation.h"
#include "ui/input/ZTInput.h"

namespace grix {
namespace {

void RegisterTestUiTypes() {
    RegisterClientScreens();
    // TestScreen belongs to the test support, so it is registered here beside the client's own
    // screens.
    engine::RegisterComponents<TestScreen>();
}

void ResetUiState() {
    ZTInput::Reset();
    ForceNavigation::Clear();
    WorldMap::lockScroll = true;
    WorldMap::isOnEliteMap = false;
    // The next test's world menu then behaves as on a fresh start.
    WorldMenu::appStartState = WorldMenu::AppStartState::BeforeFirstShow;
}

const TestHook uiTypes({.before = RegisterTestUiTypes, .after = ResetUiState});

}  // namespace
}  // namespace grix
