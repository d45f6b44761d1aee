#pragma once

#include <memory>

#include "content/catalogue/Universe.h"
#include "sdk/MultiConfigDataDto.h"
#include "sdk/login/DeviceData.h"
#include "sdk/login/EnvironmentData.h"
#include "sdk/services/LongPoller.h"
#include "sdk/tracking/TrackingQueue.h"
#include "sdk/web/WebSender.h"
#include "services/GameServices.h"
#include "services/PlayerEventService.h"
#include "services/ServiceEndpoint.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventService.h"
#include "services/events/GameEventServiceSettings.h"
#include "services/sync/GameStateSynchronizer.h"
#include "settings/ActiveBuildSettings.h"
#include "settings/BuildSettings.h"
#include "settings/PlatformSettings.h"
#include "support/logic/TestBackEnd.h"
#include "support/logic/TestGameConfigUpdates.h"
#include "support/logic/TestPlayer.h"
#include "support/logic/TestSdkClient.h"

namespace grix {

/// The game services as the composition root builds them, over a small content and player record, against one
/// back end on loopback. `Make` builds them, after the test has set the build settings that it wants.
class TestGameServices {
public:
    TestGameServices();
    ~TestGameServices();

    GameServices& Make();
    /// Steps frames, with the SDK and the player-event sender, until the condition holds.
    bool Run(const std::function<bool()>& condition);

    TestBackEnd backEnd;
    TestSdkClient client{backEnd.Url()};
    TestPlayer test;
    BuildSettings buildSettings;
    ActiveBuildSettings activeBuildSettings;
    GameEventServiceSettings serviceSettings;
    GameEventSender sender{client.Api()};
    GameEventService gameEvents;
    MultiConfigDataDto multiConfig;
    PlayerEventService playerEvents;
    EnvironmentData environment{"test", ""};
    ServiceEndpointData endpoints{environment};
    WebSender webSender;
    Universe universe;
    LongPoller longPoller;
    TestGameConfigUpdates gameConfigs;
    GameStateSynchronizer synchronizer;
    DeviceData deviceData{"1.0.0.1", Store::Google, "grix", "1", "com.grix.test", "test", "main"};
    TrackingQueue trackingQueue;
    PlatformSettings platformSettings;
    std::unique_ptr<GameServices> services;
};

}  // namespace grix
