/*
 * Drives a guild challenge through its phases, battles, scores and wipes on a clock that the tests
 * move by hand. The fixture ties together a player, a live event and the challenge inside it; Step
 * advances the clock and lets Update work out the phase, while Ended builds the channel message
 * that a battle is over. What happens between two updates, such as a wipe or a changed name, is
 * reported by the next Update through its flag. The tests of scores and rewards at the end do
 * without the fixture and build just the line-up or challenge they need.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/Json.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/catalogue/Universe.h"
#include "content/guilds/GuildConfig.h"
#include "content/tuning/AiConfig.h"
#include "core/time/TimeManager.h"
#include "engine/device/DeviceClock.h"
#include "messages/channels/GuildChannelEvents.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "support/TestLog.h"
#include "support/logic/TestPlayer.h"

namespace grix {
namespace {

const DateTime kStart(2026, 6, 1, 12, 0, 0);
const TimeSpan kTimeout = TimeSpan::FromMinutes(10);

// The expected scores are built from these: a line-up beaten from full health is worth 50 + 20 =
// 70, and the one that completes a bout brings 30 more.
constexpr int kHp = 100;
constexpr int kDamageScore = 50;
constexpr int kWinScore = 20;
constexpr int kBoutScore = 30;

// A hidden line-up still has a unit, but one without an id. The duels do not begin while the
// opponents' units are like that.
std::shared_ptr<GuildChallengeEncounterData> Lineup(bool hidden) {
    auto encounter = std::make_shared<GuildChallengeEncounterData>();
    encounter->hp = kHp;
    encounter->currentHp = kHp;
    encounter->duelDamageScore = kDamageScore;
    encounter->duelWinScore = kWinScore;
    encounter->units = {{.unitId = hidden ? "" : "unit_fox"}};
    return encounter;
}

std::shared_ptr<GuildChallengeBoutData> Bout(const std::string& defender, int numEncounters, bool hidden) {
    auto bout = std::make_shared<GuildChallengeBoutData>();
    // The set id is the key by which a started battle finds its bout, and it follows from the
    // defender: "rival" gives "set-rival".
    bout->encounterSetId = "set-" + defender;
    bout->opponent.userId = defender;
    bout->boutWinScore = kBoutScore;
    for (int index = 0; index < numEncounters; ++index) {
        bout->encounters.push_back(Lineup(hidden));
    }
    return bout;
}

/// A player in a guild of two members against a guild of two, in a challenge that is about to start.
class GuildChallenge : public testing::Test {
protected:
    GuildChallenge() {
        engine::DeviceClock::Set(kStart);
        GuildChallengeConfig& config = test.content.guild->guildChallenge.emplace();
        config.maxLongPollingEvents = 5;
        config.waitForPointsDelay = TimeSpan::FromHours(1);
        test.Bind();
        player.guild.guildId = "guild-own";

        event->liveEventId = "gcc";
        event->type = LiveEventType::GuildChallenge;
        // The slot outlasts the duels by a day: preparation ends after one hour, the duels after
        // two days and the event after three. That leaves a stretch in which the phase is
        // DuelsEnding.
        event->activeTimeSlot = TimeSlot{kStart, kStart + TimeSpan::FromDays(3)};
        event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
        // The attempts left are counted against this five, while participation further down has a
        // maximum of four; the two limits are kept apart.
        event->startEncounterCooldown->config.emplace().maxActivations = 5;
        event->guildChallenge = std::make_shared<GuildChallengeProgressionData>();

        GuildChallengeProgressionData& c = challenge();
        c.guildChallengeId = "challenge-1";
        c.myUserId = "me";
        c.myTeamString = "team1";
        c.preparationPhaseEndsOn = kStart + TimeSpan::FromHours(1);
        c.startDuelEndsOn = kStart + TimeSpan::FromDays(2);
        c.encounterTimeout = kTimeout;
        c.participation = Participation{.current = 0, .max = 4};
        c.longPollingChannelData->channelId = "gcc-channel";
        c.ownTeam.teamString = "team1";
        c.ownTeam.isOwnTeam = true;
        c.ownTeam.longPollingChannelData->channelId = "team1-channel";
        c.ownTeam.teamMembers = {{.userId = "me"}, {.userId = "ally"}};
        // The own line-ups are visible and the opponents' hidden. The opponents have 2 + 1 = 3
        // line-ups, so three wins wipe them.
        c.ownTeam.bouts = {Bout("me", 2, false), Bout("ally", 2, false)};
        c.opponentTeam.teamString = "team2";
        c.opponentTeam.teamMembers = {{.userId = "rival"}, {.userId = "other"}};
        c.opponentTeam.bouts = {Bout("rival", 2, true), Bout("other", 1, true)};
        // OnLoad hands over the player, InitModel the event and the content. The other tests that
        // call both keep this order.
        c.OnLoad(player);
        EXPECT_TRUE(c.InitModel(*event, test.content));
    }

    GuildChallengeProgressionData& challenge() const { return *event->guildChallenge; }

    // The clock moves first and a single update follows, so a long step is one jump and the phases
    // in between are not visited. `changed` tells what this one update found, since the flag
    // starts at false on each call.
    GuildChallengePhase Step(TimeSpan span, bool* changed = nullptr) {
        engine::DeviceClock::Advance(span);
        bool didChange = false;
        challenge().Update(event.get(), didChange);
        if (changed != nullptr) {
            *changed = didChange;
        }
        return challenge().GetState().phase;
    }

    // `hpLeft` is the health that remains, not the damage done. It is passed on without a lower
    // limit, so a test can send a negative value and see what the challenge makes of it.
    static ChallengeEncounterEndedGuildEventDto Ended(const std::string& attacker, const std::string& defender,
                                                      int encounterIndex, int hpLeft) {
        ChallengeEncounterEndedGuildEventDto ended;
        ended.liveEventId = "gcc";
        ended.user = SocialPlayerDto{.userId = attacker};
        ended.enemyUserId = defender;
        ended.encounterIndex = encounterIndex;
        ended.currentHP = hpLeft;
        return ended;
    }

    TestPlayer test;
    // This refers into `test`, which therefore has to be declared before it.
    UserProgressionData& player = test.player;
    std::shared_ptr<LiveEventProgressionData> event = std::make_shared<LiveEventProgressionData>();
};

TEST_F(GuildChallenge, WalksFromPreparationThroughBattlesToAWipe) {
    GuildChallengeProgressionData& c = challenge();
    EXPECT_EQ(Step(TimeSpan::Zero()), GuildChallengePhase::Preparation);
    EXPECT_TRUE(player.dynamicLongPollingChannels.HasChannel("gcc-channel"));
    EXPECT_TRUE(player.dynamicLongPollingChannels.HasChannel("team1-channel"));

    // The opponents' line-ups stay hidden past the preparation until the server sends them.
    EXPECT_EQ(Step(TimeSpan::FromHours(1)), GuildChallengePhase::Preparation);
    bool changed = false;
    // The end of the preparation still belongs to it: at exactly one hour the phase held, and it
    // takes one second more to leave it.
    EXPECT_EQ(Step(TimeSpan::FromSeconds(1), &changed), GuildChallengePhase::DuelsStarting);
    EXPECT_TRUE(changed);
    for (const auto& bout : c.opponentTeam.bouts) {
        for (const auto& encounter : bout->encounters) {
            encounter->units = {{.unitId = "unit_wolf"}};
        }
    }
    // The units were written straight into the encounters, so what the challenge derives from them
    // has to be built anew before the next update.
    c.RebuildCaches();
    EXPECT_EQ(Step(TimeSpan::FromMinutes(1)), GuildChallengePhase::Duels);
    EXPECT_EQ(c.GetNumberOfAttemptsLeft(event.get(), TimeManager::ServerTimeUtc()), 5);

    // The player's own battle locks the encounter until its time-out.
    c.OnStartEncounter("set-rival", "round-1");
    GuildChallengeEncounterData& first = *c.opponentTeam.bouts[0]->encounters[0];
    ASSERT_TRUE(first.activeEncounter.has_value());
    EXPECT_EQ(first.activeEncounter->endsOn, first.activeEncounter->startedOn + kTimeout);
    // Starting is what counts: participation and attempts have gone up although no result is in
    // yet.
    EXPECT_EQ(c.participation->current, 1);
    EXPECT_EQ(c.GetMyGuildTeamMemberData()->numAttempts, 1);
    // The lock includes its last moment: after exactly ten minutes it still holds, and one second
    // later the update drops it and reports a change.
    EXPECT_EQ(Step(kTimeout), GuildChallengePhase::Duels);
    EXPECT_TRUE(first.activeEncounter.has_value());
    EXPECT_EQ(Step(TimeSpan::FromSeconds(1), &changed), GuildChallengePhase::Duels);
    EXPECT_TRUE(changed);
    EXPECT_FALSE(first.activeEncounter.has_value());

    // Half the hit points score half the damage score; defeating a bout adds its bonus.
    c.OnEncounterEndedEventReceived(Ended("me", "rival", 0, 50), std::nullopt);
    EXPECT_EQ(c.ownTeam.score, kDamageScore / 2);
    // The score follows the health taken since the last event: 25 is already counted, so the fall
    // adds the other 25 and 20 for the win, 70 in total. The -5 is stored as 0 and earns nothing
    // extra.
    c.OnEncounterEndedEventReceived(Ended("me", "rival", 0, -5), std::nullopt);
    EXPECT_EQ(first.currentHp, 0);
    EXPECT_EQ(c.ownTeam.score, kDamageScore + kWinScore);
    EXPECT_EQ(c.winningTeam, "team1");
    c.OnEncounterEndedEventReceived(Ended("ally", "rival", 1, 0), std::nullopt);
    // Two line-ups at 70 and one completed bout make 170. The bonus of 30 goes to the member who
    // beats the last line-up of the bout, so the ally has 100 although "me" won the first half of
    // it.
    EXPECT_EQ(c.ownTeam.score, 2 * (kDamageScore + kWinScore) + kBoutScore);
    EXPECT_EQ(c.ownTeam.GetTeamMemberData("ally")->accumulatedScore, kDamageScore + kWinScore + kBoutScore);
    // One bout down is no wipe as long as the line-up of "other" stands.
    EXPECT_FALSE(c.RequestGuildChallengeStateAfterWipe());

    // The last standing line-up of the other guild falls: its guild is wiped and restored.
    c.OnEncounterEndedEventReceived(Ended("me", "other", 0, 0), std::nullopt);
    // Three line-ups and two bouts: 210 + 60 = 270. The wipe restores the opponents' health but
    // takes nothing from this score.
    EXPECT_EQ(c.ownTeam.score, 3 * (kDamageScore + kWinScore) + 2 * kBoutScore);
    EXPECT_EQ(c.opponentTeam.numTimesWiped, 1);
    EXPECT_EQ(first.currentHp, kHp);
    // Restored line-ups can be won again for the full 50 + 20 + 30 = 100.
    EXPECT_EQ(c.opponentTeam.bouts[1]->GetTotalBoutScoreLeft(), kDamageScore + kWinScore + kBoutScore);
    // Asking uses up the request: the second call gets false, so one wipe leads to one fetch of
    // the state.
    EXPECT_TRUE(c.RequestGuildChallengeStateAfterWipe());
    EXPECT_FALSE(c.RequestGuildChallengeStateAfterWipe());
    EXPECT_EQ(Step(TimeSpan::FromSeconds(1), &changed), GuildChallengePhase::Duels);
    EXPECT_TRUE(changed);

    // The results are claimed once the guild's points are there, or after waiting an hour past the end for them.
    EXPECT_EQ(Step(TimeSpan::FromDays(2)), GuildChallengePhase::DuelsEnding);
    engine::DeviceClock::Set(event->activeTimeSlot->end + TimeSpan::FromSeconds(1));
    EXPECT_EQ(Step(TimeSpan::Zero()), GuildChallengePhase::ChallengeEnded);
    c.result = GuildChallengeResult::Victory;
    // A result alone does not make the challenge claimable; the player has no guild state at this
    // point.
    EXPECT_EQ(Step(TimeSpan::Zero()), GuildChallengePhase::ChallengeEnded);
    player.guild.guildState = std::make_shared<GuildState>(player, &test.content);
    EXPECT_EQ(Step(TimeSpan::FromMinutes(30)), GuildChallengePhase::ChallengeEnded);
    // The clock started one second past the end, so two half hours bring it to one hour and one
    // second, beyond waitForPointsDelay. After the first half hour the wait was still on.
    EXPECT_EQ(Step(TimeSpan::FromMinutes(30)), GuildChallengePhase::ChallengeClaimable);
}

// Every screen of the challenge asks for the profiles as it opens: only a name that changed redraws them.
// The guild's own channel is named by the guild, so an ended run's challenge and the next run's listen to it both:
// the one that goes takes its duels' channel away and leaves the guild's to the other, which takes it with its own.
TEST_F(GuildChallenge, AChallengeThatGoesLeavesTheGuildsChannelToAnotherRunsChallenge) {
    auto next = std::make_shared<LiveEventProgressionData>();
    next->liveEventId = "gcc-next";
    next->type = LiveEventType::GuildChallenge;
    next->guildChallenge = std::make_shared<GuildChallengeProgressionData>();
    next->guildChallenge->longPollingChannelData->channelId = "gcc-next-channel";
    // This is the team channel of the fixture's challenge as well, whereas the challenge channel
    // above belongs to this run alone.
    next->guildChallenge->ownTeam.longPollingChannelData->channelId = "team1-channel";
    next->activeTimeSlot = event->activeTimeSlot;
    next->guildChallenge->OnLoad(player);
    EXPECT_TRUE(next->guildChallenge->InitModel(*next, test.content));
    // Both runs are in the player's list when the first one gives up its channels, and the shared
    // one survives.
    player.liveEvents.liveEvents = {event, next};
    DynamicLongPollingChannelsProgressionData& channels = player.dynamicLongPollingChannels;
    channels.Update();

    challenge().RemoveLongPollingChannel();
    channels.Update();
    EXPECT_FALSE(channels.HasChannel("gcc-channel"));
    EXPECT_TRUE(channels.HasChannel("team1-channel")) << "the next run's challenge still listens to it";
    EXPECT_TRUE(channels.HasChannel("gcc-next-channel"));

    // The ended run leaves the list first. With no other listed run naming team1-channel, the
    // removal now takes both channels.
    player.liveEvents.liveEvents = {next};
    next->guildChallenge->RemoveLongPollingChannel();
    channels.Update();
    EXPECT_FALSE(channels.HasChannel("team1-channel"));
    EXPECT_FALSE(channels.HasChannel("gcc-next-channel"));
}

TEST_F(GuildChallenge, TellsOfRefreshedProfilesOnlyWhenANameChanged) {
    GuildChallengeProgressionData& c = challenge();
    // Uses up any change left over from the set-up, so that the flags below come from the
    // profiles.
    Step(TimeSpan::Zero());
    OrderedMap<std::string, PlayerInfoDto> profiles;
    profiles.insert_or_assign("rival", PlayerInfoDto{.displayName = "Sigurd", .avatar = "avatar_wolf"});
    player.playerProfiles.AddProfiles(profiles);

    // The name travels in three steps: the profile goes into the player's store, the refresh
    // brings it to the bout's opponent, and the next update reports the change.
    c.RefreshPlayerProfiles();
    bool changed = false;
    Step(TimeSpan::Zero(), &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(c.opponentTeam.bouts[0]->opponent.displayName, "Sigurd");

    // The store still holds the same profile, so the refresh finds an equal name and the update
    // has nothing to report.
    c.RefreshPlayerProfiles();
    Step(TimeSpan::Zero(), &changed);
    EXPECT_FALSE(changed);

    // The avatar stays as it was, so the change reported next can only stem from the name.
    profiles.insert_or_assign("rival", PlayerInfoDto{.displayName = "Sigurd the Bold", .avatar = "avatar_wolf"});
    player.playerProfiles.AddProfiles(profiles);
    c.RefreshPlayerProfiles();
    Step(TimeSpan::Zero(), &changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(c.opponentTeam.bouts[0]->opponent.displayName, "Sigurd the Bold");
}

TEST_F(GuildChallenge, AnEncounterFindsTheBattleRunningAgainstItsBout) {
    // The encounter carries ids and no pointer to its event, so the event has to be in the
    // player's list for the lookup by "gcc" to find it.
    player.liveEvents.liveEvents.push_back(event);
    Encounter encounter;
    encounter.liveEventId = "gcc";
    EXPECT_EQ(encounter.GetGuildChallengeActiveEncounter(player.liveEvents), nullptr);
    encounter.guildChallenge = std::make_shared<GuildChallengeEncounter>();
    encounter.guildChallenge->encounterSetId = "set-rival";
    // With a set id but no battle running, the time left is zero. The call before it had no guild
    // challenge part at all and got null.
    EXPECT_EQ(encounter.GetGuildChallengeTimeUntilActiveEncounterTimeout(player.liveEvents), TimeSpan::Zero());

    challenge().OnStartEncounter("set-rival", "round-1");
    const GuildChallengeActiveEncounterData* active = encounter.GetGuildChallengeActiveEncounter(player.liveEvents);
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->gameRoundId, "round-1");
    EXPECT_TRUE(challenge().opponentTeam.bouts[0]->encounters[0]->WasStartedOnThisDevice());
    // Ten minutes of time-out less the four gone leave six.
    engine::DeviceClock::Advance(TimeSpan::FromMinutes(4));
    EXPECT_EQ(encounter.GetGuildChallengeTimeUntilActiveEncounterTimeout(player.liveEvents), TimeSpan::FromMinutes(6));
}

TEST_F(GuildChallenge, BuildsTheBattleAgainstTheCurrentLineupOfABout) {
    GuildChallengeProgressionData& c = challenge();
    test.AddUnit("unit_wolf", UnitElement::RED);
    test.content.Add(test.content.aiConfigs, "gc_ai");
    test.content.guildChallengeAiConfigId = "gc_ai";
    // One config serves both sides, so their tiers differ by points alone: below 100 it is tier 0
    // with level 3, from 100 on tier 1 with level 5 and the archer.
    FortificationConfig defence{.tiers = {{.tierIndex = 0, .minPoints = 0, .enemyLevel = 3},
                                          {.tierIndex = 1,
                                           .minPoints = 100,
                                           .enemyLevel = 5,
                                           .archerConfig = ArcherConfig{.strength = 7, .wipeTierReduction = 1}}}};
    c.opponentTeam.defensiveFortificationConfig = defence;
    // Each value picks a tier of its own accord: 150 at the start reaches tier 1, which has the
    // archer; 99 now is one short of it and falls to tier 0; the 250 of the player's own member
    // entry gives the offence tier 1.
    c.opponentTeam.startFortification = 150;
    c.opponentTeam.fortification = 99;
    c.ownTeam.offensiveFortificationConfig = defence;
    c.ownTeam.teamMembers[0].fortification = 250;
    for (const auto& bout : c.opponentTeam.bouts) {
        for (const auto& encounter : bout->encounters) {
            encounter->units = {{.unitId = "unit_wolf"}};
        }
    }
    c.RebuildCaches();
    GuildChallengeBoutData& rival = *c.opponentTeam.bouts[0];
    // The first line-up has fallen and the second is damaged, so the battle has to go to index 1
    // and start from its 40 health, with the full 100 kept as the maximum.
    rival.encounters[0]->currentHp = 0;
    rival.encounters[1]->currentHp = 40;
    Universe universe;
    const DateTime duels = c.preparationPhaseEndsOn + TimeSpan::FromHours(1);
    // The same time is also passed to CreateEncounter, so the clock and the argument agree.
    engine::DeviceClock::Set(duels);

    const std::shared_ptr<Encounter> encounter = c.CreateEncounter(event.get(), rival, duels, nullptr, universe, false);
    ASSERT_NE(encounter, nullptr);
    EXPECT_EQ(encounter->encounterIndex, 1);
    EXPECT_EQ(encounter->liveEventId, "gcc");
    EXPECT_EQ(encounter->enemyMaxHp, kHp);
    EXPECT_EQ(encounter->enemyStartHp, 40);
    EXPECT_TRUE(encounter->persistedEnemyHp);
    const GuildChallengeEncounter& part = *encounter->guildChallenge;
    EXPECT_EQ(part.encounterSetId, "set-rival");
    EXPECT_EQ(part.match->opponentId, "rival");
    EXPECT_EQ(part.match->aiConfig, test.content.GetAiConfig("gc_ai"));
    ASSERT_EQ(part.match->unitConfigs.size(), 1u);
    // 60 of 100 health is gone, which takes 50 * 60 / 100 = 30 off the 70 of a full line-up. Of
    // the 40 left, 20 are for the remaining damage and 20 for the win; the bout's bonus is not
    // part of it.
    EXPECT_EQ(part.scoreLeftBeforeMatch, kDamageScore + kWinScore - kDamageScore * 60 / 100);
    // 99 points are still the first tier, 250 the second; the archer of the start tier has lost it to no wipe yet.
    EXPECT_EQ(part.defensiveFortificationTier->tierIndex, 0);
    EXPECT_EQ(part.offensiveFortificationTier->tierIndex, 1);
    EXPECT_EQ(part.battleConfig->offensiveFortification, 250);
    EXPECT_EQ(part.battleConfig->defensiveFortificationEnemyLevel, 3);
    EXPECT_EQ(part.battleConfig->offensiveFortificationEnemyLevel, 5);
    ASSERT_TRUE(part.archerConfig.has_value());
    EXPECT_EQ(part.archerConfig->strength, 7);

    // A line-up that another member's battle holds, as the server says, cannot be attacked.
    rival.encounters[1]->activeEncounter =
        GuildChallengeActiveEncounterData{.userId = "ally", .startedOn = duels, .wasReceivedFromServer = true};
    EXPECT_EQ(c.CreateEncounter(event.get(), rival, duels, nullptr, universe, false), nullptr);
}

TEST_F(GuildChallenge, ReadsBackToTheSameTextAndFindsItsBoutsAgain) {
    GuildChallengeProgressionData& c = challenge();
    // The battle, the score and the wipe move fields away from their defaults. omitDefaults leaves
    // default values out of the text, so the comparison says most about fields that were changed.
    c.OnStartEncounter("set-rival", "round-1");
    c.OnEncounterEndedEventReceived(Ended("me", "rival", 0, 30), GuildChallengeEncounterMostDamageData{.userId = "me"});
    c.wipes = std::vector<GuildChallengeWipeData>{{.wipeIndex = 3, .wipedTeam = "team2", .scoreReward = 40}};
    const std::string text = ToJson(*event, {.omitDefaults = true});

    auto read = std::make_shared<LiveEventProgressionData>();
    ReadJson(text, *read);
    ASSERT_NE(read->guildChallenge, nullptr);
    // OnLoad runs before the texts are compared, so the test also shows that linking up the loaded
    // data does not alter what is saved.
    read->OnLoad(player);
    EXPECT_EQ(ToJson(*read, {.omitDefaults = true}), text);

    GuildChallengeProgressionData& copy = *read->guildChallenge;
    GuildChallengeBoutData* bout = copy.GetBoutDataForEncounterSetId("set-rival");
    ASSERT_NE(bout, nullptr);
    // Both links have to lead into the loaded copy: the bout to the team that holds it, and the
    // line-up back to that bout.
    EXPECT_EQ(bout->team, &copy.opponentTeam);
    EXPECT_EQ(bout->encounters[0]->bout, bout);
    EXPECT_EQ(bout->encounters[0]->currentHp, 30);
    EXPECT_EQ(copy.ownTeam.score, c.ownTeam.score);
    EXPECT_EQ(copy.GetUnclaimedWipes()->numWipesOpponentTeam, 1);
}

TEST_F(GuildChallenge, ASideThatIsDefeatedWhenLoadedIsRestoredAtOnce) {
    GuildChallengeProgressionData& c = challenge();
    // The fixture has already initialised the challenge with both sides standing. This time the
    // own side is at zero when InitModel looks at it, without any battle event.
    for (const auto& bout : c.ownTeam.bouts) {
        for (const auto& encounter : bout->encounters) {
            encounter->currentHp = 0;
        }
    }
    EXPECT_TRUE(c.InitModel(*event, test.content));
    EXPECT_EQ(c.ownTeam.numTimesWiped, 1);
    // Both line-ups are back at 100 each.
    EXPECT_EQ(c.ownTeam.bouts[0]->SumCurrentHealthForAllEncounters(), 2 * kHp);
    bool changed = false;
    // The wipe happened outside an update, so it is kept until the next one and reported there.
    c.Update(event.get(), changed);
    EXPECT_TRUE(changed);
}

TEST_F(GuildChallenge, AnEndedChallengeStaysOnTheDeviceUntilItsEndIsClaimed) {
    // This is two days past visibleUntil, so the date alone would let the event go and the open
    // claim is what holds it back.
    const DateTime daysAfter = event->activeTimeSlot->end + TimeSpan::FromDays(3);
    event->visibleUntil = event->activeTimeSlot->end + TimeSpan::FromDays(1);
    EXPECT_FALSE(event->IsLiveEventEligibleForRemoval(daysAfter)) << "its end reward is still to be claimed";
    event->claimed = true;
    EXPECT_TRUE(event->IsLiveEventEligibleForRemoval(daysAfter));
    event->claimed = false;
    event->guildChallenge.reset();
    EXPECT_TRUE(event->IsLiveEventEligibleForRemoval(daysAfter)) << "a run that never had a challenge goes";
}

// Each refusal differs in one thing from a call that was accepted before it, which shows what
// caused it: the server's report, the bout, the time, the used-up attempts and the spectator.
TEST_F(GuildChallenge, RefusesBattlesInTheOrderOfItsChecks) {
    GuildChallengeProgressionData& c = challenge();
    c.RebuildCaches();
    GuildChallengeBoutData& rival = *c.opponentTeam.bouts[0];
    // One hour after the preparation ended and well before startDuelEndsOn.
    const DateTime duels = kStart + TimeSpan::FromHours(2);
    EXPECT_TRUE(c.CanCreateEncounter(event.get(), rival, duels, false));

    // A battle that the server reports for another player locks the line-up; one known from a channel event not.
    rival.encounters[0]->activeEncounter = GuildChallengeActiveEncounterData{.userId = "rival-ally"};
    EXPECT_TRUE(c.CanCreateEncounter(event.get(), rival, duels, false));
    rival.encounters[0]->activeEncounter->wasReceivedFromServer = true;
    EXPECT_FALSE(c.CanCreateEncounter(event.get(), rival, duels, false));
    // The player's own battle does not lock the line-up against the player, even when the server
    // reports it.
    rival.encounters[0]->activeEncounter->userId = "me";
    EXPECT_TRUE(c.CanCreateEncounter(event.get(), rival, duels, false));

    TestLog::ExpectError("Unknown bout");
    // This is the ally's bout on the own side. Bouts to attack are looked up among the opponents',
    // so it counts as unknown.
    EXPECT_FALSE(c.CanCreateEncounter(event.get(), *c.ownTeam.bouts[1], duels, false));
    TestLog::ExpectError("Attempted to start encounter after battle ending phase began");
    EXPECT_FALSE(c.CanCreateEncounter(event.get(), rival, c.startDuelEndsOn + TimeSpan::FromSeconds(1), false));
    // All five activations are used up. With the last argument true the call gets past this limit,
    // but it does not get past the spectator check that follows.
    event->startEncounterCooldown->state.emplace().numActivations = 5;
    EXPECT_FALSE(c.CanCreateEncounter(event.get(), rival, duels, false));
    EXPECT_TRUE(c.CanCreateEncounter(event.get(), rival, duels, true));
    c.isSpectator = true;
    TestLog::ExpectError("Attempted to create encounter for observer in guild challenge.");
    EXPECT_FALSE(c.CanCreateEncounter(event.get(), rival, duels, true));
}

TEST_F(GuildChallenge, KeepsTheDefensiveLineupOnlyForAsManyLineupsAsEncounters) {
    GuildChallengeProgressionData& c = challenge();
    // The player's bout has two line-ups, so three do not fit and the call leaves the old ones in
    // place.
    std::vector<std::vector<UnitInfo>> three = {{{.unitId = "a"}}, {{.unitId = "b"}}, {{.unitId = "c"}}};
    c.SetDefensiveLineup(three);
    EXPECT_EQ(c.GetDefensiveLineup()->at(0).at(0).unitId, "unit_fox");

    std::vector<std::vector<UnitInfo>> two = {{{.unitId = "a"}}, {{.unitId = "b"}}};
    // The comparison goes by the units in the line-ups: before the call they differ from
    // "unit_fox", after it the same two line-ups count as equal.
    EXPECT_FALSE(c.IsSameLineupAsExistingOne(two));
    c.SetDefensiveLineup(two);
    EXPECT_TRUE(c.IsSameLineupAsExistingOne(two));
    EXPECT_EQ(c.GetDefensiveLineup()->at(1).at(0).unitId, "b");
}

// What a duel leaves of a line-up's score, as the post-game counts what the duel won: the damage's share of the health
// taken, and all of it, the win's score with it, once the line-up falls, as the back end scores the duel.
TEST(GuildChallengeScore, ALineupBeatenToNoHealthLeavesNoScore) {
    std::shared_ptr<GuildChallengeEncounterData> lineup = Lineup(false);
    lineup->currentHp = kHp / 2;
    // 50 health left is worth 25 + 20 = 45. The next call asks about 20 health instead of the
    // current 50 and gets 10 + 20 = 30.
    EXPECT_EQ(lineup->GetTotalEncounterScoreLeft(), kDamageScore / 2 + kWinScore);
    EXPECT_EQ(lineup->GetTotalEncounterScoreLeftForHp(kHp / 5), kDamageScore / 5 + kWinScore);
    EXPECT_EQ(lineup->GetTotalEncounterScoreLeftForHp(0), 0) << "the win's score is won with the line-up";
    lineup->currentHp = 0;
    EXPECT_EQ(lineup->GetTotalEncounterScoreLeftForHp(kHp), 0) << "a fallen line-up has nothing left to win";
}

TEST(GuildChallengeRewards, CountsMatchesUpToFullParticipation) {
    // The threshold is a share of the maximum: 50 percent of 10 is 5 matches, and with 3 played 2
    // are left. 101 percent is out of reach even with all 3 matches played, and the answer is then
    // 0 and not a count beyond the maximum.
    const struct {
        int current;
        int max;
        int threshold;
        int matchesLeft;
    } cases[] = {{3, 10, 50, 2}, {10, 10, 50, 0}, {9, 10, 100, 1}, {0, 3, 100, 3}, {1, 3, 101, 0}};

    TestPlayer test;
    ParticipationRewardTiersConfigs& tiers = test.content.guild->guildChallenge.emplace().duelWinRewards["duels"];
    // These references reach into vectors that get no further elements, so they stay valid for the
    // loop below.
    ParticipationRewardTierConfig& tier = tiers.rewardTiers.emplace_back();
    ParticipationRewardConfig& reward = tier.participationRewards.emplace_back();
    test.Bind();

    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.current << " of " << c.max << " for " << c.threshold);
        // Changes the bound content in place, so the next challenge sees the new threshold without
        // a new player.
        reward.percentage = c.threshold;
        GuildChallengeProgressionData challenge;
        challenge.duelWinRewardConfigId = "duels";
        challenge.participation = Participation{.current = c.current, .max = c.max};
        challenge.OnLoad(test.player);
        // The challenge needs no event here: nullopt is accepted, and the reward tiers are found
        // through the config id "duels".
        challenge.InitModel(std::nullopt, test.content);
        EXPECT_EQ(challenge.GetNumMatchesLeftToPlayBeforeEligibleForDuelWinReward(), c.matchesLeft);
    }
}

TEST(GuildChallengeRewards, ParticipationAndAveragesUseSinglePrecision) {
    EXPECT_EQ(Participation::GetPercentage(2, 3), 66);
    EXPECT_EQ(Participation::GetPercentage(1, 0), 0);
    // As a float, 53 / 100 is slightly below 0.53, and times 100 it stays just under 53, so
    // cutting off the fraction gives 52. Integer arithmetic would give 53.
    EXPECT_EQ(Participation::GetPercentage(53, 100), 52);

    // Halves go to the even neighbour: (10 + 15) / 2 = 12.5 becomes 12 and (11 + 16) / 2 = 13.5
    // becomes 14. Cutting off the fraction would give 13 for the second.
    const struct {
        int first;
        int second;
        int average;
    } cases[] = {{10, 15, 12}, {11, 16, 14}};
    for (const auto& c : cases) {
        GuildChallengeProgressionData challenge;
        auto bout = std::make_shared<GuildChallengeBoutData>();
        bout->encounters = {std::make_shared<GuildChallengeEncounterData>(),
                            std::make_shared<GuildChallengeEncounterData>()};
        // One line-up has just a win score and the other just a damage score, so the average is
        // right only if both kinds are added up.
        bout->encounters[0]->duelWinScore = c.first;
        bout->encounters[1]->duelDamageScore = c.second;
        challenge.ownTeam.bouts = {bout};
        EXPECT_EQ(challenge.CalculateAverageScoreToGetFromAnyBattle(), c.average);
    }
}

TEST(GuildChallengeRewards, ClaimsWipesUpToTheIndexSeen) {
    GuildChallengeProgressionData challenge;
    challenge.myTeamString = "team1";
    challenge.wipeIndexClaimed = 1;
    // The wipes are out of order and index 1 is already claimed. Initialising drops that one and
    // leaves 2 in front and 5 as the last index.
    challenge.wipes = std::vector<GuildChallengeWipeData>{{.wipeIndex = 5, .wipedTeam = "team1"},
                                                          {.wipeIndex = 1},
                                                          {.wipeIndex = 2, .wipedTeam = "team2"},
                                                          {.wipeIndex = 3}};
    challenge.InitUnclaimedWipes();
    EXPECT_EQ(challenge.wipes->front().wipeIndex, 2);
    const auto unseen = challenge.GetUnclaimedWipes();
    ASSERT_TRUE(unseen.has_value());
    // Index 5 names the own team. Index 2 names the other one and index 3 names none, which counts
    // for the opponents too, as it is not the own team.
    EXPECT_EQ(unseen->numWipesOwnTeam, 1);
    EXPECT_EQ(unseen->numWipesOpponentTeam, 2);

    // A claim covers everything up to its index: 2 and 3 go together and 5 remains.
    EXPECT_TRUE(challenge.ClaimWipe(3));
    EXPECT_EQ(challenge.wipes->size(), 1U);
    EXPECT_EQ(challenge.wipeIndexClaimed, 3);
    TestLog::ExpectError("Failed to claim wipe, wipe does not exist with index: 4");
    // 4 lies between the claimed 3 and the remaining 5, but the index has to exist: the call fails
    // and leaves wipe 5 unclaimed.
    EXPECT_FALSE(challenge.ClaimWipe(4));
    EXPECT_EQ(challenge.GetLastWipeIndex(), 5);
}

}  // namespace
}  // namespace grix
