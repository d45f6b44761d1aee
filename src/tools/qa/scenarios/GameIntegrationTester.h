#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "battle/definitions/levels/WaveItemInstanceData.h"
#include "battle/matching/MatchType.h"
#include "content/units/UnitStats.h"
#include "core/math/Vector2i.h"

namespace grix {

class Board;
class GameCommander;
class GameConfig;
class GameLogic;
class Settings;
class Unit;
class UserProgressionData;
struct GameLogicConfig;
struct LocationConfig;
struct TweakValues;
struct UnitTypeConfig;
struct Universe;

/// The outcome of one scripted scenario: every failed assertion is appended to `error`.
struct GameIntegrationTestResult {
    std::string testGroup;
    std::string testName;
    bool success = true;
    std::string error;
    /// No scenario fills it.
    std::vector<GameIntegrationTestResult> subTestResults;
};

class GameIntegrationTester;

/// One spawn request of a scenario, made by `GameIntegrationTester::Spawn`. Each setter returns the builder.
class UnitBuilder {
public:
    UnitBuilder(const UnitTypeConfig* unit, GameLogic& gameLogic, Vector2i levelSize)
        : unit(unit), gameLogic(gameLogic), levelSizeX(levelSize.x), levelSizeY(levelSize.y) {}

    UnitBuilder& WithRank(int newRank);
    UnitBuilder& WithForm(UnitForm newForm);
    UnitBuilder& WithStrength(int strength);
    UnitBuilder& WithStats(int strength, int spellPower, int attackDelay, int critChance, int blockChance);
    UnitBuilder& WithInstanceData(WaveItemInstanceData data);
    UnitBuilder& At(Side newSide, int x, int y);
    UnitBuilder& At(Side newSide, std::vector<Vector2i> positions);
    /// Every cell of the side, column by column.
    UnitBuilder& AtWholeSide(Side newSide);
    /// `Large2x2`, `Column` or `Row`: the rest of that formation is spawned beside `point`.
    UnitBuilder& MakeMatchFormation(MatchKind newMatchType);

    /// Spawns at `point`, and the rest of the formation; answers the unit at `point`, or null.
    Unit* Do();
    /// One unit at each of `points`, in order; a cell that is taken gives null.
    std::vector<Unit*> DoMultiple();

    const UnitTypeConfig* unit = nullptr;
    GameLogic& gameLogic;
    Side side = Side::Player;
    int rank = 0;
    int level = 0;
    /// `Invalid` keeps the type's own form.
    UnitForm form = UnitForm::Invalid;
    Vector2i point;
    std::optional<std::vector<Vector2i>> points;
    std::optional<UnitStats> unitStats;
    std::optional<WaveItemInstanceData> instanceData;
    bool makeMatch = false;
    std::optional<MatchKind> matchType;
    int levelSizeX = 0;
    int levelSizeY = 0;

private:
    Unit* SpawnInternal(Vector2i position) const;
};

/// Runs scripted battle-rule scenarios on a real battle of a test location: it starts the battle with empty line-ups,
/// lets a scenario place units where it wants them, steps the logic without views, and collects the failures of its
/// assertions in a result. An assertion never stops a scenario.
class GameIntegrationTester {
public:
    /// What the composition root lends the harness.
    struct Models {
        const GameLogicConfig& gameLogicConfig;
        const TweakValues& tweakValues;
        const Universe& universe;
        const GameConfig& gameConfig;
        const Settings& settings;
        const UserProgressionData& userProgressionData;
    };

    static constexpr Vector2i kGridSize{7, 5};
    /// The hit points that `ResetBoard` gives a board, and from which `AssertDamageTaken` counts.
    static constexpr int kBoardHp = 1000;

    /// Builds the battle of the location's first encounter and starts it.
    GameIntegrationTester(const LocationConfig& testLocation, const Models& models);
    ~GameIntegrationTester();
    GameIntegrationTester(const GameIntegrationTester&) = delete;
    GameIntegrationTester& operator=(const GameIntegrationTester&) = delete;

    /// A builder for that unit type; a type that the content lacks spawns nothing.
    UnitBuilder Spawn(const std::string& unitId);
    void WaitForStable();
    void StepLogic();
    void NextTurn();
    /// Ends every running skill, empties both boards at full hit points and restarts the battle's state.
    void Reset();
    void ResetBoard(Board& board);
    void Kill(Unit* unit);
    void Kill(Side side, Vector2i position);
    void Remove(Unit* unit);
    void Remove(Side side, Vector2i position);

    static void SetFailed(GameIntegrationTestResult& result, const std::string& message);

    // Assertions: each adds one failure to the result when it does not hold.

    void AssertDamageTaken(GameIntegrationTestResult& result, Side side, int damageTaken) const;
    static void AssertStunned(GameIntegrationTestResult& result, const Unit* unit, bool stunned);
    static void AssertHasBuff(GameIntegrationTestResult& result, const Unit* unit, BuffTypes type, int expectedValue,
                              bool shouldHaveBuff);
    static void AssertUnitDead(GameIntegrationTestResult& result, const Unit* unit);
    static void AssertHasStrength(GameIntegrationTestResult& result, const Unit* unit, int strength);
    /// A negative `effectValue` only checks that the effect is there.
    void AssertTileEffect(GameIntegrationTestResult& result, TileEffectType type, Side side, Vector2i position,
                          int effectValue) const;
    static void AssertTotalDamageTaken(GameIntegrationTestResult& result, const std::vector<Unit*>& units,
                                       int totalDamage, int unitStartStrength);
    static bool AssertNumberAtMost(GameIntegrationTestResult& result, int number, int atMost);
    /// `Invalid` skips the form, and a strength below 1 the strength.
    void AssertUnitExists(GameIntegrationTestResult& result, Side side, Vector2i position, UnitForm unitForm,
                          int strength) const;

    Board& GetBoard(Side side) const;
    GameLogic& GetGameLogic() const { return *gameLogic; }

    Vector2i gridSize = kGridSize;

private:
    std::unique_ptr<GameLogic> gameLogic;
    std::unique_ptr<GameCommander> gameCommander;
    const GameConfig& gameConfig;
};

}  // namespace grix
