#include <functional>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Guid.h"
#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/ui/canvas/Label.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "messages/requests/SocialRequests.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/requests/events/GuildRequests.h"
#include "messages/responses/GuildResponses.h"
#include "messages/state/GuildStateDto.h"
#include "progress/UserProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/guildboss/GuildBossProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "server/ServerGuildBoss.h"
#include "server/ServerTestClient.h"
#include "support/tools/JoinAsAMember.h"
#include "support/tools/TestGrixServer.h"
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
/// What the other member's battle deals the boss, and over how many turns: a newcomer's line-up deals a few dozen a
/// turn at most.
constexpr int kDamage = 150;
constexpr int kTurns = 12;
// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// The boss's health as the raid screen's fought set shows it, "left/all", empty while no set is shown.
std::string BossHealthShown(const GuildRaidMenu& raid) {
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
    engine::DeviceClock::Set(DateTime::FromUnixMilliseconds(midSeason));
    TestGrixServer backEnd;
    const int port = backEnd.Port();

    std::string joined = "not asked";
    std::string before;
    std::string after;
    std::string fought;
    std::string kick;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            joined = JoinAsAMember(client, 10, kGuild, kPatience);
            UserProgression& progression = client.Progression();
            GuildProgressionData& guild = progression.userProgressionData.guild;
            QaClient::StepUntil([&] { return guild.HasGuildStateAndGuildBossData(); }, kPatience);

            GuildRaidMenu* raid = client.Menus().GetGuildRaidMenu();
            if (raid != nullptr && guild.HasGuildStateAndGuildBossData()) {
                raid->Show({});
                QaClient::StepUntil([&] { return !BossHealthShown(*raid).empty(); }, kPatience);
                before = BossHealthShown(*raid);

                RawClient other(port);
                const Login login = other.Register("another member");
                other.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})"),
                                    Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{kGuild}))});
                const std::string setId = guild.guildState->guildBoss->currentSet->setId;
                int bossId = 0;
                // The other member's battle as its device reports it: from the boss's health at the start.
                FailEncounterRequestDto lost{
                    .locationId = "location_guild_boss", .gameRoundId = "boss-round", .damageDealt = kDamage};
                for (const GuildBossEncounterProgressionData& encounter :
                     guild.guildState->guildBoss->currentSet->encounters) {
                    if (encounter.type == GuildBossEncounterType::Boss) {
                        bossId = std::stoi(encounter.encounterId);
                        lost.levelPlayData = LevelPlayDataDto{.levelId = encounter.levelId,
                                                              .turnsPlayed = kTurns,
                                                              .enemyHpLeft = encounter.enemyHpLeft - kDamage,
                                                              .damageDealt = kDamage,
                                                              .levelEndReason = "LOSE",
                                                              .enemyStartHp = encounter.enemyHpLeft};
                    }
                }
                const auto started = Results(
                    other.Batch(login, {Plain("boss-start", "START_LOCATION_3",
                                              fmt::format(R"({{"locationId":"location_guild_boss","encounterIndex":{},)"
                                                          R"("gameRoundId":"boss-round","encounterSetId":"{}"}})",
                                                          bossId, setId))}));
                // The battle takes the other member's time on the clock that the back end bounds its turns by.
                engine::DeviceClock::Advance(TimeSpan::FromSeconds(4.0 * (kTurns + 1)));
                const auto ended = Results(other.Batch(login, {Plain("boss-end", "FAIL_LOCATION", ToJson(lost))}));
                fought = Outcome(started.at(0)) + " " + Outcome(ended.at(0));
                QaClient::StepUntil([&] { return BossHealthShown(*raid) != before; }, kPatience);
                after = BossHealthShown(*raid);

                const std::string me = progression.clientApi.GetLoginUser().userId;
                kick = Outcome(other.Ask(login, "KICK_GUILD_MEMBER_2",
                                         ToJson(KickGuildMemberRequestDto{.guildId = kGuild, .userIdToKick = me})));
                raid->Close();
            }
        }
    }
    EXPECT_EQ(joined, "");
    ASSERT_FALSE(before.empty()) << "the raid shows the boss being fought";
    EXPECT_EQ(fought, "SUCCESS SUCCESS");
    const auto left = [](const std::string& text) { return std::stoi(text.substr(0, text.find('/'))); };
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(left(before) - left(after), kDamage) << before << " then " << after;
    EXPECT_EQ(kick, "NOT_ALLOWED") << "a plain member kicks no one";
}

/// The member's role as the guild's state that the back end hands that member reads it, or the refusal's code.
std::string RoleSeenBy(RawClient& other, const Login& login, const std::string& guildId) {
    const auto result = Results(other.Batch(login, {Plain(fmt::format("state-{}", NewGuid()), "GET_GUILD_STATE_2",
                                                          ToJson(GetGuildStateRequestDto{guildId}))}));
    if (Outcome(result.at(0)) != "SUCCESS") {
        return Outcome(result.at(0));
    }
    const auto state = FromJson<GetGuildStateResponseDto>(result.at(0).eventResponseData.text);
    for (const GuildMemberDto& member : state.guild->members) {
        if (member.userId == login.userId) {
            return member.role;
        }
    }
    return "not a member";
}

// A guild that the player makes on one client, found by its name by another player on another client, who joins it:
// the leader's promotion, demotion and kick are what the member's own look at the guild then reads.
TEST(GuildRolesWithTheBackEnd, TheLeadersPromotionDemotionAndKickAreWhatTheOtherMemberReads) {
    TestGrixServer backEnd;
    const int port = backEnd.Port();

    std::string created = "not asked";
    std::string found;
    std::vector<std::string> roles;
    std::vector<std::string> answers;
    {
        QaClient client({.server = backEnd.Url()});
        if (client.Start()) {
            ScreenSampleContext context = client.Context();
            SampleData::RaiseHeroLevel(context, 10);
            UserProgression& progression = client.Progression();
            // What a guild costs to found.
            SampleData::GiveAtLeast(context, context.content.standardItems.goldItem,
                                    context.content.guild->createGuildCost);
            GuildProgression& guilds = *progression.guildProgression;
            GuildProgressionData& guild = progression.userProgressionData.guild;
            bool answered = false;
            const GuildProgression::CreateGuildResult asked =
                guilds.CreateGuild("Heron Hall", "Two of us", "", "", "SE", 1, [&](const MaybeError& error) {
                    answered = true;
                    created = error ? error->ToString() : "";
                });
            if (asked != GuildProgression::CreateGuildResult::Ok) {
                created = EnumName(asked);
            }
            QaClient::StepUntil([&] { return answered && guild.HasGuildState(); }, kPatience);

            RawClient other(port);
            const Login login = other.Register("another player");
            other.Batch(login, {Cheat("level", "CHEAT__SET_HERO_LEVEL", R"({"level":10,"experienceOnLevel":0})")});
            const EventResultDto listed = other.Ask(
                login, "LIST_GUILDS_2", ToJson(ListGuildsRequestDto{.countryCode = "SE", .guildName = "Heron"}));
            for (const GuildSearchResultDto& result :
                 FromJson<ListGuildsResponseDto>(listed.eventResponseData.text).guilds) {
                if (result.name == "Heron Hall") {
                    found = result.guildId;
                }
            }
            if (!found.empty()) {
                other.Batch(login, {Plain("join", "JOIN_GUILD_2", ToJson(ApplyJoinGuildRequestDto{found}))});
                roles.push_back(RoleSeenBy(other, login, found));
                const auto act = [&](const std::function<void(GuildProgression::ErrorCallback)>& action) {
                    bool done = false;
                    std::string error;
                    action([&](const MaybeError& refused) {
                        done = true;
                        error = refused ? refused->ToString() : "";
                    });
                    QaClient::StepUntil([&] { return done; }, kPatience);
                    answers.push_back(done ? error : "no answer");
                    roles.push_back(RoleSeenBy(other, login, found));
                };
                // The leader's client knows of the new member once its state is fetched again.
                guilds.SetRefreshNeeded();
                QaClient::StepUntil(
                    [&] {
                        guilds.RefreshGuildStateIfNeeded();
                        return guild.HasGuildState() && guild.guildState->guildMembers.size() == 2;
                    },
                    kPatience);
                act([&](GuildProgression::ErrorCallback done) {
                    guilds.SetGuildMemberRole(login.userId, GuildMemberRole::Officer, done);
                });
                act([&](GuildProgression::ErrorCallback done) {
                    guilds.SetGuildMemberRole(login.userId, GuildMemberRole::Member, done);
                });
                act([&](GuildProgression::ErrorCallback done) { guilds.KickUser(login.userId, done); });
            }
        }
    }
    EXPECT_EQ(created, "");
    ASSERT_FALSE(found.empty()) << "the new guild is found by its name";
    EXPECT_EQ(answers, (std::vector<std::string>{"", "", ""}));
    EXPECT_EQ(roles, (std::vector<std::string>{"MEMBER", "OFFICER", "MEMBER", "NOT_GUILD_MEMBER"}));
}

}  // namespace
}  // namespace grix
