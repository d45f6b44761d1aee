#include "sdk/login/ClientSaveData.h"

#include <filesystem>
#include <regex>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/JsonValue.h"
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

/// The user record of a user-data file. Valid JSON that holds no user (not an object, no user id as text, a key that
/// no field of the record reads) is as damaged as a cut file: read as an empty record, it would register a new user
/// in place of the player's own. The file is always written with its user id, empty before the first registration.
UserData ReadUserData(std::string_view text, std::string_view source) {
    const JsonValue value = JsonValue::Parse(text, source);
    const JsonValue* userId = value.Find("userId");
    if (userId == nullptr || !userId->IsText()) {
        throw ArchiveError(fmt::format("{} holds no user id", source));
    }
    return FromJson<UserData>(text, {.source = source, .strict = true});
}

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
        std::error_code ignored;
        if (std::filesystem::is_directory(SaveLoad::fullFilenameResolver.GetFullFilename(UserDataFileName()),
                                          ignored)) {
            text.emplace();
            throw ArchiveError("something that is not a file stands in its place");
        }
        text = SaveLoad::Load(UserDataFileName());
        if (text) {
            *userData = ReadUserData(*text, UserDataFileName());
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
    // No secret was ever kept for this server's user: none was registered here, and a new one loses nothing.
    if (engine::secureStorage.GetString(SecretKey("clientSecret")).empty() &&
        engine::secureStorage.GetString(SecretKey("pgPassword")).empty()) {
        ZTLogger::LogWarning("The unreadable user data names no user, and none was registered on this device");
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
        JsonValue written = JsonValue::From(withoutCredentials, {.omitDefaults = true});
        if (written.Find("userId") == nullptr) {
            // Before the first registration too: a file without it is one that has lost its user.
            JsonValue::Object withUserId{{"userId", JsonValue(std::string())}};
            for (auto& [key, value] : written.AsObject()) {
                withUserId[key] = std::move(value);
            }
            written = JsonValue(std::move(withUserId));
        }
        SaveLoad::SaveString(UserDataFileName(), ToJson(written));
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
