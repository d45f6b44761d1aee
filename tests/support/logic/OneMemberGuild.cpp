#include "support/logic/OneMemberGuild.h"

#include "features/guild/logic/GuildProgression.h"
#include "messages/responses/GuildResponses.h"
#include "progression/UserProgression.h"
#include "support/logic/TestProgression.h"

namespace grix {

void JoinOneMemberGuild(TestProgression& progression, const std::string& guildId) {
    GetGuildStateResponseDto answer;
    GuildStateDto& guild = answer.guild.emplace();
    guild.guildId = guildId;
    guild.guildSettings.emplace();
    guild.donations.emplace();
    guild.members = {GuildMemberDto{.userId = progression.services.services->GetLoginUser().userId,
                                    .role = "MEMBER",
                                    .lastActivityOn = "1900000000000"}};
    guild.challengeGameMode.emplace().rewards.emplace_back();
    guild.guildBossGameMode.emplace();
    progression.progression->guildProgression->SetGuildState(answer, false);
}

}  // namespace grix
