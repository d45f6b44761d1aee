#include "sdk/events/GameEventQueueProcesser.h"

#include <algorithm>

#include "base/Rounding.h"
#include "core/engine/IRoutineStarter.h"
#include "core/files/Json.h"
#include "core/files/SaveLoad.h"
#include "core/logging/ZTLogger.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "sdk/SdkFiles.h"
#include "sdk/SealedText.h"
#include "sdk/events/IGameStateSynchronizer.h"
#include "sdk/login/IClientSaveData.h"
#include "sdk/login/SessionHandler.h"
#include "sdk/login/UserData.h"
#include "sdk/services/GameServiceClient.h"

namespace grix {
namespace {

constexpr std::string_view kQueueFileSuffix = SdkFiles::kGameEventQueueSuffix;
constexpr const char* kReconcile = "FAILURE_RECONCILE";

/// The JSON of one batch.
struct GameEventBatchRequestDto {
    std::vector<GameEvent> gameEvents;
    std::string installId;
    int retryCount = 0;
    std::string builtInMultiConfigVersion;

    void Describe(Archive& archive) {
        GRIX_FIELDS(archive, gameEvents, installId, retryCount, builtInMultiConfigVersion);
    }
};

const GameEvent* FindEvent(const std::vector<GameEvent>& events, const std::string& eventId) {
    const auto found = std::ranges::find(events, eventId, &GameEvent::eventId);
    return found == events.end() ? nullptr : &*found;
}

const EventResultDto* FindResult(const std::vector<EventResultDto>& results, const std::string& eventId) {
    const auto found = std::ranges::find(results, eventId, &EventResultDto::eventId);
    return found == results.end() ? nullptr : &*found;
}

/// Milliseconds, halves to even.
int64_t AgeInMilliseconds(DateTime createdOn, DateTime now) {
    return RoundToInt64(static_cast<double>((now - createdOn).Ticks()) / TimeSpan::kTicksPerMillisecond);
}

}  // namespace

namespace GameEventErrorExtractor {

std::optional<Error> GetError(const EventResultDto& result) {
    if (result.eventResultType == "SUCCESS") {
        return std::nullopt;
    }
    if (result.failure) {
        return WebError::FromFailure(result.failure);
    }
    return Error("", "");
}

}  // namespace GameEventErrorExtractor

namespace GameEventBatchCallbackDispatcher {

void DispatchCallbacks(const std::vector<GameEvent>& gameEventsSent, const std::vector<EventResultDto>& results,
                       RestoredGameEventAnswer* restored) {
    for (const GameEvent& gameEvent : gameEventsSent) {
        const EventResultDto* result = FindResult(results, gameEvent.eventId);
        if (result == nullptr) {
            continue;
        }
        const bool toRestored = !gameEvent.callback && gameEvent.oldEvent && restored != nullptr;
        if (!gameEvent.callback && !toRestored) {
            continue;
        }
        const std::string& data = result->eventResponseData.text;
        const std::string response = data == "null" ? std::string() : data;
        if (toRestored) {
            (*restored)(gameEvent, response, GameEventErrorExtractor::GetError(*result));
        } else {
            gameEvent.callback(response, GameEventErrorExtractor::GetError(*result));
        }
    }
}

}  // namespace GameEventBatchCallbackDispatcher

void GameEventResponseIgnorer::Offer(const GameEvent& gameEvent) {
    if (enabled) {
        gameEventsToIgnore.push_back(gameEvent.eventId);
    }
}

void GameEventResponseIgnorer::Apply(std::vector<EventResultDto>& results) {
    const std::vector<std::string> ids = gameEventsToIgnore;
    for (const std::string& id : ids) {
        const auto found = std::ranges::find(results, id, &EventResultDto::eventId);
        if (found != results.end()) {
            results.erase(found);
            std::erase(gameEventsToIgnore, id);
        }
    }
}

GameEventQueueProcesser::GameEventQueueProcesser(Setup setup)
    : gameServiceClient(setup.gameServiceClient),
      batchResponseProcessor(setup.batchResponseProcessor),
      gameStateSynchronizer(setup.gameStateSynchronizer),
      saveData(setup.saveData),
      installId(std::move(setup.installId)),
      universeVersion(std::move(setup.universeVersion)),
      gameConfigVersion(std::move(setup.gameConfigVersion)),
      multiConfigVersion(std::move(setup.multiConfigVersion)),
      builtInMultiConfigVersion(std::move(setup.builtInMultiConfigVersion)),
      cheatOverrideGameConfig(setup.cheatOverrideGameConfig),
      cheatOverrideMultiConfig(setup.cheatOverrideMultiConfig),
      devSizedBatches(setup.devSizedBatches),
      persistGameEventQueue(setup.persistGameEventQueue) {
    userId = saveData.GetUserData().userId;
    saveData.onUserDataSaved.Subscribe(this, &GameEventQueueProcesser::OnUserDataSaved);
    gameEventQueue = LoadQueue(userId);
    currentGameEventQueueIndex = static_cast<int64_t>(gameEventQueue.gameEvents.size());
    sendRoutine = setup.routineStarter.StartChildRoutine(ProcessQueue(), "ProcessGameEventQueue");
}

GameEventQueueProcesser::~GameEventQueueProcesser() = default;

std::optional<std::string> GameEventQueueProcesser::QueueFileName(const std::string& forUserId) {
    if (forUserId.empty()) {
        return std::string(kQueueFileSuffix);
    }
    if (!SdkFiles::IsPlainFileName(forUserId)) {
        return std::nullopt;
    }
    return forUserId + std::string(kQueueFileSuffix);
}

GameEventQueue GameEventQueueProcesser::LoadQueue(const std::string& forUserId) const {
    GameEventQueue queue;
    if (!persistGameEventQueue) {
        return queue;
    }
    const std::optional<std::string> fileName = QueueFileName(forUserId);
    if (!fileName) {
        ZTLogger::LogError("Refusing to read a game-event queue for a user id that is no plain file name");
        return queue;
    }
    // Sealed as it is saved; a queue of an earlier version is plain JSON.
    bool unopened = false;
    SaveLoad::detail::Parse(*fileName, [&](std::string_view text) {
        std::optional<std::string> opened;
        if (SealedText::IsSealed(text)) {
            opened = SealedText::Open(text);
            if (!opened) {
                unopened = true;
                return;
            }
            text = *opened;
        }
        queue = Json::DeserializeObject<GameEventQueue>(text, *fileName);
    });
    if (unopened) {
        // The credential store lost its key or the file was changed: its events are gone, as with a lost file.
        ZTLogger::LogWarning("The saved game-event queue cannot be opened; it is set aside");
        SaveLoad::SetAside(*fileName);
    }
    for (GameEvent& gameEvent : queue.gameEvents) {
        gameEvent.oldEvent = true;
    }
    return queue;
}

void GameEventQueueProcesser::SaveQueue(const std::string& forUserId, const GameEventQueue& queue) const {
    if (!persistGameEventQueue) {
        return;
    }
    const std::optional<std::string> fileName = QueueFileName(forUserId);
    if (!fileName) {
        ZTLogger::LogError("Refusing to write a game-event queue for a user id that is no plain file name");
        return;
    }
    try {
        // Events such as the advertising id's are no one's to read from a copy of the file.
        const std::optional<std::string> sealed = SealedText::Seal(Json::SerializeIgnoreDefaults(queue));
        if (!sealed) {
            ZTLogger::LogWarning("Could not seal the game-event queue; it is kept in memory only");
            SaveLoad::Delete(*fileName);
            return;
        }
        SaveLoad::SaveString(*fileName, *sealed);
    } catch (const std::exception& error) {
        // The queue in memory is whole, and is written again at the next change.
        ZTLogger::LogWarning("Could not save the game-event queue: {}", error.what());
    }
}

int64_t GameEventQueueProcesser::AddToQueue(GameEvent gameEvent) {
    gameEventResponseIgnorer.Offer(gameEvent);
    gameEventQueue.gameEvents.push_back(std::move(gameEvent));
    SaveQueue(userId, gameEventQueue);
    currentGameEventQueueIndex++;
    if (isSendingFullSync) {
        fullSyncInterrupted = true;
        ForceQueueFlush();
        ZTLogger::LogDebug("Interrupting full sync.");
    }
    return currentGameEventQueueIndex;
}

void GameEventQueueProcesser::ForceQueueFlush() {
    numberOfEventsToFlush = GetGameEventQueueSize();
}

void GameEventQueueProcesser::SyncGameState() {
    doFullSync = true;
    ForceQueueFlush();
}

bool GameEventQueueProcesser::IsMyMessageSent(int64_t queueEventIndex) const {
    return currentGameEventQueueIndex - GetGameEventQueueSize() >= queueEventIndex;
}

bool GameEventQueueProcesser::WithdrawUnsentEvent(const std::string& eventId) {
    if (std::ranges::find(eventIdsInFlight, eventId) != eventIdsInFlight.end()) {
        return false;
    }
    const auto queued = std::ranges::find(gameEventQueue.gameEvents, eventId, &GameEvent::eventId);
    if (queued == gameEventQueue.gameEvents.end()) {
        return false;
    }
    gameEventQueue.gameEvents.erase(queued);
    SaveQueue(userId, gameEventQueue);
    return true;
}

void GameEventQueueProcesser::Debug_ClearMessages() {
    gameEventQueue.gameEvents.clear();
    gameEventResponseIgnorer.gameEventsToIgnore.clear();
    failedLastSend = false;
    SaveQueue(userId, gameEventQueue);
}

bool GameEventQueueProcesser::Debug_FailToReadResponseOfNextBatch() {
    debug_failToReadResponseOfNextBatch = !debug_failToReadResponseOfNextBatch;
    return debug_failToReadResponseOfNextBatch;
}

Routine GameEventQueueProcesser::ProcessQueue() {
    while (true) {
        Pass();
        co_await Wait::Seconds(queuePollTimeMillis / 1000.0f);
    }
}

void GameEventQueueProcesser::Pass() {
    if (ShouldDoFullSync() && !isSending) {
        DoFullSync();
        return;
    }
    if (!SessionHandler::SessionId().empty() && saveData.GetUserData().userId.empty()) {
        ZTLogger::LogWarning("You have a session id but no user Id. How did this happen.");
    }
    if (!ShouldSendEvent() || isSending) {
        return;
    }
    const int batchSize = BatchSizeAtRetry::Get(retryTracker.GetRetryCount(), devSizedBatches);
    const size_t count = std::min(gameEventQueue.gameEvents.size(), static_cast<size_t>(batchSize));
    if (count == 0) {
        return;
    }
    SendBatchOfEvents({gameEventQueue.gameEvents.begin(), gameEventQueue.gameEvents.begin() + count});
}

bool GameEventQueueProcesser::ShouldDoFullSync() const {
    return gameEventQueue.gameEvents.empty() && !SessionHandler::SessionId().empty() && doFullSync &&
           !retryTracker.WaitForRetry();
}

bool GameEventQueueProcesser::ShouldSendEvent() const {
    return (numberOfEventsToFlush > 0 || GetGameEventQueueSize() > queueFlushThreshold - 1) &&
           !SessionHandler::SessionId().empty() && !saveData.GetUserData().userId.empty() &&
           !retryTracker.WaitForRetry();
}

void GameEventQueueProcesser::SetAges(std::vector<GameEvent>& batch) const {
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    for (GameEvent& gameEvent : batch) {
        std::optional<DateTime> createdOn;
        try {
            createdOn = StringExtension::ToDateTimeUtcFromUnixMs(gameEvent.createdOn);
        } catch (const std::exception&) {
            // One broken event must not hold up the queue for good: it goes with the age it has.
            ZTLogger::LogWarning("Game event {} has a creation time that is no number: {}", gameEvent.eventId,
                                 gameEvent.createdOn);
        }
        if (createdOn) {
            gameEvent.age = AgeInMilliseconds(*createdOn, now);
        }
    }
}

void GameEventQueueProcesser::SendBatchOfEvents(std::vector<GameEvent> batch) {
    isSending = true;
    eventIdsInFlight.clear();
    for (const GameEvent& event : batch) {
        eventIdsInFlight.push_back(event.eventId);
    }
    if (!debug_processGameEvents) {
        HandleGameEventResponse(Error::FakeError(), batch, std::nullopt, userId);
        return;
    }
    try {
        SetAges(batch);
        const GameEventBatchRequestDto request{
            .gameEvents = batch,
            .installId = installId,
            .retryCount = retryTracker.GetRetryCount(),
            .builtInMultiConfigVersion = builtInMultiConfigVersion,
        };
        const std::string body = ToJson(request, {.omitDefaults = true});
        const std::string sentUserId = saveData.GetUserData().userId;
        gameServiceClient.GameEventBatch(body, sentUserId, SessionHandler::SessionId(),
                                         TimeoutAtRetry::Get(retryTracker.GetRetryCount(), devSizedBatches),
                                         Bind(this, [this, batch = std::move(batch), sentUserId](
                                                        std::optional<std::string> answer, MaybeError error) {
                                             HandleGameEventResponse(std::move(error), batch, answer, sentUserId);
                                         }));
    } catch (const std::exception& exception) {
        ZTLogger::LogError("Encountered exception when sending batch of gameEvents: {}", exception.what());
        isSending = false;
        eventIdsInFlight.clear();
    }
}

void GameEventQueueProcesser::FailSend(const Error& error) {
    retryTracker.TriggerWaitForRetry();
    failedLastSend = true;
    failedToGetResponse = WebErrorExtension::FailedToGetResponse(error);
    gameEventBatchError(error);
}

void GameEventQueueProcesser::HandleGameEventResponse(MaybeError error, const std::vector<GameEvent>& gameEventsSent,
                                                      const std::optional<std::string>& gameEventResultData,
                                                      const std::string& sentUserId) {
    if (debug_failToReadResponseOfNextBatch) {
        error = Error::FakeError();
    }
    // Whatever happens, the queue goes on: a listener that throws must not hold it up for good.
    try {
        if (sentUserId != userId) {
            retryTracker.TriggerWaitForRetry();
        } else if (error || !gameEventResultData) {
            FailSend(error.value_or(WebError::FromFailure(std::nullopt)));
        } else {
            HandleAcceptedBatch(gameEventsSent, *gameEventResultData);
        }
    } catch (...) {
        isSending = false;
        eventIdsInFlight.clear();
        throw;
    }
    isSending = false;
    eventIdsInFlight.clear();
}

void GameEventQueueProcesser::HandleAcceptedBatch(const std::vector<GameEvent>& gameEventsSent,
                                                  const std::string& gameEventResultData) {
    std::vector<EventResultDto> results;
    try {
        auto parsed = FromJson<GameEventResults>(gameEventResultData, {.source = "game event batch"});
        if (!parsed.eventResults) {
            throw ArchiveError("The answer has no eventResults");
        }
        results = std::move(*parsed.eventResults);
    } catch (const std::exception& fault) {
        // Nothing leaves the queue; the batch goes again after a wait, so an unreadable answer cannot spin the queue.
        ZTLogger::LogWarning("Failed to deserialize object GameEventResults because: {}", fault.what());
        retryTracker.TriggerWaitForRetry();
        failedLastSend = true;
        failedToGetResponse = false;
        return;
    }
    gameEventResponseIgnorer.Apply(results);

    std::vector<GameEventErrorWrapper> errors;
    for (const EventResultDto& result : results) {
        std::optional<Error> resultError = GameEventErrorExtractor::GetError(result);
        if (!resultError) {
            continue;
        }
        const GameEvent* sent = FindEvent(gameEventsSent, result.eventId);
        errors.push_back({
            .eventResultType = result.eventResultType,
            .error = std::move(*resultError),
            .eventId = result.eventId,
            .eventType = sent != nullptr ? sent->gameEventType : std::string(),
            .eventTimestamp = sent != nullptr ? sent->createdOn : std::string(),
            .skipUploadLogs =
                result.failure && result.failure->failureData && result.failure->failureData->skipUploadLogs,
        });
    }
    if (std::ranges::any_of(errors, [](const GameEventErrorWrapper& e) { return e.eventResultType == kReconcile; })) {
        retryTracker.TriggerWaitForRetry();
        failedLastSend = true;
        failedToGetResponse = false;
        return;
    }

    for (const EventResultDto& result : results) {
        if (FindEvent(gameEventsSent, result.eventId) == nullptr) {
            ZTLogger::LogError("Failed to find game event request for response {}", result.eventId);
        }
    }
    std::erase_if(gameEventQueue.gameEvents, [&](const GameEvent& queued) {
        return FindEvent(gameEventsSent, queued.eventId) != nullptr && FindResult(results, queued.eventId) != nullptr;
    });
    SaveQueue(userId, gameEventQueue);

    ForceQueueFlush();
    retryTracker.ResetRetryCount();
    failedLastSend = false;
    failedToGetResponse = false;

    GameEventBatchCallbackDispatcher::DispatchCallbacks(gameEventsSent, results, &restoredEventAnswered);

    bool willUpdatePlayerState = false;
    try {
        batchResponseProcessor.ReceiveBatchResponse(gameEventResultData, willUpdatePlayerState);
    } catch (const std::exception& fault) {
        // The events are answered and called back; the state that came with them is fetched whole instead.
        ZTLogger::LogError("Could not read the game state of a batch answer: {}", fault.what());
        doFullSync = true;
    }
    if (willUpdatePlayerState || !errors.empty()) {
        RaiseWarnings(errors);
        if (willUpdatePlayerState) {
            ZTLogger::LogWarning("Batch result contained player state.");
            if (numberOfEventsToFlush == 0) {
                if (doFullSync || fullSyncInterrupted) {
                    ZTLogger::LogDebug(CommonLogCategory::Network,
                                       "Ignoring full sync since last part of batch contained player state.");
                }
                doFullSync = false;
                fullSyncInterrupted = false;
            }
        }
        if (numberOfEventsToFlush > 0) {
            doFullSync = true;
        }
    }
    if (!doFullSync) {
        batchResponseProcessor.ProcessBatchResponse();
    }
}

void GameEventQueueProcesser::RaiseWarnings(const std::vector<GameEventErrorWrapper>& errors) {
    for (const GameEventErrorWrapper& wrapper : errors) {
        if (wrapper.error.ErrorCode() == ErrorCodes::aged_message) {
            continue;
        }
        std::string createdText;
        try {
            if (std::optional<DateTime> created = StringExtension::ToDateTimeUtcFromUnixMs(wrapper.eventTimestamp)) {
                createdText = created->ToString();
            }
        } catch (const std::exception&) {
            createdText = wrapper.eventTimestamp;
        }
        ZTLogger::LogWarning("Sync warning for event: {}, {} at: {} UTC ({}): {}", wrapper.eventType, wrapper.eventId,
                             createdText, wrapper.eventTimestamp, wrapper.error.Message());
        gameEventWarning(wrapper.eventId, wrapper.error, wrapper.eventType, wrapper.eventTimestamp,
                         wrapper.skipUploadLogs);
    }
}

void GameEventQueueProcesser::DoFullSync() {
    ZTLogger::LogDebug(CommonLogCategory::Network, "DOING FULL SYNC");
    isSending = true;
    isSendingFullSync = true;
    const std::string sentUserId = saveData.GetUserData().userId;
    const PlayerEventVersions versions{
        .universeVersion = universeVersion,
        .gameConfigVersion = gameConfigVersion,
        .multiConfigVersion = multiConfigVersion,
        .builtInMultiConfigVersion = builtInMultiConfigVersion,
        .cheatOverrideGameConfig = cheatOverrideGameConfig,
        .overrideMultiConfig = cheatOverrideMultiConfig,
    };
    gameServiceClient.GetPlayerState(
        versions, Bind(this, [this, sentUserId](std::optional<GetPlayerResponseDto> answer, MaybeError error) {
            OnFullSync(std::move(answer), std::move(error), sentUserId);
        }));
}

void GameEventQueueProcesser::OnFullSync(std::optional<GetPlayerResponseDto> answer, MaybeError error,
                                         const std::string& sentUserId) {
    // Whatever the game does with the state, the queue goes on: a receiver that throws must not hold it up for good.
    try {
        try {
            if (sentUserId == userId) {
                ApplyFullSync(std::move(answer), std::move(error));
            }
        } catch (const std::exception& exception) {
            ZTLogger::LogError("Encountered exception when applying the full player state: {}", exception.what());
            FailFullSync(Error(ErrorCodes::unreadable_error, "The player state could not be applied"));
        }
    } catch (...) {
        isSending = false;
        isSendingFullSync = false;
        throw;
    }
    isSending = false;
    isSendingFullSync = false;
}

void GameEventQueueProcesser::ApplyFullSync(std::optional<GetPlayerResponseDto> answer, MaybeError error) {
    const bool interrupted = fullSyncInterrupted;
    if (interrupted) {
        doFullSync = true;
        fullSyncInterrupted = false;
    }
    if (!error && !answer) {
        error = Error(ErrorCodes::unreadable_error, "The full state answer has no player");
    }
    if (!error && !interrupted) {
        gameStateSynchronizer.OnAnyServerGameResponse();
        // The back-off is reset only once the state is in: one that cannot be applied is asked for again after a
        // wait, never at once.
        if (gameStateSynchronizer.SetProgression(answer->player.text)) {
            doFullSync = false;
        } else {
            error = Error(ErrorCodes::unreadable_error, "The player state could not be applied");
        }
    }
    if (error) {
        FailFullSync(*error);
        return;
    }
    retryTracker.ResetRetryCount();
    failedLastSend = false;
    failedToGetResponse = false;
}

void GameEventQueueProcesser::FailFullSync(const Error& error) {
    retryTracker.TriggerWaitForRetry();
    failedLastSend = true;
    failedToGetResponse = WebErrorExtension::FailedToGetResponse(error);
    fullSyncError(error);
}

void GameEventQueueProcesser::OnUserDataSaved(const std::string& savedUserId) {
    if (savedUserId == userId || savedUserId.empty()) {
        return;
    }
    ZTLogger::LogDebug("User id changed. Previous: {}, new: {}", userId, savedUserId);
    if (userId.empty()) {
        std::vector<GameEvent> kept = std::move(gameEventQueue.gameEvents);
        gameEventQueue = LoadQueue(savedUserId);
        for (GameEvent& gameEvent : kept) {
            gameEventQueue.gameEvents.push_back(std::move(gameEvent));
        }
        SaveQueue(savedUserId, gameEventQueue);
        SaveQueue("", GameEventQueue());
    } else {
        gameEventQueue = LoadQueue(savedUserId);
    }
    userId = savedUserId;
}

}  // namespace grix
