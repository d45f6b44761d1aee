/*
 * Plays a begun encounter headless, with the hard bot on both sides, and turns the end into the
 * report that a device would send. The lineup is fielded on the encounter before it is started,
 * since the playing takes the encounter as it stands. A battle that cannot be played leaves `end`
 * null and puts the reason in `failure`, so callers test `end` first.
 */
#include "tools/integration/PlayedBattle.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include <fmt/format.h>

#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/world/LocationConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/encounters/StartEncounterResponse.h"
#include "progress/hero/HeroStats.h"
#include "progress/units/TeamGenerator.h"
#include "tools/headless/BotLevelTester.h"

namespace grix {
namespace {

/// Long enough for the slowest battle that a suite plays.
constexpr int kBattleLimitMs = 120000;
/// The battle's ticks in a second of play at speed 1.
constexpr double kTicksPerSecond = 60;

// One rate for the whole process, atomic so that it can be set and read from different threads.
std::atomic<int> battleClockRate = 1;

}  // namespace

void PlayedBattle::SetBattleClockRate(int rate) {
    // A rate of 0 or less becomes 1, which keeps the division in Play from dividing by zero.
    battleClockRate = std::max(1, rate);
}

int PlayedBattle::BattleClockRate() {
    return battleClockRate;
}

void PlayedBattle::FieldStrongest(Encounter& encounter, const UserProgressionData& player,
                                  const GameConfig& gameConfig) {
    std::vector<UnitConfig> lineup;
    for (std::optional<UnitConfig>& unit : TeamGenerator::GetStrongestLineupWithRestrictions(
             player, encounter.lineupRestriction ? &*encounter.lineupRestriction : nullptr, gameConfig)) {
        // Places without a creature are dropped, so the lineup may be shorter than the one
        // generated.
        if (unit) {
            lineup.push_back(std::move(*unit));
        }
    }
    encounter.UpdatePlayerUnits(lineup, false);
}

PlayedBattle PlayedBattle::Play(const GameConfig& gameConfig, const std::shared_ptr<Encounter>& encounter,
                                const StartEncounterResponse& started, int heroLevel) {
    PlayedBattle played;
    const AiConfig* ai = gameConfig.GetAiConfig(BotType::Hard);
    if (ai == nullptr) {
        played.failure = "The content has no bot to play with";
        return played;
    }
    const std::string place = encounter->location != nullptr ? encounter->location->id : std::string("the battle");
    if (encounter->level == nullptr) {
        played.failure = fmt::format("{} has no level to play", place);
        return played;
    }
    int64_t ticks = 0;
    BotLevelTester tester;
    tester.SetStartContext(std::make_shared<StartEncounterContext>(started));
    tester.SetOnTick([&ticks](const GameLogic&) { ++ticks; });
    const LevelTestResult result =
        tester.TestPlay(encounter, HeroStats(heroLevel, {}), false, kBattleLimitMs, *ai, *ai);
    if (result.gameResult == nullptr || result.timedOut) {
        played.failure = fmt::format("The battle of {} did not end", place);
        return played;
    }
    played.end = result.gameResult;
    played.playData = LevelPlayData(encounter->level->data.id, played.end);
    played.endData = EncounterEndData::OfBattle(*played.end, started.gameRoundId);
    // Starting from 1 means that an empty speed list, or one of slower speeds only, counts as
    // normal speed.
    float fastest = 1;
    for (const float speed : gameConfig.gameSpeeds) {
        fastest = std::max(fastest, speed);
    }
    // For example, 7200 ticks are 120 s at speed 1, 60 s at a fastest speed of 2 and 6 s at a
    // clock rate of 10; if the headless run took 1500 ms, 4.5 s are left to wait.
    const double battleSeconds = static_cast<double>(ticks) / kTicksPerSecond / fastest / BattleClockRate();
    played.secondsToWait = std::max(0.0, battleSeconds - static_cast<double>(result.timeMs) / 1000);
    return played;
}

}  // namespace grix
