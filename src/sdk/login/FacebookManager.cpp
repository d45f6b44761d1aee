/*
 * Holds the profile picture of a Facebook login and reads picture URLs from JSON; a picture stays
 * until another replaces it or Logout drops it.
 */
#include "sdk/login/FacebookManager.h"

#include "base/JsonValue.h"
#include "core/logging/ZTLogger.h"
#include "sdk/login/IClientSaveData.h"

namespace grix {

FacebookManager::FacebookManager(IClientSaveData& clientSaveData, std::string) : clientSaveData(clientSaveData) {}

void FacebookManager::OnInit() {
    ZTLogger::LogDebug("Facebook Init complete.");
    // The result is not used: the call makes sure that the record is loaded.
    clientSaveData.GetUserData();
}

void FacebookManager::OnHideEngine(bool isEngineShown) {
    ZTLogger::LogDebug("FACEBOOK APPSWITCH FORCED. isEngineShown: {}", isEngineShown ? "True" : "False");
}

void FacebookManager::LoadTextureCallback(const std::string&, std::shared_ptr<const engine::Texture> texture) {
    userProfilePicture = std::move(texture);
}

// Checks each level before it goes deeper: {"data":{"url":"x"}} gives "x", while a missing "data"
// or a numeric "url" gives nothing.
std::optional<std::string> FacebookManager::DeserializePictureUrlObject(const JsonValue& pictureObj) const {
    const JsonValue* data = pictureObj.IsObject() ? pictureObj.Find("data") : nullptr;
    const JsonValue* url = data != nullptr && data->IsObject() ? data->Find("url") : nullptr;
    if (url == nullptr || !url->IsText()) {
        return std::nullopt;
    }
    return url->AsText();
}

}  // namespace grix
