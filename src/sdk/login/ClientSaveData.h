#pragma once

#include <memory>
#include <string>

#include "sdk/login/IClientSaveData.h"

namespace grix {

class EnvironmentData;

/// The user data of each server environment, in a file named after the environment, with its credentials in the
/// platform's secure storage. One per run, owned by the composition root.
///
/// A user-data file that cannot be read would otherwise move the player onto a new account: it is set aside as
/// NAME.corrupt, and the user id is taken from the name of the latest saved game-event queue, or else from what can
/// still be read of the damaged text. The credentials are kept apart, so the player logs in as before.
class ClientSaveData : public IClientSaveData {
public:
    static constexpr const char* userDataFilename = "user_data.json";

    explicit ClientSaveData(const EnvironmentData& environmentData);
    ~ClientSaveData() override;

    UserData& GetUserData() override;
    void Save() override;
    void ReloadUserDataFromFile() override;
    void ClearAndSaveUserData() override;
    bool UserIdLost() override;

    /// The environment name followed by "_user_data.json".
    std::string UserDataFileName() const;

private:
    void Load();
    /// A file that cannot be read is set aside, never overwritten, and its user id taken from what else holds it.
    void Recover(std::string_view damagedText);
    std::string SecretKey(std::string_view field) const;

    const EnvironmentData& environmentData;
    std::unique_ptr<UserData> userData;
    bool userIdLost = false;
};

}  // namespace grix
