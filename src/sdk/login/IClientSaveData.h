#pragma once

#include <string>

#include "base/Event.h"

namespace grix {

struct UserData;

/// The saved identity of the current environment.
class IClientSaveData {
public:
    virtual ~IClientSaveData() = default;

    /// Raised with the user id after every save.
    Event<const std::string&> onUserDataSaved;

    /// Loaded on first use.
    virtual UserData& GetUserData() = 0;
    virtual void Save() = 0;
    /// Forgets the record; the next use loads the file again.
    virtual void ReloadUserDataFromFile() = 0;
    virtual void ClearAndSaveUserData() = 0;
    /// The user-data file could not be read and no user id could be recovered from what else names it: the player
    /// must be told before a new user is registered. A new record clears it.
    virtual bool UserIdLost() = 0;
};

}  // namespace grix
