/*
 * Brings a client's player to the state a guild needs, sends the join and steps the client until
 * it settles. The callback and the waiting loop meet in one shared answer, whose text becomes the
 * result.
 */
#include "support/tools/JoinAsAMember.h"

#include <memory>

#include "features/channels/logic/ChannelPoller.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/web/Error.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"

namespace grix {

std::string JoinAsAMember(QaClient& client, int heroLevel, const std::string& guildId, float seconds) {
    ScreenSampleContext context = client.Context();
    SampleData::RaiseHeroLevel(context, heroLevel);
    SampleData::PastTheFirstLessons(context);
    UserProgression& progression = client.Progression();
    // The guild's introduction would stand over its screens.
    progression.ftueProgression->SetStepCompleted(FtueStep::GuildTutorialShown, true);

    // A reference to the live record, so the wait below sees the guild's state arrive.
    const GuildProgressionData& guild = progression.userProgressionData.guild;
    // Shared with the answer, which may come after the wait below has given up on it.
    struct Answer {
        bool came = false;
        // Stands until the callback replaces it, so a wait that runs out returns this text.
        std::string refusal = "the join was not answered";
    };
    const auto answer = std::make_shared<Answer>();
    progression.guildProgression->JoinGuild(guildId, [answer](const MaybeError& error) {
        answer->came = true;
        answer->refusal = error ? error->ToString() : "";
    });
    // Needs the answer and the guild's state. A refused join brings no state, so without an
    // earlier one it waits out all of `seconds`.
    QaClient::StepUntil([&] { return answer->came && guild.HasGuildState(); }, seconds);
    progression.channelPoller->SetPollingEnabled(true);
    return answer->refusal;
}

}  // namespace grix
