/*
 * Prepares test batches from data that arrives later: each entry point resets the run count and
 * the event queue, sends a request or starts a coroutine, and returns. Bounties, guild bosses and
 * the boss arena store their encounters first and call Go() last. The boss arena takes two
 * coroutines: the first makes a new user and starts a live event schedule, and the answer to that
 * starts the second, which polls the user's record until the event has started. The handlers share
 * runsRemaining, which several failure paths set to 0, and debugState, which tells how far the
 * boss arena has come.
 */
#include <algorithm>

#include <fmt/format.h>

#include "base/Enum.h"
#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Universe.h"
#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Time.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/liveevents/logic/LiveEventsProgression.h"
#include "messages/responses/DeveloperResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"
#include "tools/headless/BotData.h"
#include "tools/headless/GameTester.h"

// The set-ups of the programs that play what only the back end hands out: they ask for it through the full
// composition root, and start the batch once it is in.

namespace grix {
namespace {

constexpr std::string_view kBountyMobsEvent = "eventconfig_bounty_mobs_1";
constexpr std::string_view kBountyMobsTier = "3";
/// Seconds of the boss-arena set-up's pauses.
constexpr float kNewUserPause = 5;
constexpr float kShortPause = 0.2f;
constexpr float kRemovePause = 0.5f;
constexpr float kQueuePause = 1;
/// One-second waits for the queue to empty before the set-up gives up.
constexpr int kMaxQueueWaits = 31;
// Both limits count from the start of the same wait, so a full sync at 3 seconds leaves about 10
// more for the live event to turn up.
constexpr float kFullSyncAfterSeconds = 3;
constexpr float kGiveUpAfterSeconds = 13;
constexpr int kEventHours = 4;

Globals& Root() {
    return *Globals::Get(true, true, false);
}

// debugState is static, so each call replaces the one text that all GameTester objects share.
void SetDebugState(std::string text) {
    GameTester::debugState = std::move(text);
}

}  // namespace

// Must run before the request goes out: a failed answer sets runsRemaining to 0, and setting the
// count afterwards would undo that.
void GameTester::StartServerSetup() {
    runsRemaining = config.numRuns;
    Root().gameEventService->Debug_ClearEventQueue();
}

// Bounty

std::vector<std::shared_ptr<Encounter>> GameTester::SliceBountyEncounters(
    const std::vector<std::shared_ptr<Encounter>>& all, int indexFrom, int indexTo) {
    // The range is half-open and clamped to the list. With 5 encounters, 2 to 4 takes indices 2
    // and 3, and -1 to 9 takes all five. An indexTo at or below indexFrom gives an empty list.
    const int end = std::min(indexTo, static_cast<int>(all.size()));
    std::vector<std::shared_ptr<Encounter>> taken;
    for (int index = std::max(0, indexFrom); index < end; ++index) {
        taken.push_back(all[static_cast<size_t>(index)]);
    }
    return taken;
}

void GameTester::GetAndStartBounties() {
    StartServerSetup();
    BountyProgression& bounties = *Root().userProgression->bountyProgression;
    // Subscribing comes before the request, so that an answer raised during the call itself would
    // still reach the handler.
    bounties.onGetBounties.Subscribe(this, &GameTester::OnBountiesReceived);
    bounties.GetBounties(true, true);
}

void GameTester::OnBountiesReceived(bool success) {
    Globals& root = Root();
    // Unsubscribes before anything else, on success and failure alike, so that a later refresh of
    // the bounties can't start a second batch through this handler.
    root.userProgression->bountyProgression->onGetBounties.Unsubscribe(this, &GameTester::OnBountiesReceived);
    if (!success) {
        ZTLogger::LogError("The back end did not hand out the bounties");
        runsRemaining = 0;
        return;
    }
    ZTLogger::LogDebug("Got very many bounties:");
    for (const std::shared_ptr<BountyProgressionData>& bounty : root.userProgressionData->bounties.bounties) {
        if (bounty != nullptr) {
            ZTLogger::LogDebug("{}\t{}", bounty->bountyProgressId, bounty->tierEncounters.size());
        }
    }

    const std::string bountyId = config.bountyProgressId.value_or("");
    const std::shared_ptr<BountyProgressionData> bounty = root.userProgressionData->bounties.GetBounty(bountyId, true);
    // The id comes from the configuration and may match nothing in the record; the set-up then
    // ends here, with no runs left and without reaching Go().
    if (bounty == nullptr) {
        runsRemaining = 0;
        return;
    }
    // The encounters are resolved against the universe, cut to the configured range and stored
    // before Go() starts the batch.
    SetFixedBountyEncounters(
        bountyId, SliceBountyEncounters(bounty->GetBountyEncounters(*root.universe), config.indexFrom, config.indexTo));
    Go();
}

// Bounty mobs

void GameTester::GetAndStartBountyMobs() {
    StartServerSetup();
    // The callback's argument carries no data, so the mobs are read from the user's record once
    // the call has answered.
    Root().userProgression->liveEventsProgression->Cheat_GetAllMobs(Bind(this, [](std::nullptr_t) {
        const UserProgressionData& record = *Root().userProgressionData;
        ZTLogger::LogDebug("Got very many bounty mobs:");
        std::string listed;
        for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : record.liveEvents.liveEvents) {
            if (liveEvent == nullptr) {
                continue;
            }
            // A live event read from the back end always has its list; "null" stands for one that has none.
            listed += fmt::format(
                "{}\t{}\t{}\n", liveEvent->liveEventId, EnumName(liveEvent->type),
                liveEvent->encounters.empty() ? std::string("null") : std::to_string(liveEvent->encounters.size()));
        }
        // Gives "eventconfig_bounty_mobs_1_tier_3". If the record holds that live event, the
        // rarities of its encounters follow the general list in the same log entry.
        const std::string tierId = fmt::format("{}_tier_{}", kBountyMobsEvent, kBountyMobsTier);
        if (const std::shared_ptr<LiveEventProgressionData> tier = record.liveEvents.GetLiveEvent(tierId, false)) {
            for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : tier->encounters) {
                if (encounter != nullptr) {
                    listed += fmt::format("{}\n", EnumName(encounter->rarity));
                }
            }
        }
        // The text is passed as an argument and not as the format string, so a brace inside an id
        // isn't read as a placeholder.
        ZTLogger::LogDebug("{}", listed);
    }));
}

// Guild boss

void GameTester::GetAndStartGuildBoss() {
    StartServerSetup();
    Root().gameEventService->Cheat_GetAllGuildDungeons(
        Bind(this, [this](std::optional<CheatGetAllGuildDungeonsResponseDto> answer, const MaybeError& error) {
            // An error and a missing answer both end the set-up; the check has to come before
            // *answer is read below.
            if (error || !answer) {
                ZTLogger::LogError("The back end did not hand out the guild dungeons: {}",
                                   error ? error->GetErrorMessage() : std::string("no answer"));
                runsRemaining = 0;
                return;
            }
            ZTLogger::LogDebug("Got very many guild dungeon encounters:");
            // Taken by reference, so Init fills the shared bot data and not a local copy. It has
            // to be filled before Go().
            GuildBossBotData& botData = GuildBossBotData::Get();
            botData.Init(*answer);
            std::string listed;
            for (const CurrentGuildBossSetDto& set : botData.allSets) {
                listed += fmt::format("{} {}\n", set.tier, set.set);
                for (const GuildBossEncounterDto& encounter : set.encounters) {
                    listed += fmt::format("{} {} {}\n", encounter.levelId, encounter.type, encounter.power);
                }
            }
            ZTLogger::LogDebug("{}", listed);
            Go();
        }));
}

// Boss arena

std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> GameTester::CollectEventEncounters(
    const std::vector<std::shared_ptr<LiveEventProgressionData>>& liveEvents) {
    // Merges the fights of all given live events into one list, in the order they are met. Live
    // events that are null, of another type or without encounters are passed over.
    std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> fights;
    std::string listed;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent == nullptr || liveEvent->type != LiveEventType::Encounter || liveEvent->encounters.empty()) {
            continue;
        }
        listed += liveEvent->liveEventConfigId + "[";
        for (const std::shared_ptr<LiveEventEncounterProgressionData>& fight : liveEvent->encounters) {
            if (fight == nullptr) {
                continue;
            }
            // The id is listed before the duplicate check, so the log can show more ids than the
            // total at its end.
            listed += fight->levelId + ",";
            // Two fights count as the same only if both level and power match: one level at power
            // 100 and 200 stays in twice, a second one at 100 is dropped. The kept entries can be
            // dereferenced freely because null fights never get in.
            const bool known = std::ranges::any_of(fights, [&fight](const auto& kept) {
                return kept->levelId == fight->levelId && kept->power == fight->power;
            });
            if (!known) {
                fights.push_back(fight);
            }
        }
        listed += "]\n";
    }
    ZTLogger::LogError("{}total of {} encounters", listed, fights.size());
    return fights;
}

void GameTester::TrimEventEncounters(std::vector<std::shared_ptr<LiveEventEncounterProgressionData>>& fights,
                                     int indexFrom, int indexTo) {
    // Here indexTo is inclusive, unlike in SliceBountyEncounters, and 0 or less leaves the tail
    // alone. The tail is cut first so that both indices still refer to the untrimmed list: of 10
    // fights, 2 to 5 first leaves 6, then drops the front 2 and keeps the original indices 2 to 5.
    if (indexTo > 0 && static_cast<size_t>(indexTo) + 1 < fights.size()) {
        ZTLogger::LogDebug("removing from index {}", indexTo + 1);
        fights.resize(static_cast<size_t>(indexTo) + 1);
        ZTLogger::LogDebug("count: {}", fights.size());
    }
    // An indexFrom at or past the end of what is left removes nothing, so this step never empties
    // the list.
    if (indexFrom > 0 && static_cast<size_t>(indexFrom) < fights.size()) {
        ZTLogger::LogDebug("removing index {} to {}", 0, indexFrom);
        fights.erase(fights.begin(), fights.begin() + indexFrom);
        ZTLogger::LogDebug("count: {}", fights.size());
    }
}

void GameTester::GetAndStartBossArenaEvents() {
    StartServerSetup();
    setupRoutine = Root().StartChildRoutine(BossArenaSetup(), "GameTesterBossArenaSetup");
}

// Brings the user to a known state before starting the schedule. The order matters, because
// PrepareBossArenaTest later collects the encounters of all live events in the record, and any
// left over from before would join the test.
Routine GameTester::BossArenaSetup() {
    SetDebugState("Waiting 5 seconds then creating new user");
    co_await Wait::Seconds(kNewUserPause);
    // This reference is used across all the pauses below, so the root has to outlive the
    // coroutine.
    Globals& root = Root();
    root.userProgression->Debug_NewUser();
    SetDebugState("Waiting 5 seconds then clearing event queue");
    co_await Wait::Seconds(kNewUserPause);

    SetDebugState("Clearing Event Queue");
    root.gameEventService->Debug_ClearEventQueue();
    co_await Wait::Seconds(kShortPause);
    // Scheduling is turned off ahead of the removal, so that it can't bring in new live events
    // once the old ones are gone.
    root.userProgression->debugProgression->SetNoLiveEventsScheduling(true);
    co_await Wait::Seconds(kShortPause);
    SetDebugState("Removing All Live Events");
    root.userProgression->liveEventsProgression->Cheat_RemoveAllLiveEvents();
    co_await Wait::Seconds(kRemovePause);

    int waits = 0;
    // An empty queue skips the loop. Otherwise the size is read again after each pause, and
    // running out of waits leaves the coroutine before any live event is requested.
    while (root.gameServices->GetGameEventQueueSize() > 0) {
        co_await Wait::Seconds(kQueuePause);
        if (++waits >= kMaxQueueWaits) {
            const std::string failure = "Waited for 30 seconds, event queue still not empty, bailing";
            SetDebugState(failure);
            ZTLogger::LogDebug("{}", failure);
            co_return;
        }
        SetDebugState(fmt::format("Waiting for event queue to empty, events in queue: {}",
                                  root.gameServices->GetGameEventQueueSize()));
    }

    const std::string scheduleId(kBossArenaScheduleId);
    SetDebugState(fmt::format("Cheat_StartLiveEvent with scheduleId: {}", scheduleId));
    // Read once, so that start and end are exactly four hours apart, for example 10:00 to 14:00
    // UTC.
    const DateTime now = TimeManager::CurrentClientTimeUtc();
    root.userProgression->liveEventsProgression->Cheat_StartLiveEvent(
        "", scheduleId, now, now + TimeSpan::FromHours(kEventHours),
        Bind(this, [this, scheduleId](std::optional<CheatStartLiveEventResponseDto> answer, const MaybeError& error) {
            if (error) {
                runsRemaining = 0;
                SetDebugState(fmt::format("Error when starting live event schedule: {}", scheduleId));
                ZTLogger::LogDebug("Got error when trying to start live event schedule: {}", scheduleId);
                return;
            }
            if (!answer) {
                runsRemaining = 0;
                const std::string failure = fmt::format("Something bad: {}", scheduleId);
                SetDebugState(failure);
                ZTLogger::LogDebug("{}", failure);
                return;
            }
            if (!answer->created) {
                const std::string failure = fmt::format("Failed to start live event: {}", answer->message);
                SetDebugState(failure);
                ZTLogger::LogDebug("{}", failure);
            }
            SetDebugState(
                fmt::format("Started schedule, waiting for main live event to be started: {}", answer->liveEventId));
            // The callback is a plain function and can't co_await, so the wait for the live event
            // runs as a coroutine of its own, with its handle kept in eventWaitRoutine.
            eventWaitRoutine = Root().StartChildRoutine(StartBossArenaWhenEventIsStarted(answer->liveEventId),
                                                        "GameTesterBossArenaEvent");
        }));
}

// Takes the id by value: the answer it comes from doesn't outlast the callback, while this
// coroutine runs on for seconds.
Routine GameTester::StartBossArenaWhenEventIsStarted(std::string liveEventId) {
    float untilFullSync = kFullSyncAfterSeconds;
    float untilGiveUp = kGiveUpAfterSeconds;
    bool synced = false;
    // The captured references stay valid between checks because the locals live in the suspended
    // coroutine's frame. Each check subtracts one frame's time, so the limits are right only if it
    // runs once per frame.
    co_await Wait::Until([this, &liveEventId, &untilFullSync, &untilGiveUp, &synced] {
        untilFullSync -= engine::Time::Delta();
        untilGiveUp -= engine::Time::Delta();
        Globals& root = Root();
        // untilFullSync stays below zero once it has run out; without the synced flag, each later
        // check would ask for another sync.
        if (untilFullSync <= 0 && !synced) {
            synced = true;
            SetDebugState("Live event not found, doing full sync");
            root.gameServices->SyncGameState();
        }
        // Giving up returns true as well, since that is the only way to end the wait.
        // PrepareBossArenaTest tells the two outcomes apart by looking the event up again.
        if (untilGiveUp <= 0) {
            runsRemaining = 0;
            SetDebugState("Live event still not found, I'm so sad");
            return true;
        }
        const std::shared_ptr<LiveEventProgressionData> liveEvent =
            root.userProgressionData->liveEvents.GetLiveEvent(liveEventId, false);
        if (liveEvent != nullptr && liveEvent->IsStarted()) {
            SetDebugState("Live event started");
            return true;
        }
        return false;
    });
    co_await Wait::Seconds(kShortPause);
    if (!PrepareBossArenaTest(liveEventId)) {
        co_return;
    }
    co_await Wait::Seconds(kShortPause);
    Go();
}

// Returns false, leaving the stored encounters untouched, unless the live event is in the record
// and has started. Go() must only follow a true result.
bool GameTester::PrepareBossArenaTest(const std::string& liveEventId) {
    const UserProgressionData& record = *Root().userProgressionData;
    const std::shared_ptr<LiveEventProgressionData> liveEvent = record.liveEvents.GetLiveEvent(liveEventId, false);
    if (liveEvent == nullptr || !liveEvent->IsStarted()) {
        return false;
    }
    // Takes the fights of all encounter events in the record, not just those of liveEventId.
    std::vector<std::shared_ptr<LiveEventEncounterProgressionData>> fights =
        CollectEventEncounters(record.liveEvents.GetLiveEvents(LiveEventType::Encounter));
    TrimEventEncounters(fights, config.indexFrom, config.indexTo);
    // The count is read before the move below, after which the contents of fights can't be relied
    // on.
    SetDebugState(fmt::format("starting test of {} encounters", fights.size()));
    SetEventEncounters(std::move(fights));
    return true;
}

}  // namespace grix
