#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/board/baselines/DefaultBaseline.h"
#include "battle/definitions/GameLogicConfig.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/levels/Level.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "battle/skills/behaviors/DealDamageSkillBehavior.h"
#include "battle/skills/movers/TargetedProjectileSkillMover.h"
#include "battle/skills/targeting/SkillTargeters.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "settings/Settings.h"

namespace grix {

class Board;
class GameLogic;
class UserProgressionData;
struct BattleConfig;

/// A level drawn as rows of characters, the front row first, as in the designed levels: `r`, `g` and `y` are a red,
/// a green and a yellow creature, `W` a red wall, `.` an empty cell. Each entry of a side's list is the wave of that
/// turn.
struct TinyLevelDrawing {
    std::string id = "tiny";
    int sizeX = 3;
    int sizeY = 4;
    std::vector<std::vector<std::string>> playerWaves;
    std::vector<std::vector<std::string>> enemyWaves;
    /// By the number of the reinforcement, which both sides count together.
    std::vector<std::vector<std::string>> playerReinforcements;
    std::vector<std::vector<std::string>> enemyReinforcements;
    int movesPerTurn = 2;
    /// Each creature takes one place of its side's pool.
    int reinforcementPool = 0;
};

/// The least content that a real battle needs, made in code: three creatures that match in columns and strike the
/// column ahead of them, a match-five unit for the hero, plain back lines, and tuning with short pauses. Each creature
/// has strength 1 as it is, and 3 as a column that attacks at once.
class TinyBattle {
public:
    static constexpr int kColumnStrength = 3;

    TinyBattle();
    TinyBattle(const TinyBattle&) = delete;
    TinyBattle& operator=(const TinyBattle&) = delete;

    /// The level stays open to changes until a battle starts on it.
    Level& AddLevel(const TinyLevelDrawing& drawing);
    /// An initialised configuration for the level, both sides at `hp` hit points.
    std::shared_ptr<BattleConfig> MakeConfig(const Level& level, int seed, int hp = 20) const;
    std::unique_ptr<GameLogic> MakeLogic() const;

    const UnitType* UnitFor(char symbol) const;

    /// Gives the universe the locations, items, chests, worlds and treasure caves of the sample's catalogue, which
    /// holds no battles: the universe's own levels and units stand in for them, and the errors that the missing ones
    /// log are allowed. Then binds the sample content's visuals to the universe, and a new player at the first hero
    /// level to both.
    void TakeSampleCatalogue(GameConfig& sampleContent, UserProgressionData& player);

    GameConfig content;
    Universe universe;
    GameLogicConfig rules;
    TweakValues tweaks;
    Settings settings;

    ForwardColumnTargeter forwardColumn;
    TargetedProjectileSkillMoverDefinition instantMover;
    DealDamageSkillBehaviorDefinition dealStrength;
    SkillDefinition strike;
    DefaultBaselineDefinition baseline;
    Unlocks unlocks;
    UnitType red;
    UnitType green;
    UnitType yellow;
    UnitType matchFive;

private:
    UnitType& AddUnit(UnitType& type, const std::string& id, UnitElement element);

    std::deque<Level> levels;
};

/// The board as rows of characters, the front row first, in the symbols of `TinyLevelDrawing`: a charging creature
/// in upper case, a wall as `W` whatever its element, and `?` for any other unit. Each cell of a large unit shows it.
std::vector<std::string> DrawBoard(const Board& board);

/// Runs ticks, each followed by `PostFixedUpdate`, until the condition holds. False when it still does not after
/// `maxTicks`.
bool TickUntil(GameLogic& logic, const std::function<bool()>& condition, int maxTicks = 3000);
/// Ticks until the side may act on its turn.
bool TickUntilInput(GameLogic& logic, Side side, int maxTicks = 3000);

}  // namespace grix
