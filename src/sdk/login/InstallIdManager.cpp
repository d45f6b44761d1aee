/*
 * Finds or makes the id of this installation. InstallId answers from memory; while that is empty,
 * the id comes from the saved file, else from the device id, else from a new GUID, and a newly
 * made one is saved.
 */
#include "sdk/login/InstallIdManager.h"

#include <cctype>

#include "base/Guid.h"
#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "sdk/login/DeviceData.h"

namespace grix {
namespace {

constexpr const char* kInstallIdFile = "installid";
/// Longer than any device id or GUID text.
constexpr size_t kLongestInstallId = 128;

}  // namespace

bool InstallIdManager::IsValidInstallId(std::string_view id) {
    if (id.empty() || id.size() > kLongestInstallId) {
        return false;
    }
    for (const char c : id) {
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char from a damaged file can hold.
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_' && c != '.' && c != ':') {
            return false;
        }
    }
    return true;
}

InstallIdManager& InstallIdManager::Instance() {
    static InstallIdManager instance;
    return instance;
}

void InstallIdManager::ResetForTests() {
    Instance().installId.clear();
}

const std::string& InstallIdManager::InstallId() {
    if (installId.empty()) {
        installId = GetOrCreateInstallId();
    }
    return installId;
}

std::string InstallIdManager::GetOrCreateInstallId() {
    if (std::optional<std::string> saved = SaveLoad::Load(kInstallIdFile)) {
        if (IsValidInstallId(*saved)) {
            return *saved;
        }
        // Never logged nor sent as it stands: it is no id of ours, and may be anything.
        ZTLogger::LogWarning("The saved install id is not valid ({} bytes); a new one is made", saved->size());
    }
    std::string id = IsSecure ? DeviceData::GetDeviceId() : std::string();
    if (id.empty()) {
        id = NewGuid();
    }
    try {
        // A failed save does not stop the login: the id still serves this run from memory. The
        // next run makes one again, and a GUID would then differ.
        SaveLoad::SaveString(kInstallIdFile, id);
    } catch (const std::exception& error) {
        ZTLogger::LogWarning("Could not save the install id: {}", error.what());
    }
    return id;
}

namespace ClientSecretGenerator {
std::string GenerateClientSecret() {
    return NewGuid();
}
}  // namespace ClientSecretGenerator

}  // namespace grix
