/*
 * Finds a buff's state in the player's own data or the guild's and answers from it whether buffs
 * can be used. The availability checks build on one another down to GetBuffProgression, so its
 * order of lookup decides all the answers.
 */
#include "features/buffs/logic/BuffProgression.h"

#include "content/tuning/BuffConfig.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progression/UserProgression.h"
#include "services/events/GameEventService.h"

namespace grix {

BuffProgression::BuffProgression(UserProgression& userProgression, const GameConfig& gameConfig)
    : userProgression(userProgression), userProgressionData(userProgression.userProgressionData) {
    // The buffs' own rules come with each BuffConfig that callers pass.
    static_cast<void>(gameConfig);
}

const BuffProgressionData* BuffProgression::GetBuffProgression(std::string_view buffId) const {
    // An own entry wins even when it is not available now; the guild's entry for the same id is
    // then not looked at.
    if (const BuffProgressionData* own = userProgressionData.buffs.GetBuff(buffId)) {
        return own;
    }
    const GuildProgressionData& guild = userProgressionData.guild;
    const GuildState* guildState = guild.GetGuildState();
    // Membership is checked besides the state, so guild data still held by a player outside a
    // guild does not count.
    if (guild.IsInGuild() && guildState != nullptr && guildState->buffs != nullptr) {
        return guildState->buffs->GetBuff(buffId);
    }
    return nullptr;
}

bool BuffProgression::IsBuffAvailable(const BuffConfig& buff, DateTime serverNow, bool startTimeBuffer) const {
    const BuffProgressionData* state = GetBuffProgression(buff.buffId);
    // A buff without any state counts as not available.
    return state != nullptr && state->IsBuffAvailable(buff, serverNow, startTimeBuffer);
}

bool BuffProgression::IsAnyBuffInactive(const std::vector<const BuffConfig*>* buffs, DateTime serverNow) const {
    if (buffs == nullptr) {
        return false;
    }
    for (const BuffConfig* buff : *buffs) {
        // Null entries are skipped, and a null or empty list gives false. With two buffs, the
        // first available and the second without a state, the result is true.
        if (buff != nullptr && !IsBuffAvailable(*buff, serverNow, true)) {
            return true;
        }
    }
    return false;
}

void BuffProgression::Cheat_RemoveBuff(const std::string& buffId) {
    // The server is told and the data saved only if there was an own buff to remove; a guild buff
    // is never touched.
    if (userProgressionData.buffs.RemoveBuff(buffId)) {
        userProgression.gameEventService.Cheat_RemoveBuff(buffId);
        userProgressionData.SaveNow();
    }
}

}  // namespace grix
