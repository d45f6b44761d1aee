#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "base/Json.h"
#include "base/Require.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemType.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/controls/TextField.h"
#include "engine/ui/layout/Layout.h"
#include "features/channels/logic/ChannelEventProgression.h"
#include "features/chat/screens/GuildChatView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/guildchallenge/logic/GuildChallengeProgression.h"
#include "features/guildchallenge/screens/GuildChallengeBoutMenu.h"
#include "features/guildchallenge/screens/GuildChallengeChatSlideUp.h"
#include "features/guildchallenge/screens/GuildChallengeFortificationElement.h"
#include "features/guildchallenge/screens/GuildChallengeMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/pvp/screens/PvpTournamentMatchElement.h"
#include "features/schedules/screens/DailyRewardMenu.h"
#include "features/units/logic/UnitProgression.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/channels/ChannelEventDto.h"
#include "messages/channels/GuildChannelEvents.h"
#include "messages/responses/GuildResponses.h"
#include "messages/responses/ProfileResponses.h"
#include "messages/state/GuildChallengeDto.h"
#include "progress/UserProgressionData.h"
#include "progress/account/PlayerProfileProgressionData.h"
#include "progress/channels/ChannelEventsProgressionData.h"
#include "progress/channels/DynamicLongPollingChannelsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildChallengeEncounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildMember.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/GuildState.h"
#include "progress/units/PostGameHelper.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/ClientAPI.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "services/PlayerProfileService.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

constexpr const char* kLiveEventId = "guild_challenge_sample";
constexpr const char* kChallengeId = "sample_challenge";
constexpr const char* kOwnGuildId = "sample_own";
/// The challenge's channel, which tells both guilds of the duels, and the player's guild's own, which tells it of its
/// members' line-ups; each as far as the screen's record has taken in.
constexpr const char* kChallengeChannel = "guildchallengematch.sample_challenge";
constexpr int kChallengeEvents = 6;
constexpr const char* kTeamChannel = "guildchallenge.sample_own";
constexpr int kTeamEvents = 1;
/// The guild's challenge chat: the notice of the clash and two lines.
constexpr int kChatEvents = 3;
/// The player's hero level, at which the challenge's duels are open.
constexpr int kMemberLevel = 12;
/// How long the pre-game screen may take to load its encounter.
constexpr float kPreGameSeconds = 5;
/// Long enough for the full state that the back end sends after an answer to come in.
constexpr float kSyncSeconds = 2;

std::string Ms(DateTime time) {
    return std::to_string(time.ToUnixMilliseconds());
}

/// A line-up of four of the sample content's creatures, one of each colour, with the buff of its guild's donations.
std::string Lineup(int hp, int currentHp) {
    return fmt::format(
        R"({{"hp": {}, "currentHp": {}, "duelBonus": 40, "duelDamageScore": 60, "buffIds": ["buff_guild_donation2"],
            "units": [
            {{"unitId": "unit_nisse", "rank": 2}}, {{"unitId": "unit_bear", "rank": 2}},
            {{"unitId": "unit_landwight", "rank": 1}}, {{"unitId": "unit_beaver_warrior", "rank": 1}}]}})",
        hp, currentHp);
}

std::string Bout(const std::string& userId, const std::string& avatar, int level, int power, int hp, int left) {
    return fmt::format(R"({{"encounterSetId": "sample/{0}", "boutBonus": 100,
                           "opponent": {{"userId": "{0}", "avatar": "{1}", "level": {2}, "boutPower": {3}}},
                           "encounters": [{4}, {5}, {6}]}})",
                       userId, avatar, level, power, Lineup(hp, left), Lineup(hp, hp), Lineup(hp, hp));
}

/// Night Owls, the player's guild, against Fjord Riders in the duels, a few hours in, with the duels that the feed
/// tells (TellSampleFeed) and nothing else: Sigurd dented the player's first line-up and lost his wyrms doing it; Hilde
/// and then the player dented Sigurd's first line-up, none is down yet. Each duel scores the share of its line-up's 60
/// damage points for the health taken: Sigurd's 240 of the player's 900 makes 16 (and takes 10 off the gate), Hilde's
/// 250 of Sigurd's 950 makes 15, and the player's 280 more bring the line-up's share to 33, so 18. Night Owls lead 33
/// to 16; of the guild's twelve duels two are fought, and each member's attempts in use are its duels. In the
/// preparation, the duels start in six hours and nothing has been fought. A guild's defence is of the ladder scaled to
/// its two bouts, 100 points at its top; a member's wyrms start at the top of theirs, 3000.
std::string Message(const std::string& me, DateTime now, bool preparation) {
    const TimeSpan sincePreparationEnd = preparation ? TimeSpan::FromHours(-6) : TimeSpan::FromHours(6);
    return fmt::format(
        R"({{"guildChallengeId": "sample_challenge", "myTeam": "team1", "preparationPhaseEndsOn": "{}",
            "startDuelEndsOn": "{}", "encounterTimeout": {{"minutes": 10}},
            "defensiveFortificationConfigId": "fortification_gate", "offensiveFortificationConfigId": "fortification_tower",
            "challengeWinRewardConfigId": "Default", "duelWinRewardConfigId": "Default", "winPoints": 6,
            "lossPoints": 2, "participation": {{"current": {}, "max": 12}}, "numDuelsWonByGuild": 0,
            "events": {{"channelId": "{}", "lastEventId": {}}},
            "winningTeam": "team1",
            "team1": {{"guildId": "sample_own", "teamName": "Night Owls", "icon": "UI_GuildIcon_3", "score": {},
                      "fortification": {}, "startFortification": 100,
                      "events": {{"channelId": "{}", "lastEventId": {}}},
                      "teamMembers": [{{"userId": "{}", "numAttempts": {}, "fortification": {}}},
                                      {{"userId": "sample_ally", "numAttempts": {}, "fortification": {}}}],
                      "bouts": [{}, {}]}},
            "team2": {{"guildId": "sample_rival", "teamName": "Fjord Riders", "icon": "UI_GuildIcon_5", "score": {},
                      "fortification": {}, "startFortification": 100,
                      "teamMembers": [{{"userId": "sample_rival_1", "numAttempts": {}, "fortification": {}}},
                                      {{"userId": "sample_rival_2", "numAttempts": 0, "fortification": 3000}}],
                      "bouts": [{}, {}]}}}})",
        Ms(now - sincePreparationEnd), Ms(now - sincePreparationEnd + TimeSpan::FromHours(66)), preparation ? 0 : 2,
        kChallengeChannel, preparation ? 0 : kChallengeEvents, preparation ? 0 : 33, preparation ? 100 : 90,
        kTeamChannel, preparation ? 0 : kTeamEvents, me, preparation ? 0 : 1, preparation ? 3000 : 2400,
        preparation ? 0 : 1, preparation ? 3000 : 1900, Bout(me, "avatar_fox", 12, 2400, 900, preparation ? 900 : 660),
        Bout("sample_ally", "avatar_owl", 14, 2800, 1000, 1000), preparation ? 0 : 16, preparation ? 100 : 85,
        preparation ? 0 : 1, preparation ? 3000 : 800,
        Bout("sample_rival_1", "avatar_wolf", 13, 2600, 950, preparation ? 950 : 420),
        Bout("sample_rival_2", "avatar_boar", 11, 2100, 880, 880));
}

/// The player as a member of Night Owls, with its guild's state on the device, as the guild screen would have it.
void JoinSampleGuild(ScreenSampleContext& context, const std::string& me) {
    GetGuildStateResponseDto answer;
    GuildStateDto& guild = answer.guild.emplace();
    guild.guildId = "sample_own";
    guild.name = "Night Owls";
    guild.icon = "UI_GuildIcon_3";
    guild.guildSettings.emplace();
    guild.donations.emplace();
    guild.members = {GuildMemberDto{.userId = me, .role = "MEMBER", .level = 12, .guildChallengeOptIn = true}};
    GuildChallengeProgressionRewardDto& chest = guild.challengeGameMode.emplace().rewards.emplace_back();
    chest.currentScore = 8;
    chest.scoreNeeded = 20;
    chest.reward = FromJson<RewardConfigDto>(
        R"({"chestReward":{"chestId":"chest_silver","lootNodeId":"lootnode_chest_silver","rewardSize":2}})");
    chest.challengeRewardConfigId = "Default";
    chest.participation = ParticipationDto{.current = 5, .max = 7};
    const DateTime now = TimeManager::ServerTimeUtc();
    guild.guildBossGameMode.emplace().season = GuildSeasonDto{.season = 1,
                                                              .seasonStartedOn = Ms(now - TimeSpan::FromDays(2)),
                                                              .seasonEndsOn = Ms(now + TimeSpan::FromDays(12))};
    SampleData::JoinOnTheDevice(context, answer);
}

/// The names of the other members, as their profiles would bring them.
void AddSampleProfiles(ScreenSampleContext& context) {
    OrderedMap<std::string, PlayerInfoDto> profiles;
    profiles.insert_or_assign("sample_ally",
                              PlayerInfoDto{.displayName = "Hilde", .avatar = "avatar_owl", .level = 14});
    profiles.insert_or_assign("sample_rival_1",
                              PlayerInfoDto{.displayName = "Sigurd", .avatar = "avatar_wolf", .level = 13});
    profiles.insert_or_assign("sample_rival_2",
                              PlayerInfoDto{.displayName = "Astrid", .avatar = "avatar_boar", .level = 11});
    context.progression.userProgressionData.playerProfiles.AddProfiles(profiles);
}

GuildChallengeMenu& OpenSampleChallenge(ScreenSampleContext& context,
                                        const std::shared_ptr<LiveEventProgressionData>& event);

ChannelEventDto Told(int64_t seq, DateTime at, const std::string& type, std::string data) {
    ChannelEventDto told{
        .timestamp = Ms(at), .eventId = fmt::format("sample-{}-{}", type, seq), .seq = seq, .type = type};
    told.data.text = std::move(data);
    return told;
}

ChannelEventDto ToldChat(int64_t seq, DateTime at, const SocialPlayerDto& member, const std::string& text) {
    ChannelEventDto told{.timestamp = Ms(at),
                         .eventId = fmt::format("sample-chat-{}", seq),
                         .seq = seq,
                         .type = "GuildChatEvent",
                         .sourceUser = member,
                         .content = text};
    return told;
}

/// An attack on the first line-up of `defender`.
ChannelEventDto ToldDuelStarted(int64_t seq, DateTime at, const SocialPlayerDto& attacker,
                                const std::string& defender) {
    ChallengeEncounterStartedGuildEventDto started;
    started.liveEventId = kLiveEventId;
    started.user = attacker;
    started.enemyUserId = defender;
    started.encounterIndex = 0;
    return Told(seq, at, "GUILD_CHALLENGE_ENCOUNTER_STARTED_EVENT", ToJson(started));
}

/// The duel's end: the first line-up of `defender` left at `hpLeft`, the gate of its guild at `gate`, the attacker's
/// wyrms at `wyrms`, and the guild that leads on score after it. No duel took a line-up down.
ChannelEventDto ToldDuelEnded(int64_t seq, DateTime at, const SocialPlayerDto& attacker, const std::string& defender,
                              int hpLeft, int damage, int gate, int gateDamage, int wyrms, const std::string& leader) {
    ChallengeEncounterEndedGuildEventDto ended;
    ended.liveEventId = kLiveEventId;
    ended.user = attacker;
    ended.enemyUserId = defender;
    ended.encounterIndex = 0;
    ended.currentHP = hpLeft;
    ended.damage = damage;
    ended.defensiveFortification = gate;
    ended.defensiveFortificationDamage = gateDamage;
    ended.offensiveFortification = wyrms;
    ended.winningTeam = leader;
    ended.numDuelsWonByGuild = 0;
    return Told(seq, at, "GUILD_CHALLENGE_ENCOUNTER_ENDED_EVENT", ToJson(ended));
}

/// The chat's notice of the clash, which the back end tells each guild's challenge chat as the guilds are matched, at
/// the run's start.
ChannelEventDto ToldClash(DateTime now) {
    return Told(1, now - TimeSpan::FromDays(1), "GuildChallengeStarted", R"({"enemyGuildName":"Fjord Riders"})");
}

/// What the challenge's channels told the guild before the screen opened, as the long poll brings them, and as the
/// record shows it: the chat's notice of the clash as the guilds were matched; Hilde set her line-ups in the
/// preparation; in the duels Sigurd attacked the player's first line-up, 900 down to 660, the gate of Night Owls from
/// 100 to 90, his wyrms from 3000 to 800; Hilde and the player wrote in the challenge's chat and each attacked Sigurd's
/// first line-up, 950 down to 700 and then to 420, his guild's gate falling from 100 to 92 and then to 85.
void TellSampleFeed(ScreenSampleContext& context, const std::string& me, DateTime now) {
    const SocialUser& mine = context.progression.gameServices.playerProfileService->GetMySocialUser();
    const SocialPlayerDto player{.userId = me, .displayName = mine.displayName, .avatar = "avatar_fox", .level = 12};
    const SocialPlayerDto hilde{.userId = "sample_ally", .displayName = "Hilde", .avatar = "avatar_owl", .level = 14};
    const SocialPlayerDto sigurd{
        .userId = "sample_rival_1", .displayName = "Sigurd", .avatar = "avatar_wolf", .level = 13};
    ChannelEventProgression& channels = *context.progression.channelEventProgression;
    // The record's channels are taken up as the next frame would.
    context.progression.userProgressionData.dynamicLongPollingChannels.Update();

    ChallengeDefensiveLineupUpdatedGuildEventDto lineups;
    lineups.liveEventId = kLiveEventId;
    lineups.guildChallengeId = kChallengeId;
    lineups.user = ChallengeDefensiveLineupUpdatedGuildEventDto::UserDto{.userId = hilde.userId, .level = hilde.level};
    lineups.boutPower = 2800;
    channels.OnChannelEventsReceived(kTeamChannel, {Told(kTeamEvents, now - TimeSpan::FromHours(8),
                                                         "GUILD_CHALLENGE_DEFENSIVE_LINEUP_UPDATED", ToJson(lineups))});

    channels.OnChannelEventsReceived(
        std::string(GuildState::guildChallengeChatChannel),
        {ToldClash(now),
         ToldChat(2, now - TimeSpan::FromHours(5), hilde, "The duels are on! I'll open on Sigurd's first line-up."),
         ToldChat(kChatEvents, now - TimeSpan::FromHours(1), player, "Nice hit, Hilde. I'll take it down further.")});

    channels.OnChannelEventsReceived(
        kChallengeChannel,
        {ToldDuelStarted(1, now - TimeSpan::FromMinutes(270), sigurd, me),
         ToldDuelEnded(2, now - TimeSpan::FromMinutes(265), sigurd, me, 660, 240, 90, 10, 800, "team2"),
         ToldDuelStarted(3, now - TimeSpan::FromHours(4), hilde, "sample_rival_1"),
         ToldDuelEnded(4, now - TimeSpan::FromMinutes(235), hilde, "sample_rival_1", 700, 250, 92, 8, 1900, "team1"),
         ToldDuelStarted(5, now - TimeSpan::FromMinutes(40), player, "sample_rival_1"),
         ToldDuelEnded(kChallengeEvents, now - TimeSpan::FromMinutes(35), player, "sample_rival_1", 420, 280, 85, 7,
                       2400, "team1")});
}

/// Whether the device's channels still hold all that the sample's feed told them, as they do when the screen opens
/// again: the long poll brings nothing new then.
bool HoldsSampleFeed(ScreenSampleContext& context) {
    ChannelEventProgression& channels = *context.progression.channelEventProgression;
    const auto holds = [&](std::string_view channelId, int64_t lastEventId) {
        ChannelEventsProgressionData* store = channels.GetChannel(std::string(channelId));
        return store != nullptr && store->channelEvents.GetChannelEvent(lastEventId) != nullptr;
    };
    return holds(kChallengeChannel, kChallengeEvents) && holds(kTeamChannel, kTeamEvents) &&
           holds(GuildState::guildChallengeChatChannel, kChatEvents);
}

/// The preparation's feed: what an earlier sample told the device's channels goes, with the lines shown of it, and
/// the chat holds the notice of the clash alone, nothing fought or said yet.
void TellPreparationFeed(ScreenSampleContext& context, DateTime now) {
    context.progression.userProgressionData.dynamicLongPollingChannels.Update();
    ChannelEventProgression& channels = *context.progression.channelEventProgression;
    for (const std::string_view channelId :
         {std::string_view(kChallengeChannel), std::string_view(kTeamChannel), GuildState::guildChallengeChatChannel}) {
        if (ChannelEventsProgressionData* store = channels.GetChannel(std::string(channelId))) {
            store->Clear(true);
        }
    }
    channels.OnChannelEventsReceived(std::string(GuildState::guildChallengeChatChannel), {ToldClash(now)});
}

/// The challenge screen of a member in the duels, or in the preparation before them, opened as its game-mode tile
/// opens it; in the duels, with Astrid's every line-up beaten or with all three standing.
GuildChallengeMenu& ShowSampleChallenge(ScreenSampleContext& context, bool preparation = false,
                                        bool astridBeaten = false) {
    const GuildChallengePhase phase = preparation ? GuildChallengePhase::Preparation : GuildChallengePhase::Duels;
    SampleData::RaiseHeroLevel(context, kMemberLevel);
    const std::string me = context.progression.clientApi.GetLoginUser().userId;
    LiveEventsProgressionData& liveEvents = context.progression.userProgressionData.liveEvents;
    std::shared_ptr<LiveEventProgressionData> event = liveEvents.GetLiveEvent(kLiveEventId, false);
    // Opened again while the device still holds the sample's guild and challenge, as a player opens the screen again:
    // nothing of them has changed.
    const auto beaten = [](const GuildChallengeProgressionData& challenge) {
        return challenge.opponentTeam.bouts.size() > 1 && challenge.opponentTeam.bouts[1] != nullptr &&
               !challenge.opponentTeam.bouts[1]->HasUnfinishedEncountersLeft();
    };
    if (event != nullptr && event->guildChallenge != nullptr &&
        event->guildChallenge->guildChallengeId == kChallengeId && event->guildChallenge->GetState().phase == phase &&
        beaten(*event->guildChallenge) == astridBeaten &&
        context.progression.userProgressionData.guild.guildId == kOwnGuildId) {
        if (preparation) {
            TellPreparationFeed(context, TimeManager::ServerTimeUtc());
        } else if (!HoldsSampleFeed(context)) {
            TellSampleFeed(context, me, TimeManager::ServerTimeUtc());
        }
        return OpenSampleChallenge(context, event);
    }
    JoinSampleGuild(context, me);
    // A guild that the device held before goes with its challenges, the sample's among them.
    event = liveEvents.GetLiveEvent(kLiveEventId, false);
    AddSampleProfiles(context);
    const DateTime now = TimeManager::ServerTimeUtc();
    if (event == nullptr) {
        event = std::make_shared<LiveEventProgressionData>();
        event->liveEventId = kLiveEventId;
        event->type = LiveEventType::GuildChallenge;
        liveEvents.liveEvents.push_back(event);
    }
    // The challenge's place, where its duels are fought.
    event->locationId = "location_guild_challenge";
    event->location = context.content.GetLocation(event->locationId, false);
    event->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(1), now + TimeSpan::FromDays(3)};
    // The catalogue's attempts: three at a time, each back four hours after it was spent.
    event->startEncounterCooldown = std::make_shared<GeneralCooldownData>();
    event->startEncounterCooldown->config =
        CooldownConfig{.duration = TimeSpan::FromHours(4), .maxBufferedAttempts = 3, .startBufferedAttempts = 3};
    if (!preparation) {
        // The player's attack on Sigurd forty minutes ago spent the one attempt that the challenge counts for it.
        event->startEncounterCooldown->ActivateCooldown(TimeManager::CurrentClientTimeUtc() -
                                                        TimeSpan::FromMinutes(40));
    }
    auto message = FromJson<GuildChallengeDto>(Message(me, now, preparation));
    if (astridBeaten) {
        for (GuildChallengeEncounterDto& lineup : message.team2->bouts.at(1).encounters) {
            lineup.currentHp = 0;
        }
    }
    context.progression.guildChallengeProgression->NewGuildChallengeDtoReceived(kLiveEventId, &message);
    if (event->guildChallenge == nullptr) {
        throw std::runtime_error("the sample challenge did not read");
    }
    event->guildChallenge->RefreshPlayerProfiles();
    // Its phases have been announced.
    event->guildChallenge->lastShownPhaseInTransitionPopup = phase;
    if (preparation) {
        TellPreparationFeed(context, now);
    } else {
        TellSampleFeed(context, me, now);
    }
    return OpenSampleChallenge(context, event);
}

GuildChallengeMenu& OpenSampleChallenge(ScreenSampleContext& context,
                                        const std::shared_ptr<LiveEventProgressionData>& event) {
    GuildChallengeMenu* menu = context.menus.GetGuildChallengeMenu();
    if (menu == nullptr) {
        throw std::runtime_error("no guild challenge screen");
    }
    context.menus.states.guildChallenge.currentBoutMenuEncounterId.reset();
    // As the game-modes screen opens it, under the shell's bars. The challenge's lessons, which the shell's director
    // shows over it the first time, have their own samples, which show the shell themselves.
    if (!context.menus.WorldMenu()->IsOpen()) {
        for (const FtueStep step :
             {FtueStep::GuildChallenge_NoActiveEventTutorialShown, FtueStep::GuildChallenge_ActiveEventTutorialShown,
              FtueStep::GuildChallenge_ActiveEventSpectatorTutorialShown,
              FtueStep::GuildChallenge_BoutMenuTutorialShown, FtueStep::GuildChallenge_OpponentDefeatedTutorialShown}) {
            context.progression.ftueProgression->SetStepCompleted(step, true);
        }
        SampleData::ShowTheShellOnPlay(context);
    }
    menu->Show(event, {});
    return *menu;
}

const ScreenSampleRegistration guildChallengeMenu({.name = "GuildChallengeMenu",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       return ShowSampleChallenge(context);
                                                   }});

/// Before the duels: the player's guild shows its line-ups, the other guild's stay hidden.
const ScreenSampleRegistration guildChallengeMenuPreparation({.name = "GuildChallengeMenu.Preparation",
                                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                  return ShowSampleChallenge(context, true);
                                                              }});

/// Scrolled down to the bout's line-ups and its attack, as the player reads on.
void ScrollToLineups(GuildChallengeMenu& menu) {
    engine::ScrollView& list = Required(menu.scrollRect.Get(), "the challenge's list");
    const GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get(), "the challenge's bout menu");
    engine::Layout::RebuildNow(list.GetNode());
    menu.ScrollTo(UIUtils::GetNormalizedVerticalScrollValue2(&list, &bout.duelElements.at(0)->GetNode(),
                                                             UIUtils::FocusOn::TopLeft, 0));
}

/// The bout of the other guild's member whose first line-up is dented, as a tap on its card opens it.
const ScreenSampleRegistration guildChallengeMenuBout({.name = "GuildChallengeMenu.Bout",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           // The creatures that the bout's strip shows as free to
                                                           // fight.
                                                           SampleData::GiveDuelLineup(context, GameMode::TeamChallenge);
                                                           GuildChallengeMenu& menu = ShowSampleChallenge(context);
                                                           const std::shared_ptr<GuildChallengeBoutData> bout =
                                                               menu.LiveEvent()->guildChallenge->opponentTeam.bouts.at(
                                                                   0);
                                                           menu.HandleOnContestantElementClicked(bout);
                                                           ScrollToLineups(menu);
                                                           return menu;
                                                       }});

/// What the other guild's defence fields in its tier, as a tap on its gauge in the bout shows it: the enemies of one of
/// the tier's battles with their numbers and strength, and the guild's archers.
const ScreenSampleRegistration guildChallengeMenuFortificationTooltip(
    {.name = "GuildChallengeMenu.FortificationTooltip", .show = [](ScreenSampleContext& context) -> IMenuView& {
         GuildChallengeMenu& menu = ShowSampleChallenge(context);
         menu.HandleOnContestantElementClicked(menu.LiveEvent()->guildChallenge->opponentTeam.bouts.at(0));
         GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get(), "the challenge's bout menu");
         engine::ScrollView& list = Required(menu.scrollRect.Get(), "the challenge's list");
         engine::Layout::RebuildNow(list.GetNode());
         GuildChallengeFortificationElement& gauge =
             Required(bout.opponentFortificationElement.Get(), "the other guild's defence");
         menu.ScrollTo(
             UIUtils::GetNormalizedVerticalScrollValue2(&list, &gauge.GetNode(), UIUtils::FocusOn::Middle, 0));
         gauge.Button_Fortification();
         return menu;
     }});

/// A screen opened over the challenge's screen, as the chat slides up over it and a duel's pre-game returns to it: the
/// view is open while the screen on top is, and closing it closes both, so that the challenge's own popups wait for
/// its next show.
class OverChallengeView : public IMenuView {
public:
    void Close() override {
        if (top != nullptr) {
            top->Close();
        }
        if (challenge != nullptr) {
            challenge->Close();
        }
    }
    bool IsOpen() const override { return top != nullptr && top->IsOpen(); }

    IMenuView* top = nullptr;
    GuildChallengeMenu* challenge = nullptr;
};

/// Taps a button of the challenge's screen as the player does, and gives the chat that it slides up.
GuildChallengeChatSlideUp& TapToChat(ScreenSampleContext& context, engine::Button& button) {
    button.onClick();
    GuildChallengeChatSlideUp& slideUp =
        Required(context.menus.GetGuildChallengeChatSlideUp(false), "the challenge's chat");
    if (!slideUp.IsOpen()) {
        throw std::runtime_error("the challenge's chat did not slide up");
    }
    return slideUp;
}

/// The challenge's chat as the strip's chat button opens it: the whole activity of both guilds over the two members'
/// messages.
const ScreenSampleRegistration guildChallengeChatSlideUp(
    {.name = "GuildChallengeChatSlideUp", .show = [](ScreenSampleContext& context) -> IMenuView& {
         static auto* view = new OverChallengeView();
         GuildChallengeMenu& menu = ShowSampleChallenge(context);
         view->challenge = &menu;
         view->top = &TapToChat(context, Required(menu.activityViewExtendButtons.at(0).Get(), "the chat button"));
         return *view;
     }});

/// The chat as the bout's "Duels against this member" opens it: the activity of the duels against Sigurd alone.
const ScreenSampleRegistration guildChallengeChatSlideUpBout(
    {.name = "GuildChallengeChatSlideUp.Bout", .show = [](ScreenSampleContext& context) -> IMenuView& {
         static auto* view = new OverChallengeView();
         GuildChallengeMenu& menu = ShowSampleChallenge(context);
         view->challenge = &menu;
         menu.HandleOnContestantElementClicked(menu.LiveEvent()->guildChallenge->opponentTeam.bouts.at(0));
         GuildChallengeBoutMenu& bout = Required(menu.boutMenu.Get(), "the challenge's bout menu");
         Node& duels = Required(bout.GetNode().FindDescendant("Activity"), "the bout's duels button");
         view->top = &TapToChat(context, Required(duels.GetComponent<engine::Button>(), "the duels button"));
         return *view;
     }});

/// The chat as a developer writes in it on a desktop, which has no on-screen keyboard: a tap on "Write a message…"
/// puts the developers' field in its place, a line begun in it.
const ScreenSampleRegistration guildChallengeChatSlideUpTyping(
    {.name = "GuildChallengeChatSlideUp.Typing",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         static auto* view = new OverChallengeView();
         GuildChallengeMenu& menu = ShowSampleChallenge(context);
         view->challenge = &menu;
         GuildChallengeChatSlideUp& slideUp =
             TapToChat(context, Required(menu.activityViewExtendButtons.at(0).Get(), "the chat button"));
         view->top = &slideUp;
         GuildChatView& chat = Required(slideUp.guildChatView.Get(), "the chat's input");
         Required(chat.inputFieldButton.Get(), "the chat's field").onClick();
         Required(chat.devInputField.Get(), "the developers' field").SetText("Sigurd's second line-up next?");
         return *view;
     },
     .settleSeconds = 1});

// The chat's close: the tour looks and goes back.
const TourStepRegistration guildChallengeChatSlideUpTour({.screen = "GuildChallengeChatSlideUp",
                                                          .mainAction = "Back",
                                                          .mainActionIsFree = true});

/// The bout's Fight against the other guild's dented line-up, the run's first duel: its line-up is the player's team of
/// the challenge's duels, since the run has none of its own yet, and its hero has spells, whose row stands under it.
PreGameMenu& OpenDuel(ScreenSampleContext& context, GuildChallengeMenu*& challenge) {
    SampleData::GiveDuelLineup(context, GameMode::TeamChallenge);
    SampleData::HeroSpells(context);
    GuildChallengeMenu& menu = ShowSampleChallenge(context);
    challenge = &menu;
    menu.HandleOnContestantElementClicked(menu.LiveEvent()->guildChallenge->opponentTeam.bouts.at(0));
    Required(menu.boutMenu.Get(), "the challenge's bout menu").HandleOnPickTeamButtonPressed();
    PreGameMenu& preGame = Required(context.menus.GetPreGameMenu(), "the pre-game screen");
    if (!QaClient::StepUntil([&preGame] { return preGame.IsOpen(); }, kPreGameSeconds)) {
        throw std::runtime_error("the bout's Fight did not open the pre-game screen");
    }
    return preGame;
}

/// A duel of the challenge, as the bout's Fight opens it: the pre-game screen against the other guild's dented line-up,
/// with the challenge's crest, the attempts left and the score at stake.
const ScreenSampleRegistration preGameMenuGuildChallenge({.name = "PreGameMenu.GuildChallenge",
                                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                              static auto* view = new OverChallengeView();
                                                              // The moon spell's lesson, which has a sample of its
                                                              // own, was given at an earlier duel.
                                                              context.progression.ftueProgression->SetStepCompleted(
                                                                  FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown,
                                                                  true);
                                                              view->top = &OpenDuel(context, view->challenge);
                                                              return *view;
                                                          }});

/// The lesson of the first moon spell over the challenge duel's pre-game, as the first duel after the spell opens gives
/// it: the spotlight on the moon spell below the fortifications' row, and the arrow pointing at it.
const ScreenSampleRegistration preGameMenuGuildChallengeMoonSpell({.name = "PreGameMenu.GuildChallenge.MoonSpellLesson",
                                                                   .show =
                                                                       [](ScreenSampleContext& context) -> IMenuView& {
                                                                       static auto* view = new OverChallengeView();
                                                                       PreGameMenu& preGame =
                                                                           OpenDuel(context, view->challenge);
                                                                       view->top = &preGame;
                                                                       SampleData::ShowTheMoonSpellLesson(preGame);
                                                                       return *view;
                                                                   },
                                                                   .settleSeconds = 3});

/// A player with more creatures than the strip of the post-game shows at once, as a player who fights duels has.
void GiveCreatures(ScreenSampleContext& context) {
    constexpr size_t kCreatures = 10;
    UserProgressionData& player = context.progression.userProgressionData;
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        if (player.units.units.size() >= kCreatures) {
            break;
        }
        if (unit != nullptr && unit->available && !player.units.HasCollectedUnit(unit)) {
            context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
        }
    }
}

/// The duel won against the dented line-up: the defender's health counted down to nothing, the player's wyrms and the
/// other guild's gate hit, the score, and the strip of the creatures that may still fight.
const ScreenSampleRegistration postGameMenuGuildChallenge(
    {.name = "PostGameMenu.GuildChallenge",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         // The creatures come first, and the back end's answer to them, with the full state that follows what it
         // does not know of the device: the challenge, which only the device holds, is set up after it, so that it
         // still stands as the page counts the score of the duel.
         GiveCreatures(context);
         const ClientAPI& sdk = *context.client.clientApi;
         if (!QaClient::StepUntil([&sdk] { return sdk.GetGameEventQueueSize() == 0; }, kPreGameSeconds)) {
             throw std::runtime_error("the back end did not answer the creatures given");
         }
         QaClient::StepSeconds(kSyncSeconds);
         // The duel's hero has spells, whose row the page shows under the line-up.
         GuildChallengeMenu* challenge = nullptr;
         PreGameMenu& preGame = OpenDuel(context, challenge);
         std::shared_ptr<Encounter> encounter = preGame.GetEncounter();
         preGame.Close();
         challenge->Close();
         if (encounter == nullptr || encounter->guildChallenge == nullptr) {
             throw std::runtime_error("the bout's duel is no guild challenge encounter");
         }
         // The creatures' rest as the duel's start found it.
         encounter->guildChallenge->exhaustedPlayerUnitsBeforeMatch = PostGameHelper::GetCreatureExhaustStates(
             encounter->playerUnitTypes, challenge->LiveEvent().get(), context.progression.userProgressionData);
         // A duel gives score and hits the fortifications, not loot.
         std::shared_ptr<GameEndData> won = SampleData::WonBattle(context, encounter);
         won->rewardResult = nullptr;
         won->enemyHpLeft = 0;
         won->damageDealtToEnemy = encounter->enemyStartHp > 0 ? encounter->enemyStartHp : 420;
         // The hero cast a spell of each of its two slots, which the page shows under the line-up.
         int spellSlot = 0;
         for (const SpellSlotType slot : {SpellSlotType::Sun, SpellSlotType::Moon}) {
             const std::vector<const ItemConfig*> spells = context.content.GetAllSpellsOf(slot);
             if (!spells.empty()) {
                 won->gameStats.inGameEvents.AddSpellEvent(spellSlot++, spells.front()->id, 1);
             }
         }
         BattleConfig& battle = Required(won->gameRoundValues.battleConfig.get(), "the duel's battle");
         GuildChallengeEncounterState& hits =
             Required(battle.guildChallenge.get(), "the duel's challenge configuration").state;
         hits.offensiveFortificationDamage = 300;
         hits.defensiveFortificationDamage = 6;
         PostGameMenu& postGame = Required(context.menus.GetPostGameMenu(), "the post-game screen");
         postGame.ShowCampaign(std::move(won), false, {});
         return postGame;
     },
     .settleSeconds = 6});

using LessonState = WorldFtueTutorialManager::TutorialState;

/// The challenge screen over the shell, opened as `open` opens it, whose tutorial director shows the lesson of the
/// state given once it is due, as a member meets it who has passed the lessons `passed` and not yet `own`.
GuildChallengeMenu& ShowWithLesson(ScreenSampleContext& context, LessonState lesson, FtueStep own,
                                   const std::vector<FtueStep>& passed,
                                   const std::function<GuildChallengeMenu&(ScreenSampleContext&)>& open) {
    WorldMenu& shell = *context.menus.WorldMenu();
    SampleData::RaiseHeroLevel(context, kMemberLevel);
    shell.Show(nullptr);
    // The top bar stands over the challenge as the game-modes screen opens it, lesson or none.
    context.menus.TopBar()->Show();
    // The day's reward, which the shell shows by itself once a day at this level, the player has taken on the map
    // before going to the challenge.
    const auto bonus = [&] {
        DailyLoginBonusPopup* popup = context.menus.GetDailyLoginBonusPopup(false);
        return popup != nullptr && popup->IsOpen() ? popup : nullptr;
    };
    if (QaClient::StepUntil([&] { return bonus() != nullptr; }, 2)) {
        bonus()->Close();
    }
    QaClient::StepSeconds(0.5f);
    if (WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager()) {
        director->DestroyCurrentTutorial();
    }
    FtueProgression& ftue = *context.progression.ftueProgression;
    for (const FtueStep step : passed) {
        ftue.SetStepCompleted(step, true);
    }
    context.progression.userProgressionData.ftue.TempRemoveFtueStep(own);
    GuildChallengeMenu& menu = open(context);
    const bool shown = QaClient::StepUntil(
        [&] {
            const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
            return director != nullptr && director->GetTutorialState() == lesson;
        },
        5);
    if (!shown) {
        const WorldFtueTutorialManager* director = shell.GetWorldFtueTutorialManager();
        throw std::runtime_error(
            fmt::format("the challenge's lesson did not show; the director shows {}",
                        director != nullptr ? EnumName(director->GetTutorialState()) : std::string_view("nothing")));
    }
    return menu;
}

/// A member's first look at a running challenge: the lesson of what to do in it.
const ScreenSampleRegistration guildChallengeMenuLesson(
    {.name = "GuildChallengeMenu.Lesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowWithLesson(
             context, LessonState::ShowingGuildChallenge_ActiveEventTutorialShown,
             FtueStep::GuildChallenge_ActiveEventTutorialShown, {},
             [](ScreenSampleContext& shown) -> GuildChallengeMenu& { return ShowSampleChallenge(shown); });
     },
     .settleSeconds = 3});

/// The first bout that the member opens: the lesson names the rival whose line-ups are to be beaten.
const ScreenSampleRegistration guildChallengeMenuBoutLesson(
    {.name = "GuildChallengeMenu.BoutLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::GiveDuelLineup(context, GameMode::TeamChallenge);
         // The overview's lesson comes first; a player on the bout has passed it.
         return ShowWithLesson(
             context, LessonState::ShowingGuildChallenge_BoutMenuTutorialShown,
             FtueStep::GuildChallenge_BoutMenuTutorialShown, {FtueStep::GuildChallenge_ActiveEventTutorialShown},
             [](ScreenSampleContext& shown) -> GuildChallengeMenu& {
                 GuildChallengeMenu& menu = ShowSampleChallenge(shown);
                 menu.HandleOnContestantElementClicked(menu.LiveEvent()->guildChallenge->opponentTeam.bouts.at(0));
                 return menu;
             });
     },
     .settleSeconds = 3});

/// A member of Night Owls between two challenges: the lesson tells what the challenge is, for when the next starts.
const ScreenSampleRegistration guildChallengeMenuNoChallengeLesson(
    {.name = "GuildChallengeMenu.NoChallengeLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowWithLesson(context, LessonState::ShowingGuildChallenge_NoActiveEventTutorialShown,
                               FtueStep::GuildChallenge_NoActiveEventTutorialShown, {},
                               [](ScreenSampleContext& shown) -> GuildChallengeMenu& {
                                   JoinSampleGuild(shown, shown.progression.clientApi.GetLoginUser().userId);
                                   return OpenSampleChallenge(shown, nullptr);
                               });
     },
     .settleSeconds = 3});

/// Back on the screen once Astrid's every line-up is down: the lesson points at her card and sends the player on.
const ScreenSampleRegistration guildChallengeMenuOpponentDefeatedLesson(
    {.name = "GuildChallengeMenu.OpponentDefeatedLesson",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowWithLesson(
             context, LessonState::ShowingGuildChallenge_OpponentDefeatedTutorialShown,
             FtueStep::GuildChallenge_OpponentDefeatedTutorialShown,
             {FtueStep::GuildChallenge_ActiveEventTutorialShown, FtueStep::GuildChallenge_BoutMenuTutorialShown},
             [](ScreenSampleContext& shown) -> GuildChallengeMenu& { return ShowSampleChallenge(shown, false, true); });
     },
     .settleSeconds = 3});

// The screen's buttons open tooltips and popups of its own, the challenge's rewards, the chest's contents and the
// duels won's rewards among them, and the activity feed's extend the challenge's chat; a rival's card shows its bout
// in place, whose Attack opens the duel's pre-game: the tour looks and goes back.
const TourStepRegistration guildChallengeMenuTour({.screen = "GuildChallengeMenu",
                                                   .opens = {"Rewards", "ChestRewards", "Extend", "Won"},
                                                   .tabs = {{.tab = "OpponentColumn/ContestantCard",
                                                             .opens = {"PlayGroup/Play"}}}});

const MenuOpenBenchmarkRegistration guildChallengeMenuOpenBenchmark({.screen = "GuildChallengeMenu"});

}  // namespace
}  // namespace grix
