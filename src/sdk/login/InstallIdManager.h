#pragma once

#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace grix {

/// Names this installation, for the life of the installation: the file "installid" in the persistent folder.
class InstallIdManager {
public:
    /// With it, the device id serves as the install id when there is one.
    static inline bool IsSecure = true;

    static InstallIdManager& Instance();

    const std::string& InstallId();

    /// Forgets the id of this run, as a new process would.
    static void ResetForTests();

    /// Whether a saved text can stand as the id: 1 to 128 letters, digits and the marks "-", "_", "." and ":", as
    /// device ids and GUIDs are. Another is replaced by a new id.
    static bool IsValidInstallId(std::string_view id);

private:
    std::string GetOrCreateInstallId();

    std::string installId;
};

namespace ClientSecretGenerator {
/// A new GUID.
std::string GenerateClientSecret();
}  // namespace ClientSecretGenerator

/// Tells a new gaming session from a short absence from the app.
class AppFocusTimer {
public:
    static constexpr int64_t kNewSessionMillis = 300000;

    explicit AppFocusTimer(DateTime utcNow) : timeOfAppFocusLost(utcNow) {}

    void RegisterFocusLost(DateTime utcNow) { timeOfAppFocusLost = utcNow; }
    bool IsNewGamingSession(DateTime utcNow) const {
        return (utcNow - timeOfAppFocusLost).TotalMilliseconds() > kNewSessionMillis;
    }

private:
    DateTime timeOfAppFocusLost;
};

}  // namespace grix
