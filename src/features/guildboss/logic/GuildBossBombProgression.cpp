/*
 * Tracks how many guild boss bombs a player may still use and sends the request that uses one. The
 * limits come from the game config, which may lack a bomb, while the used count, cooldown and
 * reservations live in the guild part of the shared progression data. Using a bomb first checks
 * that it is allowed, then reserves an attempt and sends the request. The answer ends the
 * reservation, updates the cooldown or the encounter, and only then reaches the caller's callback.
 */
#include "features/guildboss/logic/GuildBossBombProgression.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "core/events/DelegateHelper.h"
#include "core/time/DateTimeExtension.h"
#include "core/time/TimeManager.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/guild/GuildProgressionData.h"
#include "services/GameServices.h"
#include "services/events/GameEventService.h"

namespace grix {

namespace {

// Points into gameConfig, so the result lasts no longer than the config does. Null means there is
// no guild boss config or no bomb in it, and callers must test for that.
const GuildBossBombConfig* BombConfig(const GameConfig& gameConfig) {
    return gameConfig.guildBoss != nullptr && gameConfig.guildBoss->bomb ? &*gameConfig.guildBoss->bomb : nullptr;
}

}  // namespace

GuildBossBombProgression::GuildBossBombProgression(UserProgressionData& userProgressionData,
                                                   UserProgression& userProgression, GameServices& gameServices,
                                                   const GameConfig& gameConfig)
    : userProgressionData(userProgressionData),
      userProgression(userProgression),
      gameServices(gameServices),
      gameConfig(gameConfig) {}

int GuildBossBombProgression::GetMaxBombs() const {
    const GuildBossBombConfig* bomb = BombConfig(gameConfig);
    return bomb != nullptr && bomb->cooldown ? bomb->cooldown->maxActivations : 0;
}

int GuildBossBombProgression::GetNumUsedBombs() const {
    return userProgressionData.guild.guildBoss.GetNumUsedBombs();
}

int GuildBossBombProgression::GetNumAvailableBombs() const {
    // Clamped because the used count can exceed the configured maximum: 2 allowed and 3 used gives
    // 0, not -1.
    return std::max(0, GetMaxBombs() - GetNumUsedBombs());
}

bool GuildBossBombProgression::CanActivateBomb() {
    const GuildBossBombConfig* bomb = BombConfig(gameConfig);
    if (bomb == nullptr) {
        return true;
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    GuildBossPlayerProgressionData& player = userProgressionData.guild.guildBoss;
    // The reset must come before the check, which reads the same player's bombCooldown; this is
    // also why the method is not const. Both calls share one time, so they cannot fall on
    // different sides of a slot boundary.
    player.ResetBombAttempts(bomb->scheduler.get(), now);
    return SchedulerAndCooldownManager::CanActivate(bomb->cooldown, player.bombCooldown, bomb->scheduler.get(), now);
}

bool GuildBossBombProgression::IsOnlineAndCanUseBomb() {
    return gameServices.gameEventService.IsOnline() && CanActivateBomb();
}

TimeUntilTimerReady GuildBossBombProgression::TimeUntilBombAvailable() const {
    const GuildBossBombConfig* bomb = BombConfig(gameConfig);
    // A default result stands for having nothing to wait for: a bomb is left, or no bomb or
    // schedule is configured.
    if (GetNumAvailableBombs() > 0 || bomb == nullptr || bomb->scheduler == nullptr) {
        return TimeUntilTimerReady();
    }
    const DateTime now = TimeManager::ServerTimeUtc();
    const TimeSlot slot = SchedulerConfig::GetSchedulerSlot(bomb->scheduler.get(), now);
    return SchedulerTools::GetTimeToNextSlotStart(bomb->scheduler.get(), slot, now);
}

void GuildBossBombProgression::UseGuildBossBomb(const std::string& encounterId, const std::string& setId,
                                                EventCallback<UseGuildBossBombResponseDto> callback, bool cheat) {
    GuildProgressionData& guild = userProgressionData.guild;
    const CurrentGuildBossSet* currentSet = guild.GetCurrentGuildBossSet();
    // A cheat skips the online and cooldown checks, but still needs a current set, whose setId
    // goes into the request.
    if (currentSet == nullptr || !(cheat || IsOnlineAndCanUseBomb())) {
        if (DelegateHelper::IsValidCallback(callback)) {
            callback(std::nullopt, Error::FakeError());
        }
        return;
    }
    // Reserved before sending; the lambda keeps the id so that the answer settles this very
    // attempt.
    const int64_t bomb = guild.guildBoss.ReserveBombAttempt();
    gameServices.gameEventService.UseGuildBossBomb(
        guild.guildId, currentSet->setId, encounterId,
        Bind(this,
             [this, bomb, encounterId, setId, callback = std::move(callback)](
                 std::optional<UseGuildBossBombResponseDto> answer, const MaybeError& error) {
                 GuildProgressionData& guild = userProgressionData.guild;
                 // Done for success and failure alike, so a failed request leaves no reservation
                 // behind.
                 guild.guildBoss.RemoveReservedBombAttempt(bomb);
                 if (!error) {
                     if (answer && answer->bombCooldown) {
                         const CooldownStateDto& state = *answer->bombCooldown;
                         // The counts come from the server's answer rather than being worked out
                         // here, and its Unix milliseconds are converted to client time. An answer
                         // without a cooldown leaves the stored one alone.
                         guild.guildBoss.SetBombCooldownOfBomb(
                             bomb, state.numActivations, state.numRestarts,
                             TimeManager::ConvertToClientTime(
                                 StringExtension::ToDateTimeUtcFromUnixMs(state.lastActivatedOn)));
                     }
                 } else if (error->ErrorCode() == "ENCOUNTER_ALREADY_COMPLETED") {
                     int index = 0;
                     const auto [end, problem] =
                         std::from_chars(encounterId.data(), encounterId.data() + encounterId.size(), index);
                     // The whole id must be a number: "12" gives index 12, while "12a", an empty
                     // id or one too large for an int completes nothing.
                     if (problem == std::errc() && end == encounterId.data() + encounterId.size()) {
                         guild.CompleteGuildBossEncounter(index, 0, setId, true);
                     }
                 }
                 if (DelegateHelper::IsValidCallback(callback)) {
                     // Called last, so the callback sees progression data that is already updated.
                     callback(std::move(answer), error);
                 }
             }),
        cheat);
}

}  // namespace grix
