/*
 * Replaces the device's services around each test: SetUp lends a temporary data folder, fixed
 * settings and a browser that only notes addresses, and TearDown gives back the clock and the
 * folders. The hook's order places this among the surroundings of a test.
 */
#include "support/engine/TestDevice.h"

#include <optional>

#include "engine/device/AppFolders.h"
#include "engine/device/Browser.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/SafeArea.h"
#include "engine/device/StatusBar.h"
#include "engine/device/TouchScreenKeyboard.h"
#include "engine/net/Network.h"
#include "support/TempFolder.h"
#include "support/TestHook.h"

namespace grix::TestDevice {
namespace {

std::optional<TempFolder> dataFolder;
std::vector<std::string> openedUrls;

void SetUp() {
    // Emplacing makes a new folder for each test; the optional owns it until TearDown.
    engine::AppFolders::SetDataFolder(dataFolder.emplace().Path());
    engine::Clipboard::SetText("");
    engine::SafeArea::SetInsets({});
    engine::StatusBar::Reset();
    engine::TouchScreenKeyboard::LendKeyboard(false);
    engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Browser::SetOpener([](const std::string& url) {
        openedUrls.push_back(url);
        // The caller is told that the page opened.
        return true;
    });
}

void TearDown() {
    engine::DeviceClock::UseSystemClock();
    engine::AppFolders::SetDataFolder({});
    engine::AppFolders::SetPackageFolder({});
    // The folder goes only after AppFolders has stopped pointing to it.
    dataFolder.reset();
    openedUrls.clear();
}

const TestHook freshDevice({.before = SetUp, .after = TearDown, .order = TestHook::kSurroundings});

}  // namespace

// This is the live list: it grows with each request and is emptied after the test.
const std::vector<std::string>& OpenedUrls() {
    return openedUrls;
}

}  // namespace grix::TestDevice
