/*
 * Feeds simulation answers to the two static checks that compare them with what was expected, and
 * watches the errors they log. The log is all the tests look at, so each expected error is
 * registered before the call that causes it.
 */
#include <gtest/gtest.h>

#include "content/modes/TreasureCavesConfig.h"
#include "features/treasurecaves/logic/TreasureCavesSimulationProgression.h"
#include "messages/responses/GameModeResponses.h"
#include "progress/caves/TreasureCavesSimulationData.h"
#include "support/TestLog.h"

namespace grix {
namespace {

SimulateTreasureCavesRunLineupDto Lineup(const std::vector<std::string>& unitIds) {
    SimulateTreasureCavesRunLineupDto lineup;
    // The unit list is optional: an empty list is present, while a default lineup has none and
    // counts as missing.
    lineup.units.emplace();
    for (const std::string& id : unitIds) {
        lineup.units->push_back({.unitId = id});
    }
    return lineup;
}

TEST(TreasureCavesSimulation, AnsweredLineupsAreComparedAsMultisetsOfUnits) {
    TestLog::ExpectError("Missing unit c in lineup in simulation response");
    TestLog::ExpectError("Simulation response had unit b in lineup which was not expected");
    // The a and one b find their match. The second b is left over and c is never found, so one
    // answer gives two errors.
    TreasureCavesSimulationProgression::ValidateSimulationLineup(Lineup({"a", "b", "b"}), {"a", "b", "c"});

    // The same units in another order are no mismatch.
    TreasureCavesSimulationProgression::ValidateSimulationLineup(Lineup({"d", "c", "b", "a"}), {"a", "b", "c", "d"});

    TestLog::ExpectError("Missing units in lineup in simulation response");
    TreasureCavesSimulationProgression::ValidateSimulationLineup(SimulateTreasureCavesRunLineupDto{}, {"a"});
}

TEST(TreasureCavesSimulation, APowerOrCountMismatchStopsTheComparison) {
    TreasureCavesSetConfig set;
    set.scoreTarget = 10;
    set.encounterPower = 100;
    const TreasureCavesSimulationData prediction({}, set, {});

    TestLog::ExpectError("Missing validation data in simulation response");
    TreasureCavesSimulationProgression::ValidateSimulationResult(prediction, std::nullopt);

    // The power is already wrong here, but the error expected is the missing lineups, because
    // their presence is checked first.
    SimulateTreasureCavesRunLineupsDto answered{.power = 5};
    TestLog::ExpectError("Missing lineup data in simulation response");
    TreasureCavesSimulationProgression::ValidateSimulationResult(prediction, answered);

    // The list is now present but empty, so the power difference of 5 against 0 is reached.
    answered.lineups.emplace();
    TestLog::ExpectError("Simulation mismatch power5 expected 0");
    TreasureCavesSimulationProgression::ValidateSimulationResult(prediction, answered);

    answered.power = 0;
    // With the power equal at last, one lineup against none predicted is the next difference.
    answered.lineups->push_back(Lineup({"a"}));
    TestLog::ExpectError("Simulation mismatch num lineups 1 expected 0");
    TreasureCavesSimulationProgression::ValidateSimulationResult(prediction, answered);
}

}  // namespace
}  // namespace grix
