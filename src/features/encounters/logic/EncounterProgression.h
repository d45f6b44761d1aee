#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/Tracked.h"
#include "features/encounters/logic/IEncounterSynchronizer.h"

namespace grix {

class GameConfig;
class GameServices;
class Settings;
class UserProgression;
class UserProgressionData;
enum class GameMode;
struct CrusadeGameRoundEvent;
struct EncounterEndData;
struct LocationConfig;
struct Product;

/// How a battle is started; what the world tutorial and the loader need of the encounter progression.
class IEncounterProgression {
public:
    virtual ~IEncounterProgression() = default;

    virtual void StartEncounter(const std::shared_ptr<Encounter>& encounter,
                                StartEncounterCompleted startEncounterCompletedCallback,
                                std::shared_ptr<const Product> startEncounterProduct, bool cheat, bool cheatOffline,
                                bool cheatEnergy) = 0;
};

/// The one gate through which every battle is started, auto-won, completed or silently abandoned. It applies the
/// local rules, books a finished battle in the player record, hands the server side to the encounter synchroniser,
/// and raises the four encounter events that input blocking, quests, notifications and the post-game screen follow.
class EncounterProgression : public IEncounterProgression, public Tracked {
public:
    using StartEncounterCompleted = grix::StartEncounterCompleted;
    using CompleteEncounterCompleted = grix::CompleteEncounterCompleted;
    using FailEncounterCompleted = grix::FailEncounterCompleted;

    /// The energy that the developer switch grants a player who cannot pay.
    static constexpr int cheatEnergyAmount = 35;

    EncounterProgression(UserProgression& userProgression, UserProgressionData& userProgressionData, Settings& settings,
                         const GameConfig& gameConfig, std::unique_ptr<IEncounterSynchronizer> encounterSynchronizer,
                         GameServices* gameServices);
    ~EncounterProgression() override;

    /// Just before a start is committed.
    Event<> onEncounterStarting;
    /// After the synchroniser answered a start, with success or an error.
    Event<> onEncounterStarted;
    /// When a battle ends, before any bookkeeping; `raid` is always false from here.
    Event<const std::shared_ptr<Encounter>&, const EncounterEndData&, bool> onEncounterCompleted;
    /// When the completion's result is known.
    Event<const std::shared_ptr<Encounter>&, const EncounterEndData&, const std::optional<CompleteEncounterResponse>&>
        onEncounterCompletedAndStateUpdated;
    /// The server refused a battle that had begun on the device without waiting for it: the game round's id. The
    /// start's energy is back; whatever shows that battle leaves it.
    Event<const std::string&> onEncounterStartRefused;

    /// The server refused the end of a battle that the device had applied without waiting for it: the game round's
    /// id. The server's state takes back what the device applied; whatever shows that battle's result leaves it.
    Event<const std::string&> onEncounterEndRefused;

    /// Whether the server refused the start of that round after it had begun on the device, during this run.
    bool WasStartRefused(const std::string& gameRoundId) const;
    /// Whether the server refused the end of that round after the device had applied it, during this run.
    bool WasEndRefused(const std::string& gameRoundId) const;
    /// Whether the player has yet to hear of a refused start, of this run or of an earlier one. The screen that
    /// tells the player (the pre-game screen, during the hand-over or as the battle gives way to it) says so with
    /// `StartRefusalTold`; the map tells what no other screen did.
    bool HasUntoldStartRefusal() const { return startRefusalUntold; }
    void StartRefusalTold() { startRefusalUntold = false; }

    /// Keeps the report of the battle of that round as it stands, for the loss that the next start reports when the
    /// game is closed before the battle ends. Nothing for another round, or for a mode that keeps no battle under way.
    void KeepReportOfBattle(const std::string& gameRoundId, const LevelPlayData& levelPlayData);
    /// The place of a battle that the closing of the game cut short and this start counted as lost, until
    /// `CutShortBattleTold`; empty otherwise. Kept on disk, so a game closed again before the map tells still tells.
    const std::string& GetUntoldCutShortBattle() const;
    /// The text key of the notice of that loss, in the words of the battle's mode: what its start took stays spent.
    std::string GetCutShortNotice() const;
    void CutShortBattleTold();

    /// At the current server time.
    void StartEncounter(const std::shared_ptr<Encounter>& encounter,
                        StartEncounterCompleted startEncounterCompletedCallback,
                        std::shared_ptr<const Product> startEncounterProduct, bool cheat, bool cheatOffline,
                        bool cheatEnergy) override;
    /// `startEncounterProduct` is the pre-game product that the player pays to play, normally none.
    void StartEncounter(const std::shared_ptr<Encounter>& encounter, DateTime serverNow,
                        StartEncounterCompleted startEncounterCompletedCallback,
                        std::shared_ptr<const Product> startEncounterProduct, bool cheat, bool cheatOffline,
                        bool cheatEnergy);
    void AutoWinEncounter(const std::shared_ptr<Encounter>& encounter, DateTime serverNow,
                          CompleteEncounterCompleted autoWinEncounterCompletedCallback, bool cheat, bool cheatEnergy);
    /// `failEncounterCallback` may be empty.
    void CompleteEncounter(const std::shared_ptr<Encounter>& encounter, const LevelPlayData* levelPlayData,
                           const EncounterEndData& encounterEndData, CompleteEncounterCompleted completeCallback,
                           FailEncounterCompleted failEncounterCallback);
    void FailEncounterSilently(const std::string& locationId, const std::string& gameRoundId);
    void FailEncounterSilentlyForCrusade(const std::string& gameRoundId,
                                         const std::vector<CrusadeGameRoundEvent>& crusadeGameRoundEvents);
    /// True for every mode but PvP; for PvP, when its line-up has a unit of each of the four elements.
    bool IsValidPvpLineup(GameMode gameMode) const;

    /// These log the error and hand it to the callback without a response.
    static void StartEncounterError(const StartEncounterCompleted& callback, const std::string& errorCode,
                                    const std::string& message);
    static void CompleteEncounterError(const CompleteEncounterCompleted& callback, const std::string& errorCode,
                                       const std::string& message);

    // Developer operations: the debug menus, tests and the battle scene's cheat keys.

    void Cheat_StartAndCompleteEncounter(const std::shared_ptr<Encounter>& encounter,
                                         StartEncounterCompleted encounterStartedCallback,
                                         CompleteEncounterCompleted encounterCompletedCallback, bool cheat,
                                         bool cheatEnergy, bool cheatStartOffline);
    static LevelPlayData GetLevelPlayDataForCheat(const Encounter& encounter, int unitLootSeed,
                                                  const GameConfig& gameConfig);
    void Cheat_CompleteEncounterAndStartNext(const std::shared_ptr<Encounter>& encounter,
                                             const std::shared_ptr<Encounter>& nextEncounter,
                                             const std::string& currentLocationGameRoundId,
                                             StartEncounterCompleted startEncounterCallback);
    /// False when the encounter cannot be played this way; `callback` gets the start's error or the completion's.
    bool CheatMainStoryEncounter(const LocationConfig* location, int encounterIndex,
                                 std::function<void(MaybeError)> callback, bool cheat, bool cheatEnergy,
                                 bool cheatStartOffline);

    IEncounterSynchronizer& GetEncounterSynchronizer() { return *encounterSynchronizer; }

private:
    void CompleteEncounterInternal(const std::shared_ptr<Encounter>& encounter, const LevelPlayData* levelPlayData,
                                   const EncounterEndData& encounterEndData,
                                   CompleteEncounterCompleted completeCallback,
                                   FailEncounterCompleted failEncounterCompletedCallback);
    /// Empty when the live-event rules allow the start, else the refusal's message.
    std::string CheckLiveEvent(const Encounter& encounter, DateTime serverNow, bool cheat, bool waiveCooldown) const;
    void OnStartRefused(const std::string& gameRoundId, const Error& error);
    void OnEndRefused(const std::string& gameRoundId, const Error& error);
    void OnCutShortLossTaken(const std::string& locationId);
    /// What the device made of a refused battle differs from the server's record on purpose, until the server's next
    /// state takes it back: that state is asked for, and its one difference is no fault.
    void TakeBackTheServersRecord();
    std::string CheckLocationState(const Encounter& encounter, DateTime serverNow, bool startProductGiven,
                                   bool cheat) const;

    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    Settings& settings;
    const GameConfig& gameConfig;
    std::unique_ptr<IEncounterSynchronizer> encounterSynchronizer;
    /// Null where no services run.
    GameServices* gameServices;
    std::unordered_set<std::string> refusedGameRounds;
    std::unordered_set<std::string> refusedEndRounds;
    bool startRefusalUntold = false;
};

}  // namespace grix
