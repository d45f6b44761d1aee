#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/InGameEvents.h"

namespace grix {

struct GameEventContext;
struct GameRoundRecord;
struct LevelPlayDataDto;
struct LocationConfig;
struct LootDataDto;
struct UnitTypeConfig;

/// The one gate that every battle's end passes, in every mode, before its mode applies anything of it. The report is
/// the device's word; the gate holds it to what the back end recorded of the battle that it began: the encounter's
/// health at the start is the back end's, never the report's; what the battle struck is what the gate computes,
/// bounded by the line-up's reach and capped at the health left; a win takes all the health that was left; and only
/// the hero spells that the player could cast count.
namespace BattleGate {

/// Whom the battles of a mode pay: the player alone (the campaign, the crusade, the caves), or what other players
/// share too (a guild's raid or challenge, a board, a standing).
enum class Pays { Shared, PlayerAlone };

/// The most health that a device may start a battle's other side with where it may count more than the back end: a
/// buff that only the device knows makes its win no easier, since the win takes the whole of the greater.
inline constexpr int kAnyHp = std::numeric_limits<int>::max();

/// What the back end recorded of the encounter that the battle fought.
struct Fought {
    /// The level begun; empty where the back end kept none, and the report's level is taken.
    std::string levelId;
    /// The most health that the other side can have started with on the device: the health at the start, or more
    /// where the device may have heard of more (a blow of another member since it last looked, a buff that only the
    /// device counts); 0 where the back end kept none, and the report's is taken.
    int mostHp = 0;
    /// The health that the other side had at the start on the back end's record: what a win must take. 0 where the
    /// back end kept none.
    int startHp = 0;
    /// The health that it has left now, which others' blows since the start may have lowered: the most that the
    /// battle strikes. Below 0: the start's.
    int leftHp = -1;
};

/// How the battle ended, and what its mode makes of it.
struct Ending {
    bool victory = false;
    /// Won by the developers' key or menu, on a back end that honours cheats: its report holds the level and the win
    /// alone.
    bool developersWin = false;
    /// A defeat takes health off the encounter or scores in the mode, so its damage is held to the reach too.
    bool defeatCounts = false;
    Pays pays = Pays::Shared;
    /// The level is won by lasting its turns, not by taking the other side's health, whatever its own end conditions
    /// say (a crusade's level): its win takes none. A level whose conditions say so is known without it.
    bool wonByTurns = false;
};

/// What the gate makes of a battle's end.
struct Verdict {
    /// Why the end is refused, or nothing.
    std::optional<std::string> refusal;
    /// The health that the battle took off the other side: what the mode strikes and the quests count, never the
    /// request's word, never an overkill past zero.
    int struck = 0;
};

/// Judges the end of the battle that `round` began (null where the back end kept no start, as for a battle begun
/// offline, whose time is then unbounded). A mode that pays the player alone takes what the gate cannot judge there:
/// an end without a report, of no level or that tells no health of the other side, and the report's level, shape and
/// turns; but a win takes all the health
/// that the record gave the encounter at the start, and the battle strikes no more than the report's damage within the
/// line-up's reach, and no more than the health left.
Verdict Judge(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
              const std::optional<LevelPlayDataDto>& report, int damageDealt, const Ending& ending,
              const Fought& fought);

/// Judges the end of a duel (the arena's, the tournament's) against the opponent's health as its start kept it: a
/// defeat counts for nothing but the standing, and a device may count the opponent more health than the back end.
Verdict JudgeDuel(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord& round,
                  const std::optional<LevelPlayDataDto>& report, int damageDealt, bool victory, bool developersWin);

/// How a mode's battle drops its loot unit (`PlayerChanges::IsLootUnit`), which neither side fields: a piece for each
/// so much damage that the enemies take, and pieces as they die, as the mode's rules on the device give them out.
struct LootUnitDrops {
    const UnitTypeConfig* unit = nullptr;
    /// The most pieces that a battle drops whatever its length: the score that ends it as it is reached, and what the
    /// kill that reaches it drops besides. 0 for no such end.
    int most = 0;
    /// The most percent of a piece that a point of damage to an enemy earns.
    int percentPerDamage = 0;
    /// The most pieces that an enemy's death drops.
    int perKill = 0;
    /// The unit stands on the board as the enemies do (the caves event's firestones): its kills are the board's.
    bool fielded = false;
};

/// The most kills of the enemies that a battle's board holds in a turn, in cells of the enemy's grid: the board full at
/// the turn's start, and as many again brought during it (reinforcements, spawners, clones) and killed in it. The hard
/// bots of the modes whose kills pay loot killed at most 41 thousandths of it (`KillBounds` in grix-bench).
inline constexpr int kMostKillsPerCellTurn = 2;

/// Why the kills that the end of the battle of the round claims (`lootData`) are more than the battle could have:
/// the enemies no more than its board holds in the turns that it can have had (the level's limit, the time since the
/// start and the report's turns, whichever is least), and each of the mode's loot units no more than its rules drop
/// for those kills and the damage that the player's strongest line-up deals in those turns, or than the score that
/// ends the battle. Nothing where it fits.
std::optional<std::string> Overkilled(const GameEventContext& context, const GameRoundRecord& round,
                                      const LevelPlayDataDto* report, const LootDataDto& lootData,
                                      const std::vector<LootUnitDrops>& lootUnits);

/// The hero spells that a battle's report casts, as the gate takes them.
struct Casts {
    /// Those that the player could make, in the report's order: held, with a charge for each, within the mana that
    /// the turns played give.
    std::vector<SpellInGameEvent> fitting;
    /// Why some do not fit, or nothing.
    std::optional<std::string> unfit;
};

/// The casts of the report that the player could make at the place, in the turns that the battle can have lasted.
Casts CastsOf(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round,
              const std::optional<LevelPlayDataDto>& report);

}  // namespace BattleGate
}  // namespace grix
