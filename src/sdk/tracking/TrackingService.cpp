/*
 * Puts analytics events into a common envelope and passes them to the tracking queue. TrackString
 * checks the build switch and the consent, gathers user, session, device and version data,
 * serialises it all, and gives the result first to the queue and then to the listeners. User,
 * session and time are read anew for each event, while platform, store, client version and client
 * session id are fixed at construction.
 */
#include "sdk/tracking/TrackingService.h"

#include <optional>

#include "base/Guid.h"
#include "core/logging/ZTLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "engine/device/EditorMode.h"
#include "sdk/IClientAPI.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/InstallIdManager.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/login/UserData.h"
#include "sdk/tracking/DataCollectionConsent.h"
#include "sdk/tracking/TrackingQueue.h"
#include "sdk/web/WwwWebHelper.h"

namespace grix {
namespace {

/// The envelope of every analytics event.
struct BaseTrackingEvent {
    // TrackString fills these fields with designated initialisers, so their order here must match
    // the order there.
    std::string userId;
    std::string clientSessionId;
    std::string sessionId;
    std::string installId;
    int64_t clientTimestamp = 0;
    std::string deviceId;
    std::string clientVersion;
    std::string platform;
    std::string store;
    std::string countryCode;
    std::string locale;
    // This and the next field are set only when a client API is present.
    std::optional<std::string> gameConfigVersion;
    std::optional<std::string> multiConfigVersion;
    RawJson data;

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, userId, clientSessionId, sessionId, installId, clientTimestamp, deviceId, clientVersion,
                    platform, store, countryCode, locale, gameConfigVersion, multiConfigVersion, data);
    }
};

}  // namespace

// In the initialiser of the member store, the argument store is the enum parameter, not the
// member. The client session id is made once, so all events of this service object share it.
TrackingService::TrackingService(IClientSaveData& clientSaveData, TrackingQueue& trackingQueue, Store store,
                                 std::string clientVersion, bool trackingEnabled)
    : clientSaveData(clientSaveData),
      trackingQueue(trackingQueue),
      trackingEnabled(trackingEnabled),
      platform(std::string(EnumName(DeviceData::GetPlatform()))),
      store(std::string(EnumName(store))),
      clientSessionId(NewGuid()),
      clientVersion(std::move(clientVersion)) {}

void TrackingService::TrackString(const std::string& eventType, const std::string& eventDataJson) {
    // Consent is asked for at each event, so a change applies from the next one on.
    if (!trackingEnabled || !DataCollectionConsent::IsTrackingAllowed()) {
        return;
    }
    BaseTrackingEvent envelope{
        .userId = clientSaveData.GetUserData().userId,
        .clientSessionId = clientSessionId,
        .sessionId = SessionHandler::SessionId(),
        .installId = InstallIdManager::Instance().InstallId(),
        .clientTimestamp = DateTimeExtension::ToMillisSince1970Long(TimeManager::CurrentClientTimeUtc()),
        .deviceId = DeviceData::GetDeviceId(),
        .clientVersion = clientVersion,
        .platform = platform,
        .store = store,
        .countryCode = DeviceData::GetTwoLetterCountryCode(),
        .locale = DeviceData::GetLocale(),
    };
    // Null until SetClientApi is called; events tracked before that have neither config version.
    if (clientApi != nullptr) {
        envelope.gameConfigVersion = clientApi->GetGameConfigHash();
        envelope.multiConfigVersion = clientApi->GetMultiConfigHash();
    }
    // A record whose fields are all at their defaults arrives as {}, and an event with only a name
    // arrives as an empty text. Both leave data unset, so that omitDefaults can drop it from the
    // envelope.
    if (!eventDataJson.empty() && eventDataJson != "{}") {
        envelope.data.text = eventDataJson;
    }
    const std::string json = ToJson(envelope, {.omitDefaults = true});
    if (engine::EditorMode::IsEnabled()) {
        LogTrackingEvent(eventType, json);
    }
    trackingQueue.AddTrackingEvent(eventType, json);
    // Listeners get the same text as the queue: the whole envelope, not the bare payload.
    onTrackingEvent(eventType, json);
}

void TrackingService::LogTrackingEvent(const std::string& eventType, const std::string& json) const {
    // The envelope carries the session id, so the text goes through MaskSecrets before it is
    // logged.
    ZTLogger::LogDebug(CommonLogCategory::TrackingEvent, eventType + ": " + WwwWebHelper::MaskSecrets(json));
}

}  // namespace grix
