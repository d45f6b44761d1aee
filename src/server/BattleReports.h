#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "content/units/UnitConfig.h"

namespace grix {

class GameConfig;
struct GameRoundRecord;
struct LevelPlayDataDto;
struct PlayerStateDto;
struct UnitPlayerStateDto;

/// The report of a battle's end is the device's word: these check it against the battle that the back end began,
/// for the modes whose battles move what other players share (the arena's standing, a guild's raid, a guild
/// challenge's line-ups and fortifications). A report that does not fit is refused, and nothing of it applied.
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

/// The player's creatures as a battle fields them: each at its rank, levels, runes and idols.
std::vector<UnitConfig> Fielded(const GameConfig& content, const std::vector<UnitPlayerStateDto>& units);

/// The strongest line-up that the player could field: the creature of each element that strikes hardest.
std::vector<UnitConfig> StrongestLineup(const GameConfig& content, const PlayerStateDto& player);

/// Why the damage that the report claims is more than the line-up, with its hero's level and gear, could take off the
/// other side in the turns played, or nothing.
std::optional<std::string> Overreached(const GameConfig& content, const std::vector<UnitConfig>& lineup, int heroLevel,
                                       int gearLevel, const LevelPlayDataDto& report, int64_t damage);

}  // namespace BattleReports
}  // namespace grix
