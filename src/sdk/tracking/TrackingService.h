#pragma once

#include <string>

#include "base/Event.h"
#include "base/Json.h"
#include "sdk/login/DeviceData.h"

namespace grix {

class IClientAPI;
class IClientSaveData;
class TrackingQueue;

/// Takes analytics events of any record type.
class ITrackingService {
public:
    virtual ~ITrackingService() = default;

    template <class T>
    void Track(const std::string& eventType, const T& trackingEventData) {
        TrackString(eventType, ToJson(trackingEventData, {.omitDefaults = true}));
    }
    virtual void TrackString(const std::string& eventType, const std::string& eventDataJson) = 0;
};

/// Wraps each analytics event in the common envelope (who, when, which device, client and content versions) and
/// queues it for the tracking service, when the build tracks at all.
class TrackingService : public ITrackingService, public Tracked {
public:
    TrackingService(IClientSaveData& clientSaveData, TrackingQueue& trackingQueue, Store store,
                    std::string clientVersion, bool trackingEnabled);

    void SetClientApi(const IClientAPI* clientApi) { this->clientApi = clientApi; }
    void TrackString(const std::string& eventType, const std::string& eventDataJson) override;
    void LogTrackingEvent(const std::string& eventType, const std::string& json) const;

    /// The type and the envelope of each queued event.
    Event<const std::string&, const std::string&> onTrackingEvent;

    const std::string& ClientSessionId() const { return clientSessionId; }

private:
    IClientSaveData& clientSaveData;
    TrackingQueue& trackingQueue;
    bool trackingEnabled;
    std::string platform;
    std::string store;
    std::string clientSessionId;
    std::string clientVersion;
    const IClientAPI* clientApi = nullptr;
};

}  // namespace grix
