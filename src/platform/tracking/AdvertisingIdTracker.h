#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/Tracked.h"

namespace grix {

class GameEventService;
class TrackingEventService;
struct PlatformSettings;

/// The platform's query for the device's advertising id.
class IAdvertisingIdSource {
public:
    /// The id, whether tracking is allowed, and an error text (empty for none).
    using Answer =
        std::function<void(const std::string& advertisingId, bool trackingEnabled, const std::string& error)>;

    virtual ~IAdvertisingIdSource() = default;
    /// False when the platform cannot tell; the answer then never comes.
    virtual bool RequestAdvertisingIdentifier(Answer answer) = 0;
};

/// A desktop has no advertising id.
class DesktopAdvertisingIdSource : public IAdvertisingIdSource {
public:
    bool RequestAdvertisingIdentifier(Answer answer) override;
};

/// Asks for the advertising id once per run and, when it or its tracking flag changed since the last report, stores
/// it, tracks it and tells the server. Owned by GameServices.
class AdvertisingIdTracker : public Tracked {
public:
    AdvertisingIdTracker(TrackingEventService& trackingEventService, GameEventService& gameEventService,
                         PlatformSettings& platformSettings,
                         std::unique_ptr<IAdvertisingIdSource> source = std::make_unique<DesktopAdvertisingIdSource>());
    ~AdvertisingIdTracker();

    void RequestAdvertisingIdentifier();
    /// Held back, and kept for this run, until the player consents to advertising.
    void SaveAdvertisingId(const std::string& advertisingId, bool trackingEnabled);
    /// All but the last four characters starred, as the id may appear in a log line.
    static std::string MaskAdvertisingId(const std::string& advertisingId);

private:
    void OnAdvertisingId(const std::string& advertisingId, bool trackingEnabled, const std::string& error);

    TrackingEventService& trackingEventService;
    GameEventService& gameEventService;
    PlatformSettings& platformSettings;
    std::unique_ptr<IAdvertisingIdSource> source;
    struct Pending {
        std::string advertisingId;
        bool trackingEnabled = false;
    };
    std::optional<Pending> pending;
};

}  // namespace grix
