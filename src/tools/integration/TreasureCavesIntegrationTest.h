#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/DateTime.h"
#include "base/Tracked.h"
#include "tools/integration/IIntegrationTestable.h"

namespace grix {

class GameConfig;
class UserProgression;
class UserProgressionData;
enum class UnitElement;
struct Encounter;
struct LocationConfig;
struct PlayedBattle;
struct StartEncounterResponse;
struct TreasureCaveProgressionData;
struct UnitTypeConfig;
struct Universe;

/// Clears every treasure cave of the content against the back end: each cave's current encounter is started and
/// reported won with a score rolled from a large loot, each completed set is claimed, until no cave is left. The run's
/// first fight is played out instead, as a player plays it, by creatures raised to their top rank, and reported as the
/// device reports it. One per treasure-caves sequence of the root suite, which ticks it.
class TreasureCavesIntegrationTest : public IIntegrationTestable, public Tracked {
public:
    TreasureCavesIntegrationTest(GameConfig& gameConfig, UserProgression& userProgression, const Universe& universe);
    ~TreasureCavesIntegrationTest() override;

    /// The step driver: starts the next cave action once the one before it has answered.
    void OnUpdate() override;
    std::vector<NamedTestMethod> GetTests() override;

    /// The hero at level 10 and every unit, by cheat.
    void TreasureCavesInit(TestCallback callback);
    /// Arms the driver, which completes the callback once no cave is left.
    void TreasureCavesProgressAsync(TestCallback callback);

    /// The first cave of the content, in its table's order, that is not completed; null when none is left.
    std::shared_ptr<TreasureCaveProgressionData> GetNextTreasureCave() const;
    /// One unit of each element, red, yellow, green and purple, from those given; null for an element without one.
    static std::vector<const UnitTypeConfig*> GetLineup(const std::vector<const UnitTypeConfig*>& availableUnits);
    static const UnitTypeConfig* GetUnitOfColor(const std::vector<const UnitTypeConfig*>& availableUnits,
                                                UnitElement color);

    GameConfig& gameConfig;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    const Universe& universe;
    TestCallback treasureCavesTestCallback;
    bool startNextTreasureCavesStep = false;
    /// Whether the run's fight played out has been started.
    bool playedAFight = false;

private:
    /// A fight played out, whose report waits for the back end's clock to have run the battle's time.
    struct PendingReport {
        std::shared_ptr<Encounter> encounter;
        std::shared_ptr<TreasureCaveProgressionData> cave;
        std::shared_ptr<PlayedBattle> played;
        DateTime due;
    };

    /// Starts the next cave's encounter; false when no cave is left.
    bool NextTreasureCavesStep();
    void OnStarted(const std::shared_ptr<Encounter>& encounter,
                   const std::shared_ptr<TreasureCaveProgressionData>& cave, const StartEncounterResponse& started);
    /// The locations that the caves' lock asks to be completed, completed by the developers' progress cheat.
    void CompleteLockingLocations(const LocationConfig& caves);
    /// Plays the started fight out; its report is sent from the update once it is due.
    void PlayOut(const std::shared_ptr<Encounter>& encounter, const std::shared_ptr<TreasureCaveProgressionData>& cave,
                 const StartEncounterResponse& started);
    void SendPlayedReport();
    void OnCompleted(const std::shared_ptr<TreasureCaveProgressionData>& cave);
    /// Ends the test with the error.
    void Fail(const Error& error);

    std::optional<PendingReport> pendingReport;
};

}  // namespace grix
