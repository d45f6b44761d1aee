#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/units/UnitConfig.h"
#include "content/units/UnitModifierConfig.h"
#include "messages/config/UnitModifierConfigDto.h"
#include "progress/hero/HeroStats.h"

namespace grix {

class GameConfig;
struct BountyEncounterDto;
struct BuffConfig;
struct GameEventContext;
struct GameRoundRecord;
struct LocationConfig;
struct LevelPlayDataDto;
struct PlayerStateDto;
struct UnitPlayerStateDto;
enum class GameMode;

/// The report of a battle's end is the device's word: these check it against the battle that the back end began,
/// for the modes whose battles move what other players share (the arena's standing, a guild's raid, a guild
/// challenge's line-ups and fortifications, a live event's bosses and boards). A report that does not fit is refused,
/// and nothing of it applied.
namespace BattleReports {

/// The battle that the back end began, as the report of its end must fit it.
struct Begun {
    /// The level of the encounter that was started.
    std::string levelId;
    /// Won (a completion) or lost (a defeat).
    bool victory = false;
    /// The most health that the other side could start the battle with on the device: what the back end held of it at
    /// the start, or more where the device may have heard of it later.
    int enemyHp = 0;
    /// The most turns that the device can have played since the back end began the battle (`MostTurns`).
    int mostTurns = std::numeric_limits<int>::max();
    /// Won by the developers' key or menu, on a back end that honours cheats: the battle may end before a turn, and
    /// the menu's report has no more than the level and the win, so nothing else of it is checked.
    bool developersWin = false;
};

/// Why a won battle's report does not fit the battle that was begun at that level, or nothing: a win, the other
/// side's health at 0, the player's standing and a turn played.
std::optional<std::string> UnfitWin(const std::optional<LevelPlayDataDto>& report, const std::string& levelId);

/// The most turns that a battle of the level lasts by its designed limit of turns (the boss arena's and the
/// festival's bosses lose after 12), and one more; no bound for a level without one, or one that is not loaded.
int LevelTurns(const std::string& levelId);

/// The fewest ticks of the battle that a turn lasts on the device. The battle steps its logic one tick at a time, at
/// most 60 ticks to a second of the game's clock, which runs at the game speed and never catches up on a frame longer
/// than a third of a second (a pause, the app in the background), so a device never counts ticks ahead of the time.
/// A player who ends each turn at once, with no move, and the hard bots, in every mode's battle, counted their first
/// turn at tick 118 at the least and took 156 ticks or more for each other; the bound takes 112 for every turn.
inline constexpr int64_t kQuickestTurnTicks = 112;
/// Ticks of the battle in a second played at a game speed of 1.
inline constexpr int64_t kTicksPerSecond = 60;

/// The most turns that a device can have played of the battle since the back end began it, at `machineNowMs`: each
/// lasts some ticks of the battle even when its player ends it at once, and a device plays them at the content's
/// fastest game speed at most. A turn besides them is given, for a machine's clock set back a little while the battle
/// ran. A battle whose start kept no time is not bounded.
int MostTurns(const GameConfig& content, const GameRoundRecord& round, int64_t machineNowMs);

/// Why the report of a battle's end, won or lost, does not fit the battle begun, or nothing: its level, its end
/// reason, both sides' health as the other side's start and end give the damage reported, and a turn played, no more
/// than the time since the start allows (a developers' win only its level and end). A defeat without a report, or
/// with the empty report of a battle given up, dealt nothing.
std::optional<std::string> UnfitEnd(const std::optional<LevelPlayDataDto>& report, int damageDealt, const Begun& begun);

/// The health that a fitting report's battle took off the other side: the damage that it reports, but for what a win's
/// last strike dealt past zero, which no health was there to take.
int HealthTaken(const LevelPlayDataDto& report);

/// What the device applies to the player's creatures in a battle besides their own progress. A guild raid's crystal
/// buffs are not among them: the device gives the red crystal's strength and the purple's absorb to the boss, and the
/// others shape the boss's side and the battle's turns (the green's turns, the blue's spawn points, the yellow's weak
/// spots), so none adds to what the player's creatures deal.
struct Applied {
    std::vector<const BuffConfig*> buffs;
    /// The encounter's, which the device applies to every creature that they match.
    std::vector<UnitModifierConfig> encounterModifiers;
    /// The running live events', which also open the skills of a creature that they match.
    std::vector<UnitModifierConfig> liveEventModifiers;
};

/// The unit modifiers of the player's live event's encounter at that index, as the device fields the player's
/// creatures there (every encounter's, for an index that the event does not hold); none outside a live event.
std::vector<UnitModifierConfigDto> EncounterModifiers(const PlayerStateDto& player, const std::string& liveEventId,
                                                      int encounterIndex);

/// The ids of the unit modifiers that the player's live events running at `nowMs` give every battle.
std::vector<std::string> LiveEventModifierIds(const PlayerStateDto& player, int64_t nowMs);

/// Keeps in a round that its start began what the device applies to the battle from then on: the buffs of the
/// start's answer, the encounter's unit modifiers (a live event's, when the mode kept none of its own) and the ids of
/// the running live events'.
void KeepApplied(const GameEventContext& context, GameRoundRecord& round, const std::vector<std::string>& buffIds,
                 const std::string& liveEventId);

/// What the device applies in the battle of the round at the location: what the round kept at its start, with the
/// buffs and live events' modifiers that the player holds now (a battle begun before its start kept them, or by a
/// mode that keeps no round, has those alone).
Applied AppliedIn(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round);

/// The player's creatures as a battle fields them: each at its rank, levels, runes and idols, with what is applied.
std::vector<UnitConfig> Fielded(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units,
                                const Applied& applied = {});

/// The strongest line-up that the player could field: the creature of each element that strikes hardest.
std::vector<UnitConfig> StrongestLineup(const GameConfig& content, const PlayerStateDto& player,
                                        const Applied& applied = {});

/// How much of the hero's spell power, in percent, the spells that the player holds for the mode strike with in a
/// turn: a cast deals the spell power times its level's `spellPowerPercent`, and each of the two slots casts the best
/// of its spells; at least 100, as the hero's spell power counts without them.
int SpellsPercent(const GameConfig& content, const PlayerStateDto& player, GameMode mode);

/// The health of a side's hero as the device that fights it counts it: its line-up's, its level's, its gear's and its
/// buffs', at least 1.
int Health(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units, int heroLevel, int gearLevel,
           const std::vector<std::string>& buffIds);

/// The health of a bounty's villain as the device fights it: its hero's at the villain's level with its stats, and
/// what its line-up adds, unchanged by a live event's unit modifiers (a modifier only adds).
int VillainHealth(const GameConfig& content, const BountyEncounterDto& villain);

/// The power of a bounty's villain as the device shows it under the villain's line-up: its creatures' and its hero's,
/// as the villain's health above counts that hero.
int VillainPower(const GameConfig& content, const BountyEncounterDto& villain);

/// What a line-up brings to a turn of battle under the battle rules: each creature's hardest strike, as much more as
/// its crits double it on average, its hero's colour bombs and walls once each, and its hero's spell power at
/// `spellsPercent` (`SpellsPercent`).
int64_t Reach(const std::vector<UnitConfig>& lineup, const HeroStatsData& hero, int spellsPercent = 100);

/// The hard bots of the balancing tools, playing every level of the modes whose reports are bounded from the weakest
/// line-ups to the strongest with the hero's spells (`ReportBounds` in grix-bench), took at most 171 thousandths of the
/// line-up's reach off the other side a turn, counted over the turns played and the one under way at any moment of
/// the battle (a strong line-up's burst in the first turns of a short guild boss battle; 50 to 100 over a whole one);
/// with the line-up at the content's top, its spells at their top level and every buff (`TopLineupReportBounds`), at
/// most 129. The bound gives half as much again as the most of either.
inline constexpr int64_t kMostReachPerMillePerTurn = 260;

/// The most damage that a line-up of that reach deals in `turns`: `kMostReachPerMillePerTurn` of its reach a turn,
/// for the turns played and the one under way as the battle ends.
int64_t MostDamage(int64_t reach, int turns);

/// The hero of the line-up as the device fields it with what is applied: its level's, its gear's, its creatures' and
/// its buffs' stats, and what the encounter's modifiers add for the creatures that they match.
HeroStats LineupHero(const GameConfig& content, const PlayerStateDto& player, const std::vector<UnitConfig>& lineup,
                     const Applied& applied);

/// The reach of the player's strongest line-up in a battle of the mode with what is applied: its creatures and its
/// hero's level, gear and spells.
int64_t LineupReach(const GameConfig& content, const PlayerStateDto& player, const Applied& applied, GameMode mode);

/// The reach of the player's strongest line-up in the battle of the round at the location, as the back end's record
/// gives it: its creatures and hero's level, gear and spells, with what the battle applies (`AppliedIn`).
int64_t PlayerReach(const GameEventContext& context, const LocationConfig& location, const GameRoundRecord* round);

/// Why the damage that the report claims is more than the player's strongest line-up in the battle of the round could
/// take off the other side in the turns played, or nothing.
std::optional<std::string> Overreached(const GameEventContext& context, const LocationConfig& location,
                                       const GameRoundRecord* round, const LevelPlayDataDto& report, int64_t damage);

/// Why a score that counts the damage that the player's creatures deal (a boss arena's) is more than they deal in the
/// turns that the report played, or nothing.
std::optional<std::string> Overscored(const GameEventContext& context, const LocationConfig& location,
                                      const GameRoundRecord* round, const LevelPlayDataDto& report, int64_t score);

}  // namespace BattleReports
}  // namespace grix
