/*
 * Gathers what an event needs from the SDK client, has the converter build it and gives it to the
 * sender. Send is the path that the header's templates lead to. The remaining methods answer
 * questions about the connection or flip developer switches, which live in the client, the sender
 * or the shared settings object.
 */
#include "services/events/GameEventService.h"

#include <memory>

#include "core/time/TimeManager.h"
#include "sdk/IClientAPI.h"
#include "services/events/GameEventSender.h"
#include "services/events/GameEventServiceSettings.h"
#include "settings/Settings.h"

namespace grix {

GameEventService::GameEventService(IClientAPI& clientApi, GameEventSender& gameEventSender, const Settings& settings,
                                   const BuildSettings& buildSettings, IRoutineStarter& routineStarter,
                                   GameEventServiceSettings& gameEventServiceSettings)
    : clientApi(clientApi),
      gameEventSender(gameEventSender),
      settings(settings),
      routineStarter(routineStarter),
      gameEventConverter(buildSettings, settings),
      gameEventServiceSettings(gameEventServiceSettings) {}

Event<const GameEvent&, const std::string&, const MaybeError&>& GameEventService::OnRestoredEventAnswered() {
    return clientApi.onRestoredGameEventAnswered;
}

std::string GameEventService::Send(const std::string& gameEventType, std::string requestJson,
                                   GameEventSettings eventSettings, EventCallbackRaw callback,
                                   std::optional<DateTime> createdOn) {
    const std::string universeHash = clientApi.GetUniverseHash();
    const std::string gameConfigHash = clientApi.GetGameConfigHash();
    const std::string multiConfigHash = clientApi.GetMultiConfigHash();
    const bool overrideGameConfig = clientApi.IsOverrideGameConfig();
    const bool overrideMultiConfig = clientApi.IsOverrideMultiConfig();
    // An explicit time wins; otherwise the event counts as created now by the client's clock.
    const DateTime creationTime = createdOn.value_or(TimeManager::CurrentClientTimeUtc());
    // The id is known once the event is made, before any answer can come.
    auto sentId = std::make_shared<std::string>();
    // Just events that may age are wrapped, so other callbacks pass through untouched and an empty
    // one stays empty. The closure holds `this`, so it must not run after the service is gone.
    if (eventSettings.canAge) {
        callback = [this, sentId, gameEventType, callback = std::move(callback)](const std::string& answer,
                                                                                 const MaybeError& error) {
            // The caller may have passed no callback, yet the refusal below must still be raised.
            if (callback) {
                callback(answer, error);
            }
            if (error && error->ErrorCode() == ErrorCodes::aged_message) {
                onAgedRefusal(*sentId, *error, gameEventType);
            }
        };
    }
    // Throws when the universe or game-config version is empty; nothing has been sent by then and
    // no id is returned.
    GameEvent gameEvent = gameEventConverter.AddEventIdAndTranslateToSdkGameEvent(
        gameEventType, universeHash, gameConfigHash, multiConfigHash, overrideGameConfig, overrideMultiConfig,
        std::move(requestJson), eventSettings.cheat, eventSettings.canAge, creationTime, std::move(callback));
    // Copied out because the event is moved away two lines on. `sentId` is filled before sending
    // since a developer switch in the sender can run the callback during that call.
    std::string eventId = gameEvent.eventId;
    *sentId = eventId;
    gameEventSender.SendGameEvent(std::move(gameEvent), eventSettings.resetGameEventRetryTimers);
    return eventId;
}

EventCallbackRaw GameEventService::CompletionOnly(EmptyEventCallback callback) {
    // An empty callback stays empty, so later tests for one still work; a wrapper would look
    // callable and then call nothing.
    if (!callback) {
        return nullptr;
    }
    return [callback = std::move(callback)](const std::string&, const MaybeError& error) { callback(error); };
}

bool GameEventService::IsConnected() const {
    return clientApi.IsConnected();
}

bool GameEventService::IsOffline() const {
    return clientApi.WasLastGameEventError();
}

bool GameEventService::IsConnectedAndOnline() const {
    // Always-online wins even when always-offline is set as well.
    if (settings.IsAlwaysReportOnline()) {
        return true;
    }
    if (settings.IsAlwaysReportOffline() || IsOffline()) {
        return false;
    }
    return IsConnected();
}

bool GameEventService::CanDoOnlineEvent(bool requiresOnline, bool ignoreOnlineCheck) const {
    if (!requiresOnline || ignoreOnlineCheck) {
        return true;
    }
    return IsConnectedAndOnline();
}

bool GameEventService::IsMyMessageSent(int64_t queueNumber) const {
    return queueNumber < 0 || clientApi.IsMyMessageSent(queueNumber);
}

bool GameEventService::WithdrawUnsentEvent(const std::string& eventId) {
    return !eventId.empty() && clientApi.WithdrawUnsentGameEvent(eventId);
}

bool GameEventService::ToggleProcessGameEvents() {
    // The flag changes first, then the client is told its new value. Switching on also resets the
    // retry timer, so that waiting events do not sit out an old back-off.
    gameEventServiceSettings.processGameEvents = !gameEventServiceSettings.processGameEvents;
    clientApi.Debug_SetProcessGameEvents(gameEventServiceSettings.processGameEvents);
    if (gameEventServiceSettings.processGameEvents) {
        clientApi.ResetGameEventRetryTimer();
    }
    return gameEventServiceSettings.processGameEvents;
}

bool GameEventService::ToggleFailToReadResponseOfNextBatch() {
    return clientApi.Debug_ToggleFailToReadResponseOfNextBatch();
}

void GameEventService::Debug_SetFailGameEvents(bool fail) {
    // The sender holds the flag, so the matching query reads the same field.
    gameEventSender.failWithError = fail;
}

bool GameEventService::Debug_IsFailGameEvents() const {
    return gameEventSender.failWithError;
}

void GameEventService::Debug_SetFailGameEventsWithAge(bool fail) {
    gameEventSender.failWithAge = fail;
}

bool GameEventService::Debug_IsFailGameEventsWithAge() const {
    return gameEventSender.failWithAge;
}

void GameEventService::Debug_ClearEventQueue() {
    clientApi.Debug_ClearGameEventQueue();
}

}  // namespace grix
