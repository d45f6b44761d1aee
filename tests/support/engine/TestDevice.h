#pragma once

#include <string>
#include <vector>

/// Every test runs on a fresh device: empty AppFolders of its own, an empty clipboard, Wi-Fi, and the system's clock
/// until it calls engine::DeviceClock::Set. No browser ever opens.
namespace grix::TestDevice {

/// The addresses that this test asked the browser for.
const std::vector<std::string>& OpenedUrls();

}  // namespace grix::TestDevice
