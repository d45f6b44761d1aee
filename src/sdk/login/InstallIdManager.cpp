#include "sdk/login/InstallIdManager.h"

#include "base/Guid.h"
#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "sdk/login/DeviceData.h"

namespace grix {
namespace {
constexpr const char* kInstallIdFile = "installid";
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
    if (std::optional<std::string> saved = SaveLoad::Load(kInstallIdFile); saved && !saved->empty()) {
        return *saved;
    }
    std::string id = IsSecure ? DeviceData::GetDeviceId() : std::string();
    if (id.empty()) {
        id = NewGuid();
    }
    try {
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
