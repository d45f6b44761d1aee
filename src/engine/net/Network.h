#pragma once

#include <optional>

#include "base/Enum.h"

namespace grix::engine {

/// How the device is connected. Whether a server answers is another matter.
GRIX_ENUM(NetworkReachability, NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork);

/// Main thread only.
namespace Network {

/// A cable counts as a local network, like Wi-Fi. Cheap enough for every frame: it looks at most once a second.
NetworkReachability Reachability();

/// Fixes the answer, or frees it again. For tests, and for a game whose back end runs on the same machine.
void OverrideReachability(std::optional<NetworkReachability> reachability);

}  // namespace Network
}  // namespace grix::engine
