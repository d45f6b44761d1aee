#pragma once

#include <string>

#include "base/Enum.h"

namespace grix {

class Archive;

/// How the user logs in: anonymously with the client secret, with the maker's account, or through the social network
/// that this game does not support.
GRIX_ENUM(UserType, Anonymous, PG, Facebook);

/// Who the client is on one server environment. The credentials (`clientSecret`, `pgPassword`, `fbAuthToken`) are
/// kept in secure storage by ClientSaveData and never written into the file.
struct UserData {
    std::string userId;
    std::string clientSecret;
    std::string googleUserId;
    std::string googleUsername;
    std::string gameCenterUserId;
    std::string gameCenterGameUserId;
    std::string gameCenterUsername;
    std::string pgUsername;
    std::string pgPassword;
    std::string fbUserId;
    std::string fbAuthToken;
    bool triedToGoogleConnect = false;
    bool triedToConnectToGameCenter = false;
    UserType userType = UserType::Anonymous;

    void SetGoogleUser(std::string id, std::string name);
    void RemoveGoogleUser();
    void SetGameCenterUser(std::string id, std::string name);
    void RemoveGameCenterUser();

    void Describe(Archive& archive);
};

}  // namespace grix
