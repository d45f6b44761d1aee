#include "sdk/login/ClientSaveData.h"

#include <regex>

#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "engine/device/KeyValueFile.h"
#include "sdk/SdkFiles.h"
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
    userIdLost = false;
    std::optional<std::string> text;
    try {
        text = SaveLoad::Load(UserDataFileName());
        if (text) {
            std::optional<UserData> loaded =
                Json::DeserializeObject<std::optional<UserData>>(*text, UserDataFileName());
            if (!loaded) {
                throw ArchiveError("the user data is empty");
            }
            *userData = std::move(*loaded);
        }
    } catch (const std::exception& error) {
        ZTLogger::LogError("Could not read the user data {}: {}", UserDataFileName(), error.what());
        *userData = UserData();
        if (text) {
            Recover(*text);
        }
    }
    // An older file may still hold a credential in the clear; it wins until the next save moves it.
    for (const Credential& credential : kCredentials) {
        std::string& value = (*userData).*credential.field;
        if (value.empty()) {
            value = engine::secureStorage.GetString(SecretKey(credential.name));
        }
    }
}

void ClientSaveData::Recover(std::string_view damagedText) {
    SaveLoad::SetAside(UserDataFileName());
    if (std::optional<std::string> fromQueue = SdkFiles::UserIdOfLatestGameEventQueue()) {
        userData->userId = std::move(*fromQueue);
        ZTLogger::LogWarning("The user id of the unreadable user data is taken from the saved game-event queue");
        return;
    }
    static const std::regex kUserId(R"re("userId"\s*:\s*"([^"\\]+)")re");
    std::match_results<std::string_view::const_iterator> found;
    if (std::regex_search(damagedText.begin(), damagedText.end(), found, kUserId) &&
        SdkFiles::IsPlainFileName(found[1].str())) {
        userData->userId = found[1].str();
        ZTLogger::LogWarning("The user id of the unreadable user data is taken from what can still be read of it");
        return;
    }
    userIdLost = true;
    ZTLogger::LogError("The user data could not be read and nothing else names its user");
}

bool ClientSaveData::UserIdLost() {
    GetUserData();
    return userIdLost;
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
    userIdLost = false;
    Save();
}

}  // namespace grix
