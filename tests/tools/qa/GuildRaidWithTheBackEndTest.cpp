/*
 * Puts two players in one guild on a local server: one on a full client with the raid screen open,
 * the other on a bare connection that sends its requests by hand. The second fights the boss, and
 * the test reads the first one's health bar before and after, expecting it to drop by exactly the
 * damage sent. The device clock is set before the server and the client exist, so both begin in
 * the same season. Texts gathered on the way are compared after the client is gone and the server
 * has stopped.
 */
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Json.h"
#include "engine/device/DeviceClock.h"
#include "engine/ui/canvas/Label.h"
#include "features/channels/logic/ChannelPoller.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerTestClient.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/progress/ProgressBar2.h"

namespace grix {
namespace {

using namespace servertest;

constexpr const char* kGuild = "guild000";
constexpr int64_t kDayMs = 24LL * 60 * 60 * 1000;
// Used on both ends of the test: sent as the battle's damageDealt and expected as the difference
// between the two bar readings.
constexpr int kDamage = 700;
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// The boss's health as the raid screen's fought set shows it, "left/all", empty while no set is shown.
std::string BossHealthShown(const GuildRaidMenu& raid) {
    // Asked repeatedly while the screen fills, so a missing element, bar or text reads as nothing
    // shown yet and the wait goes on.
    for (const GuildBossSetElement* set : raid.SetElements()) {
        if (set->GetState() == GuildBossSetElement::State::Active && set->bossElement && set->bossElement->hpBar &&
            set->bossElement->hpBar->progressText) {
            return set->bossElement->hpBar->progressText->Text();
        }
    }
    return {};
}

// Two members of one guild on one back end, each on a client of its own: the other member's battle takes its damage
// off the boss that the player's open raid screen shows, and the other, a plain member, may not kick the player.
TEST(GuildRaidWithTheBackEnd, AnotherMembersBattleWearsTheBossDownOnThePlayersOpenRaidAndAMemberCannotKick) {
    // Two days into a season, as the raid is fought.
    const int64_t midSeason =
        ServerGuildBoss::SeasonAt(DateTime(2030, 5, 1).ToUnixMilliseconds()).startsOnMs + 2 * kDayMs;
    // The two days count from the start of the season that holds 1 May 2030, not from that date,
    // so the moment lies at the same distance into the season wherever the date falls in it.
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(midSeason));
    TempFolder folder;
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true});
    server.Start();
    // The raw connection takes a port, not a URL. The last colon is the one before the port, so a
    // URL ending in ":8123" gives 8123.
    const int port = std::stoi(server.Url().substr(server.Url().rfind(':') + 1));

    std::string joined = "not asked";
    std::string before;
    std::string after;
    std::string fought;
    std::string kick;
    {
        QaClient client({.server = server.Url()});
        if (client.Start()) {
            ScreenSampleContext context = client.Context();
            SampleData::RaiseHeroLevel(context, 10);
            SampleData::PastTheFirstLessons(context);
            UserProgression& progression = client.Progression();
            progression.ftueProgression->SetStepCompleted(FtueStep::GuildTutorialShown, true);
            GuildProgressionData& guild = progression.userProgressionData.guild;
            bool answered = false;
            progression.guildProgression->JoinGuild(kGuild, [&](const MaybeError& error) {
                answered = true;
                joined = error ? error->ToString() : "";
            });
            // The answer alone is not enough: the raid and the battle below read the guild boss
            // data, so the wait covers both.
            QaClient::StepUntil([&] { return answered && guild.HasGuildStateAndGuildBossData(); }, kPatience);
            // Nothing below asks this client to fetch the raid again; after the battle it is
            // merely stepped, so the news has to come in by itself.
            progression.channelPoller->SetPollingEnabled(true);

            GuildRaidMenu* raid = client.Menus().GetGuildRaidMenu();
            if (raid != nullptr && guild.HasGuildStateAndGuildBossData()) {
                raid->Show({});
                QaClient::StepUntil([&] { return !BossHealthShown(*raid).empty(); }, kPatience);
                before = BossHealthShown(*raid);

                RawClient other(port);
                const Login login = other.Register("another member");
                other.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                                    Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{kGuild}))});
                // The set and the boss are taken from the player's own data, so that the other
                // member's battle lands on the very set that the open screen shows.
                const std::string setId = guild.guildState->guildBoss->currentSet->setId;
                // Encounter ids are numbers kept as text, and the request wants the boss's as a
                // number. It stays 0 if the set has no Boss encounter.
                int bossId = 0;
                for (const GuildBossEncounterProgressionData& encounter :
                     guild.guildState->guildBoss->currentSet->encounters) {
                    if (encounter.type == GuildBossEncounterType::Boss) {
                        bossId = std::stoi(encounter.encounterId);
                    }
                }
                // Both requests carry the same gameRoundId, which ties the end to its start. The
                // battle ends as a failed one, and its damage must count all the same. Doubled
                // braces are fmt's way to write a single one, so the second body holds
                // "damageDealt":700 inside plain JSON.
                const auto results = Results(other.Batch(
                    login, {Plain("boss-start", "START_LOCATION_3",
                                  fmt::format(R"({{"locationId":"location_guild_boss","encounterIndex":{},)"
                                              R"("gameRoundId":"boss-round","encounterSetId":"{}"}})",
                                              bossId, setId)),
                            Plain("boss-end", "FAIL_LOCATION",
                                  fmt::format(R"({{"locationId":"location_guild_boss","gameRoundId":"boss-round",)"
                                              R"("damageDealt":{},"lootData":{{"lootEvents":[]}}}})",
                                              kDamage))}));
                fought = Outcome(results.at(0)) + " " + Outcome(results.at(1));
                // Any change of the text ends the wait. If none comes, both readings are equal and
                // the difference checked below is 0, not 700.
                QaClient::StepUntil([&] { return BossHealthShown(*raid) != before; }, kPatience);
                after = BossHealthShown(*raid);

                // The kick comes last because, if it were wrongly granted, the player would be out
                // of the guild whose raid is being read.
                const std::string me = progression.clientApi.GetLoginUser().userId;
                kick = Outcome(other.Ask(login, "KICK_GUILD_MEMBER_2",
                                         ToJson(KickGuildMemberRequestDto{.guildId = kGuild, .userIdToKick = me})));
                raid->Close();
            }
        }
    }
    // The client's block has ended by now, so it never runs against a stopped server.
    server.Stop();

    EXPECT_EQ(joined, "");
    // Both readings must hold text before they are parsed, since std::stoi throws on an empty
    // string.
    ASSERT_FALSE(before.empty()) << "the raid shows the boss being fought";
    EXPECT_EQ(fought, "SUCCESS SUCCESS");
    // Takes the number before the slash: "3000/3000" and then "2300/3000" give 3000 - 2300 = 700.
    const auto left = [](const std::string& text) { return std::stoi(text.substr(0, text.find('/'))); };
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(left(before) - left(after), kDamage) << before << " then " << after;
    EXPECT_EQ(kick, "NOT_ALLOWED") << "a plain member kicks no one";
}

}  // namespace
}  // namespace grix
