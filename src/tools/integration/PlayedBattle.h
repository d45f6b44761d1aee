#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/modes/EncounterEndData.h"
#include "messages/client/LevelPlayData.h"

namespace grix {

class GameConfig;
class UserProgressionData;
struct Encounter;
struct GameEndData;
struct StartEncounterResponse;

/// A battle that a suite plays as a player does: the encounter that the back end began, played headless to its end by
/// the hard bot from the start's seeds, with the report that the device makes of such an end. The device plays a turn
/// no faster than the battle's ticks at the game's fastest speed, and the back end counts a battle's turns by the
/// time since it began it, so the report is due only once that time has passed on the back end's battle clock.
struct PlayedBattle {
    /// How many times faster than the device's the back end's battle clock runs (`grix-server
    /// --machine-clock-rate`); 1 for a back end that keeps real time.
    static void SetBattleClockRate(int rate);
    static int BattleClockRate();

    /// Fields in the encounter the player's strongest creatures that it lets in, one of each element.
    static void FieldStrongest(Encounter& encounter, const UserProgressionData& player, const GameConfig& gameConfig);

    /// The begun encounter played to its end by the hard bot, its creatures and hero as the encounter holds them and
    /// the hero at `heroLevel`; the reason instead when the content has no bot or the battle did not end.
    static PlayedBattle Play(const GameConfig& gameConfig, const std::shared_ptr<Encounter>& encounter,
                             const StartEncounterResponse& started, int heroLevel);

    /// Unset when the battle could not be played; `failure` says why.
    std::shared_ptr<GameEndData> end;
    std::string failure;
    /// For the encounter's level, as the device reports it.
    LevelPlayData playData;
    /// For the round that the start began.
    EncounterEndData endData;
    /// How long to wait from now before the report is sent, for the back end's clock to have run the battle's time.
    double secondsToWait = 0;
};

}  // namespace grix
