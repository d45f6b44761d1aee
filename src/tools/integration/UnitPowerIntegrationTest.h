#pragma once

#include <string>
#include <vector>

#include "tools/integration/IIntegrationTestable.h"

namespace grix {

class GameConfig;
class ItemProgression;
class PlatformIntegrationTest;
class UnitProgression;
class UserProgression;
class UserProgressionData;
enum class UnitAbility;
struct UnitTypeConfig;

/// Checks that the client and the server compute the same power for each unit as the player holds it: the server's
/// figures come from a cheat game event, the client's from the calculator that the game shows.
class UnitPowerIntegrationTest : public IIntegrationTestable {
public:
    UnitPowerIntegrationTest(PlatformIntegrationTest& platformIntegrationTest, GameConfig& gameConfig,
                             UserProgression& userProgression);

    void OnUpdate() override {}
    /// The root suite's reset, then both comparisons.
    std::vector<NamedTestMethod> GetTests() override;
    void RunTests(TestCallback callback);

    void CompareUnitPowerForAllDefaultUnits(TestCallback callback);
    void CompareUnitPowerForCustomizedUnits(TestCallback callback);
    /// Fails after the last unit when any power differed, so that one run lists every mismatch.
    void CompareUnitPower(TestCallback callback, const std::vector<const UnitTypeConfig*>& units);

    /// Whether the unit was set up and appended.
    bool AddUnit(std::vector<const UnitTypeConfig*>& units, const UnitTypeConfig* unitTypeConfig, int unitRank,
                 int gemSlots, int abilitySpellLevel, int abilityAttackLevel, const std::string& idolLeft,
                 const std::string& idolRight);
    bool SetUnitRank(const UnitTypeConfig* unit, int rank);
    void SetAbilityLevel(const UnitTypeConfig* unitTypeConfig, UnitAbility unitAbility, int abilityLevel);

    GameConfig& gameConfig;
    UserProgression& userProgression;
    UserProgressionData& userProgressionData;
    UnitProgression& unitProgression;
    ItemProgression& itemProgression;
    PlatformIntegrationTest& platformIntegrationTest;
};

}  // namespace grix
