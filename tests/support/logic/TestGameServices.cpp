/*
 * Wires the game services to one loopback back end and a test player. The constructor prepares the
 * build settings and binds the player; the test then calls Make, and Run to let requests progress.
 */
#include "support/logic/TestGameServices.h"

#include "core/engine/IRoutineStarter.h"

namespace grix {

TestGameServices::TestGameServices()
    : gameEvents(client.Api(), sender, test.settings, buildSettings, RoutineStarter::Shared(), serviceSettings),
      playerEvents(client.Api(), client.PlayerEvents(), buildSettings, test.settings, multiConfig),
      webSender(RoutineStarter::Shared()),
      longPoller(RoutineStarter::Shared(), client.SaveData(), client.Endpoints(), client.Api()),
      synchronizer(buildSettings, nullptr, test.content, test.player, gameConfigs.upgrades, gameConfigs.builtIn,
                   gameConfigs.downloads) {
    // Held by address, so settings that the test changes before Make are seen.
    activeBuildSettings.buildSettings = &buildSettings;
    activeBuildSettings.version = "1.0.0";
    activeBuildSettings.buildNumber = 1;
    test.Bind();
}

TestGameServices::~TestGameServices() = default;

// A second call replaces the services, and references from the first one dangle.
GameServices& TestGameServices::Make() {
    services = std::make_unique<GameServices>(client.Api(), test.player, test.settings, activeBuildSettings,
                                              buildSettings, webSender, gameEvents, playerEvents, endpoints, universe,
                                              longPoller, synchronizer, client.SaveData(), deviceData, test.content,
                                              trackingQueue, platformSettings);
    return *services;
}

// The condition is checked after both updates, so it sees what the same step brought in.
bool TestGameServices::Run(const std::function<bool()>& condition) {
    return TestSdkClient::StepUntil([&] {
        client.Api().Update();
        playerEvents.Update();
        return condition();
    });
}

}  // namespace grix
