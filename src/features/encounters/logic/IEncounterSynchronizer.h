#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "sdk/web/Error.h"

namespace grix {

struct CrusadeGameRoundEvent;
struct EnemyKilledData;
struct Encounter;
struct LevelPlayData;
struct LootResult;
struct Reward;

/// A start's answer: exactly one of the two is set.
using StartEncounterCompleted = std::function<void(std::optional<StartEncounterResponse>, MaybeError)>;
/// A completion's answer; the response is absent after a local refusal.
using CompleteEncounterCompleted = std::function<void(MaybeError, std::optional<CompleteEncounterResponse>)>;
using FailEncounterCompleted = std::function<void(MaybeError, std::optional<CompleteEncounterResponse>)>;

/// The server side of an encounter: how starts, completions, failures and auto-wins reach the back end and how their
/// answers come back. Encounters that need no connection are answered before the call returns.
class IEncounterSynchronizer {
public:
    virtual ~IEncounterSynchronizer() = default;

    /// A start that was answered at once, without waiting for the server, and that the server then refused: its game
    /// round id and the refusal. The round is closed and the start's energy is back by then.
    Event<const std::string&, const Error&> onStartRefusedAfterItBegan;
    /// An end (a win or a defeat) that the server refused: its game round id and the refusal. The device counted the
    /// end as it sent it (the place, the experience, the events' progress, and the loot of an end answered at once),
    /// so the server's state is to take that back; raised before the end's own callback.
    Event<const std::string&, const Error&> onEndRefused;
    /// The back end took the loss of a battle that the closing of the game cut short in an earlier run: its place.
    /// The back end counted the loss as the mode counts one, which the device has yet to take from it.
    Event<const std::string&> onCutShortLossTaken;

    virtual void StartEncounter(const std::shared_ptr<Encounter>& encounter, DateTime clientNow, DateTime serverNow,
                                StartEncounterCompleted startEncounterCompletedCallback, bool cheat, bool cheatOffline,
                                bool payToPlay) = 0;
    virtual void CompleteEncounter(const std::shared_ptr<Encounter>& encounter, bool victory,
                                   bool encounterCompletedBefore, std::shared_ptr<const Reward> reward,
                                   const std::vector<EnemyKilledData>& enemiesKilled,
                                   const LootResult& enemiesKilledLoot, const LevelPlayData* levelPlayData,
                                   const std::string& gameRoundId, bool delayedLoot, int score,
                                   CompleteEncounterCompleted completeCallback,
                                   FailEncounterCompleted failEncounterCompletedCallback, bool cheat) = 0;
    virtual void FailEncounterSilentlyForCrusade(const std::string& locationId, const std::string& gameRoundId,
                                                 const std::vector<CrusadeGameRoundEvent>& crusadeGameRoundEvents) = 0;
    virtual void FailEncounterSilently(const std::string& locationId, const std::string& gameRoundId) = 0;
    virtual void AutoWinEncounter(const std::shared_ptr<Encounter>& encounter, int power, int score, DateTime serverNow,
                                  CompleteEncounterCompleted autoWinEncounterCompleteCallback, bool cheat) = 0;
};

}  // namespace grix
