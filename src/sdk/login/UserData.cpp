/*
 * Sets and clears the id and name of a linked platform account together, and lists the record's
 * fields for an Archive.
 */
#include "sdk/login/UserData.h"

#include "base/Archive.h"

namespace grix {

void UserData::SetGoogleUser(std::string id, std::string name) {
    googleUserId = std::move(id);
    googleUsername = std::move(name);
}

void UserData::RemoveGoogleUser() {
    googleUserId.clear();
    googleUsername.clear();
}

void UserData::SetGameCenterUser(std::string id, std::string name) {
    gameCenterUserId = std::move(id);
    gameCenterUsername = std::move(name);
}

void UserData::RemoveGameCenterUser() {
    gameCenterUserId.clear();
    gameCenterUsername.clear();
}

// The list includes the three credentials, so keeping them out of the file is up to the code that
// uses the archive.
void UserData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, userId, clientSecret, googleUserId, googleUsername, gameCenterUserId, gameCenterGameUserId,
                gameCenterUsername, pgUsername, pgPassword, fbUserId, fbAuthToken, triedToGoogleConnect,
                triedToConnectToGameCenter, userType);
}

}  // namespace grix
