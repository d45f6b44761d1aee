#include "support/engine/TestDevice.h"

#include <optional>

#include "engine/device/AppFolders.h"
#include "engine/device/Browser.h"
#include "engine/device/Clipboard.h"
#include "engine/device/DeviceClock.h"
#include "engine/device/SafeArea.h"
#include "engine/net/Network.h"
#include "support/TempFolder.h"
#include "support/TestHook.h"

namespace grix::TestDevice {
namespace {

std::optional<TempFolder> dataFolder;
std::vector<std::string> openedUrls;

void SetUp() {
    engine::AppFolders::SetDataDir(dataFolder.emplace().Path());
    engine::Clipboard::SetText("");
    engine::SafeArea::SetInsets({});
    engine::Network::OverrideReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Browser::SetOpener([](const std::string& url) {
        openedUrls.push_back(url);
        return true;
    });
}

void TearDown() {
    engine::DeviceClock::FollowSystem();
    engine::AppFolders::SetDataDir({});
    engine::AppFolders::SetPackageDir({});
    dataFolder.reset();
    openedUrls.clear();
}

const TestHook freshDevice({.before = SetUp, .after = TearDown, .order = TestHook::kSurroundings});

}  // namespace

const std::vector<std::string>& OpenedUrls() {
    return openedUrls;
}

}  // namespace grix::TestDevice
