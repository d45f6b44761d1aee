#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/web/Error.h"
#include "tools/headless/LevelTestResult.h"

namespace grix {

struct AiConfig;
enum class GameMode;
struct UnitTypeConfig;
struct Encounter;
class UserProgression;
struct GameEndData;
struct PvpEncounterProgressionData;
struct StartEncounterResponse;
struct CompleteEncounterResponse;

/// One battle of a mode against a real back end, in the three steps that its tests take: started as the pre-game
/// screen starts it, played on the device by two bots with the seeds of the back end's answer, and reported as the
/// post-game flow reports it. Each step waits on the stepped client for the back end's answer and fails the test,
/// saying which step, when it is refused or does not come.
namespace BackEndBattle {

/// Real seconds for an answer of the back end on a busy machine.
inline constexpr float kAnswerSeconds = 60;
/// Of wall-clock time for the bots to play a battle to its end, unless the test gives its own.
inline constexpr int kBattleLimitMs = 600'000;

/// The four creatures of a line-up, one of each element, summoned by the developers' cheat where the player lacks them
/// and set in the mode's line-up and the campaign's, which a mode such as the arena asks for too. Answers them; a
/// creature that the content lacks fails the test and is left out.
std::vector<const UnitTypeConfig*> SummonTheLineup(UserProgression& progression, GameMode mode);

/// The first world's places won on the device and, by the developers' cheat, on the back end, as a player stands
/// whose first world's boss has fallen: what opens the bounties and the other modes of the battle road.
void WinTheFirstWorld(UserProgression& progression);

/// A duel that the back end offered, made into an encounter as the arena's duel panel makes it, for the line-up; null
/// when the content has no arena.
std::shared_ptr<Encounter> Duel(UserProgression& progression, const PvpEncounterProgressionData& offered,
                                const std::string& encounterSetId, const std::vector<const UnitTypeConfig*>& lineup);

/// The back end's answer to the start; none when it refused or did not answer.
std::optional<StartEncounterResponse> Start(UserProgression& progression, const std::shared_ptr<Encounter>& encounter);

/// The battle played to its end by the two bots, the player's at its hero's level.
LevelTestResult Play(const UserProgression& progression, const std::shared_ptr<Encounter>& encounter,
                     const StartEncounterResponse& start, const AiConfig& playerAi, const AiConfig& enemyAi,
                     int limitMs = kBattleLimitMs);

/// The device clock, which a test has set, moved on by the time that a player takes over the battle's turns: the
/// bots play them at once, and the back end, which reads the same clock, bounds the turns by the time since the start.
void TakeThePlayersTime(const GameEndData& end);

/// The battle's end reported to the back end; false when it refused it or did not answer. `answer`, when given, gets
/// what the back end answered. A refusal fails the test, unless `refusal` is given, which then gets it.
bool Complete(UserProgression& progression, const std::shared_ptr<Encounter>& encounter,
              const StartEncounterResponse& start, const std::shared_ptr<GameEndData>& end,
              std::optional<CompleteEncounterResponse>* answer = nullptr, MaybeError* refusal = nullptr);

/// The back end's full state asked for and applied to the device's records, as after a battle that a test checks
/// against the back end's own account of it; false when it did not come.
bool TakeFullState(UserProgression& progression);

}  // namespace BackEndBattle

}  // namespace grix
