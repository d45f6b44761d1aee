#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Event.h"

namespace grix {

class IClientSaveData;
class JsonValue;

namespace engine {
class Texture;
}

/// The profile that a Facebook login would give.
struct FacebookProfileInfo {
    std::string id;
    std::string first_name;
    std::string gender;
    std::string locale;
    std::string timezone;
};

/// The place kept for a Facebook login, which this game does not offer: it is never initialised, never logged in,
/// and calls no Facebook library.
class FacebookManager : public Tracked {
public:
    FacebookManager(IClientSaveData& clientSaveData, std::string facebookAppId);

    bool IsFbInitialized() const { return false; }
    bool IsLoggedIn() const { return false; }
    void Authenticate() {}
    void OnLogin() {}
    void GetProfileInfo() {}
    void LoadPictureApi(const std::string&) {}
    std::string GetCurrentFbUserId() const { return {}; }
    std::string GetCurrentAccessToken() const { return {}; }
    void Logout() { userProfilePicture.reset(); }
    void OnInit();
    void OnHideEngine(bool isEngineShown);
    void LoadProfilePicture() {}
    void LoadTextureCallback(const std::string& url, std::shared_ptr<const engine::Texture> texture);
    std::string DeserializePictureUrlString(const std::string&) const { return {}; }
    /// The "url" under "data", or nothing.
    std::optional<std::string> DeserializePictureUrlObject(const JsonValue& pictureObj) const;

    const std::shared_ptr<const engine::Texture>& UserProfilePicture() const { return userProfilePicture; }

    /// (fbUserId, fbAuthToken).
    using FacebookAuthenticationCompleted = Event<const std::string&, const std::string&>;
    /// (facebookProfileInfo).
    using FacebookProfileInfoRetrieved = Event<const FacebookProfileInfo&>;
    using FacebookAuthenticationCancelled = Event<>;

    FacebookAuthenticationCompleted onFacebookAuthenticationCompleted;
    FacebookProfileInfoRetrieved onFacebookProfileInfoRetrieved;
    FacebookAuthenticationCancelled onFacebookAuthenticationCancelled;

    const std::vector<std::string> permissions = {"email"};

private:
    IClientSaveData& clientSaveData;
    std::shared_ptr<const engine::Texture> userProfilePicture;
};

}  // namespace grix
