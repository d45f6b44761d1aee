/*
 * Tells how the device is connected by looking through the system's network interfaces and keeping
 * the best kind found. Reachability returns the fixed answer if there is one, and otherwise a
 * cached one that it renews through LookAtInterfaces. The cache and the fixed answer are plain
 * variables without a lock.
 */
#include "engine/net/Network.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include <ifaddrs.h>
#include <net/if.h>

#include "engine/device/DeviceClock.h"

namespace grix::engine::Network {
namespace {

constexpr TimeSpan kLookInterval = TimeSpan::FromSeconds(1);

std::optional<NetworkReachability> fixedAnswer;

NetworkReachability ReachabilityThrough(const ifaddrs& interface) {
    const bool hasAddress = interface.ifa_addr != nullptr &&
                            (interface.ifa_addr->sa_family == AF_INET || interface.ifa_addr->sa_family == AF_INET6);
    // Running means the link is up, not merely configured. Loopback is always there and would make
    // every device look connected.
    if (!hasAddress || (interface.ifa_flags & IFF_RUNNING) == 0 || (interface.ifa_flags & IFF_LOOPBACK) != 0) {
        return NetworkReachability::NotReachable;
    }

    const std::string_view name = interface.ifa_name;
    // "wwan0" and "rmnet0" are modems by name; "wlan0" and "eth0" fall to the local network.
    const bool isModem = name.starts_with("ww") || name.starts_with("rmnet");
    return isModem ? NetworkReachability::ReachableViaCarrierDataNetwork
                   : NetworkReachability::ReachableViaLocalAreaNetwork;
}

NetworkReachability LookAtInterfaces() {
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        // Better to try a request than to refuse it on a guess.
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }

    const std::unique_ptr<ifaddrs, void (*)(ifaddrs*)> owner(first, freeifaddrs);
    NetworkReachability best = NetworkReachability::NotReachable;
    for (const ifaddrs* interface = first; interface != nullptr; interface = interface->ifa_next) {
        // Relies on the enum's order, from no connection to the best: reordering its values would
        // change the answer.
        best = std::max(best, ReachabilityThrough(*interface));
    }
    return best;
}

}  // namespace

NetworkReachability Reachability() {
    if (fixedAnswer) {
        return *fixedAnswer;
    }

    static NetworkReachability lastAnswer;
    static std::optional<TimeSpan> lastLook;
    const TimeSpan now = DeviceClock::Monotonic();
    // The first call has no earlier look and always makes one.
    if (!lastLook || now - *lastLook >= kLookInterval) {
        lastLook = now;
        lastAnswer = LookAtInterfaces();
    }
    return lastAnswer;
}

void OverrideReachability(std::optional<NetworkReachability> reachability) {
    // While fixed, the cache is not renewed; once freed, an answer less than a second old may
    // still be returned.
    fixedAnswer = reachability;
}

}  // namespace grix::engine::Network
