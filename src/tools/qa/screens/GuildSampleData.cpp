/*
 * Applies a sample guild state to the player's guild progression, leaving a different recorded
 * guild first.
 */
#include "features/guild/logic/GuildProgression.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix::SampleData {

void JoinOnTheDevice(ScreenSampleContext& context, const GetGuildStateResponseDto& state) {
    GuildProgression& guild = *context.progression.guildProgression;
    const GuildProgressionData& record = context.progression.userProgressionData.guild;
    // A record already on "sample_guild" given a state for "sample_guild" skips the leave and is
    // only updated; testing `state.guild` first keeps a state without a guild from being
    // dereferenced.
    if (record.IsInGuild() && state.guild && record.guildId != state.guild->guildId) {
        guild.LeaveGuild();
    }
    guild.SetGuildState(state, false);
}

}  // namespace grix::SampleData
