#include "sdk/login/ClientSaveData.h"

#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/KeyValueFile.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/login/UserData.h"

namespace grix {
namespace {

/// The credentials of a user record, by the name under which secure storage keeps them.
struct Credential {
    const char* name;
    std::string UserData::* field;
};

constexpr Credential kCredentials[] = {
    {"clientSecret", &UserData::clientSecret},
    {"pgPassword", &UserData::pgPassword},
    {"fbAuthToken", &UserData::fbAuthToken},
};

}  // namespace

ClientSaveData::ClientSaveData(const EnvironmentData& environmentData) : environmentData(environmentData) {}

ClientSaveData::~ClientSaveData() = default;

std::string ClientSaveData::UserDataFileName() const {
    return environmentData.EnvironmentName() + "_" + userDataFilename;
}

std::string ClientSaveData::SecretKey(std::string_view field) const {
    return environmentData.EnvironmentName() + "." + std::string(field);
}

UserData& ClientSaveData::GetUserData() {
    if (userData == nullptr) {
        Load();
    }
    return *userData;
}

void ClientSaveData::Load() {
    userData = std::make_unique<UserData>();
    try {
        if (std::optional<UserData> loaded = SaveLoad::LoadJson<UserData>(UserDataFileName())) {
            *userData = std::move(*loaded);
        }
    } catch (const std::exception& error) {
        ZTLogger::LogWarning("Could not read the user data {}: {}", UserDataFileName(), error.what());
    }
    // An older file may still hold a credential in the clear; it wins until the next save moves it.
    for (const Credential& credential : kCredentials) {
        std::string& value = (*userData).*credential.field;
        if (value.empty()) {
            value = engine::secureStorage.GetString(SecretKey(credential.name));
        }
    }
}

void ClientSaveData::Save() {
    UserData& data = GetUserData();
    UserData withoutCredentials = data;
    for (const Credential& credential : kCredentials) {
        const std::string& value = data.*credential.field;
        if (value.empty()) {
            engine::secureStorage.DeleteKey(SecretKey(credential.name));
        } else {
            engine::secureStorage.SetString(SecretKey(credential.name), value);
        }
        (withoutCredentials.*credential.field).clear();
    }
    try {
        SaveLoad::SaveJsonIgnoreDefaults(UserDataFileName(), withoutCredentials);
    } catch (const std::exception& error) {
        ZTLogger::LogError("Failed to save the user data {}: {}", UserDataFileName(), error.what());
    }
    onUserDataSaved(data.userId);
}

void ClientSaveData::ReloadUserDataFromFile() {
    userData.reset();
}

void ClientSaveData::ClearAndSaveUserData() {
    userData = std::make_unique<UserData>();
    Save();
}

}  // namespace grix
