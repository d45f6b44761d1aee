#pragma once

#include <memory>
#include <string>

#include "sdk/login/IClientSaveData.h"

namespace grix {

class EnvironmentData;

/// The user data of each server environment, in a file named after the environment, with its credentials in the
/// platform's secure storage. One per run, owned by the composition root.
class ClientSaveData : public IClientSaveData {
public:
    static constexpr const char* userDataFilename = "user_data.json";

    explicit ClientSaveData(const EnvironmentData& environmentData);
    ~ClientSaveData() override;

    UserData& GetUserData() override;
    void Save() override;
    void ReloadUserDataFromFile() override;
    void ClearAndSaveUserData() override;

    /// The environment name followed by "_user_data.json".
    std::string UserDataFileName() const;

private:
    void Load();
    std::string SecretKey(std::string_view field) const;

    const EnvironmentData& environmentData;
    std::unique_ptr<UserData> userData;
};

}  // namespace grix
