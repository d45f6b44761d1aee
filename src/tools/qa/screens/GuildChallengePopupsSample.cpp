#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/time/TimeManager.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/config/RewardConfigDto.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/IClientAPI.h"
#include "services/GameServices.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// One side of the sample challenge: its guild, score and fortification, with members who have fought.
void FillTeam(GuildChallengeTeamData& team, const GuildChallengeConfig& config, bool own, const std::string& name,
              const std::string& icon, int score, int wipes) {
    team.displayName = name;
    team.icon = icon;
    team.teamString = own ? "team1" : "team2";
    team.guildId = own ? "guild_sample_own" : "guild_sample_rival";
    team.isOwnTeam = own;
    team.score = score;
    team.startFortification = 700;
    team.fortification = 520;
    team.numTimesWiped = wipes;
    if (const FortificationConfig* defence = config.GetFortificationConfig("fortification_gate")) {
        team.defensiveFortificationConfig = *defence;
    }
    if (const FortificationConfig* offence = config.GetFortificationConfig("fortification_tower")) {
        team.offensiveFortificationConfig = *offence;
    }
    for (int i = 0; i < 4; ++i) {
        team.teamMembers.push_back({.userId = team.guildId + "_member_" + std::to_string(i),
                                    .numAttempts = i + 1,
                                    .fortification = 600 - i * 80});
    }
}

/// A challenge of the player's guild, the Night Owls, against the Iron Wyrms: the score close, both guilds wiped
/// once, seven opponent line-ups defeated, the player part way to full participation.
std::shared_ptr<LiveEventProgressionData> SampleChallenge(ScreenSampleContext& context, GuildChallengeResult result) {
    const GuildChallengeConfig* config = context.content.guild != nullptr && context.content.guild->guildChallenge
                                             ? &*context.content.guild->guildChallenge
                                             : nullptr;
    if (config == nullptr) {
        throw std::runtime_error("the sample content has no guild challenge");
    }
    auto liveEvent = std::make_shared<LiveEventProgressionData>();
    liveEvent->liveEventId = "sample_guild_challenge";
    liveEvent->type = LiveEventType::GuildChallenge;
    auto record = std::make_shared<GuildChallengeProgressionData>();
    record->guildChallengeId = "sample_guild_challenge";
    record->myTeamString = "team1";
    FillTeam(record->ownTeam, *config, true, "Night Owls", "guild_icon_owl", 1840, 1);
    FillTeam(record->opponentTeam, *config, false, "Iron Wyrms", "guild_icon_dragon", 1615, 1);
    record->winningTeam = "team1";
    record->result = result;
    record->numDuelsWonByGuild = 7;
    record->participation = Participation{.current = 2, .max = 6};
    record->duelWinRewardConfigId = "Default";
    record->challengeWinRewardConfigId = "Default";
    if (result != GuildChallengeResult::Loss) {
        RewardConfigDto reward;
        reward.chestReward.emplace().chestId = "chest_gold";
        record->unclaimedChallengeWinReward = reward;
    }
    record->OnLoad(context.progression.userProgressionData);
    record->InitModel(TimeManager::ServerTimeUtc() + TimeSpan::FromDays(2), context.content);
    liveEvent->guildChallenge = record;
    return liveEvent;
}

void JoinDonatingGuild(ScreenSampleContext& context, int chestScore = 0, int challengePoints = 0);

/// The sample challenge an hour past its end, its result in and waiting to be claimed.
std::shared_ptr<LiveEventProgressionData> EndedChallenge(ScreenSampleContext& context, GuildChallengeResult result) {
    auto liveEvent = SampleChallenge(context, result);
    const DateTime now = TimeManager::ServerTimeUtc();
    liveEvent->activeTimeSlot = TimeSlot{now - TimeSpan::FromDays(4), now - TimeSpan::FromHours(1)};
    GuildChallengeProgressionData& record = *liveEvent->guildChallenge;
    record.preparationPhaseEndsOn = now - TimeSpan::FromDays(3);
    record.startDuelEndsOn = now - TimeSpan::FromHours(2);
    record.areOpponentLineupsAvailable = true;
    if (result == GuildChallengeResult::Loss) {
        record.winningTeam = "team2";
        std::swap(record.ownTeam.score, record.opponentTeam.score);
    }
    record.InitModel(*liveEvent, context.content);
    return liveEvent;
}

AModal& ParentModal(ScreenSampleContext& context) {
    return *context.menus.WorldMenu();
}

/// One new wipe-out of the opponent guild: its archers weaker, the player's wyrms stronger.
const ScreenSampleRegistration wipeOutPopup(
    {.name = "GuildChallengeWipeOutPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         auto liveEvent = SampleChallenge(context, GuildChallengeResult::Unknown);
         liveEvent->guildChallenge->wipes = std::vector<GuildChallengeWipeData>{
             {.wipeIndex = 1, .wipedTeam = "team2", .scoreReward = 120, .offensiveFortificationPercentage = 15}};
         GuildChallengeWipeOutPopup& popup = *context.menus.GetMenu<GuildChallengeWipeOutPopup>();
         popup.Show(liveEvent, ParentModal(context), {}, false);
         return popup;
     }});

/// Both guilds wiped while the player was away: the several-wipes texts, no effects.
const ScreenSampleRegistration wipeOutPopupSeveral(
    {.name = "GuildChallengeWipeOutPopup.Several", .show = [](ScreenSampleContext& context) -> IMenuView& {
         auto liveEvent = SampleChallenge(context, GuildChallengeResult::Unknown);
         liveEvent->guildChallenge->ownTeam.numTimesWiped = 2;
         liveEvent->guildChallenge->wipes = std::vector<GuildChallengeWipeData>{
             {.wipeIndex = 1, .wipedTeam = "team1", .scoreReward = 100, .offensiveFortificationPercentage = 10},
             {.wipeIndex = 2, .wipedTeam = "team2", .scoreReward = 100, .offensiveFortificationPercentage = 10},
             {.wipeIndex = 3, .wipedTeam = "team1", .scoreReward = 100, .offensiveFortificationPercentage = 10}};
         GuildChallengeWipeOutPopup& popup = *context.menus.GetMenu<GuildChallengeWipeOutPopup>();
         popup.Show(liveEvent, ParentModal(context), {}, false);
         return popup;
     }});

/// A won challenge with its gold chest, the duel rewards the player earned, and its six points on their way into the
/// guild chest, which held eight.
const ScreenSampleRegistration seasonResetPopup(
    {.name = "GuildChallengeSeasonResetPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         JoinDonatingGuild(context, 8, 6);
         auto liveEvent = EndedChallenge(context, GuildChallengeResult::Victory);
         GuildChallengeSeasonResetPopup& popup = *context.menus.GetGuildChallengeSeasonResetPopup();
         popup.Show(liveEvent, context.progression.userProgressionData.guild, liveEvent->guildChallenge,
                    ParentModal(context), {});
         return popup;
     }});

/// A lost challenge: no chest, the duel rewards of the seven line-ups won, paid in full to a player who fought all of
/// its duels, and the loss's two points for the guild chest.
const ScreenSampleRegistration seasonResetPopupLost(
    {.name = "GuildChallengeSeasonResetPopup.Lost", .show = [](ScreenSampleContext& context) -> IMenuView& {
         JoinDonatingGuild(context, 8, 2);
         auto liveEvent = EndedChallenge(context, GuildChallengeResult::Loss);
         // The player fought every duel that it may: the guild's seven wins pay in full.
         liveEvent->guildChallenge->participation = Participation{.current = 6, .max = 6};
         GuildChallengeSeasonResetPopup& popup = *context.menus.GetGuildChallengeSeasonResetPopup();
         popup.Show(liveEvent, context.progression.userProgressionData.guild, liveEvent->guildChallenge,
                    ParentModal(context), {});
         return popup;
     }});

/// The challenge's end rewards by participation, as the result's info button opens them: a player who fought four of
/// its six duels, whose row is the one from half participation.
const ScreenSampleRegistration challengeRewards(
    {.name = "GuildChallengeSeasonResetPopup.Rewards", .show = [](ScreenSampleContext& context) -> IMenuView& {
         JoinDonatingGuild(context, 8, 6);
         auto liveEvent = EndedChallenge(context, GuildChallengeResult::Victory);
         liveEvent->guildChallenge->participation = Participation{.current = 4, .max = 6};
         GuildChallengeSeasonResetPopup& popup = *context.menus.GetGuildChallengeSeasonResetPopup();
         popup.Show(liveEvent, context.progression.userProgressionData.guild, liveEvent->guildChallenge,
                    ParentModal(context), {});
         popup.HandleOnRewardInfoButtonClicked();
         PvpTournamentRewardsPopup* rewards = context.menus.GetPvpTournamentRewardsPopup(false);
         if (rewards == nullptr || !rewards->IsOpen()) {
             throw std::runtime_error("the result's info opened no rewards");
         }
         return *rewards;
     }});

/// Seven line-ups defeated: the cycle's rewards numbered from the seventh duel, the total, and the battles the
/// player still needs to be eligible.
const ScreenSampleRegistration duelRewardsPopup({.name = "GuildChallengeDuelRewardsPopup",
                                                 .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                     auto liveEvent =
                                                         SampleChallenge(context, GuildChallengeResult::Unknown);
                                                     GuildChallengeDuelRewardsPopup& popup =
                                                         *context.menus.GetGuildChallengeDuelRewardsPopup();
                                                     popup.Show(liveEvent->guildChallenge.get(), {});
                                                     return popup;
                                                 }});

/// The player's own bout in the preparation, its three line-ups partly set from the player's creatures.
void AddOwnBout(ScreenSampleContext& context, GuildChallengeProgressionData& record) {
    const std::string& userId = context.progression.gameServices.GetLoginUser().userId;
    record.myUserId = userId;
    record.currentPhase = GuildChallengePhase::Preparation;
    record.preparationPhaseEndsOn = TimeManager::ServerTimeUtc() + TimeSpan::FromHours(20);
    auto bout = std::make_shared<GuildChallengeBoutData>();
    bout->encounterSetId = "sample_bout";
    bout->opponent.userId = userId;
    bout->opponent.isInOwnTeam = true;
    const std::vector<const UnitTypeConfig*> units = SampleData::StartUnits(context);
    for (int i = 0; i < 3; ++i) {
        auto encounter = std::make_shared<GuildChallengeEncounterData>();
        // The first line-up holds the player's first creatures, the others wait to be set.
        if (i == 0) {
            for (const UnitTypeConfig* unit : units) {
                if (std::optional<UnitInfo> info =
                        UnitInfoUtil::CreateFromProgress(unit, context.progression.userProgressionData.units)) {
                    encounter->units.push_back(*info);
                }
            }
        }
        bout->encounters.push_back(encounter);
    }
    record.ownTeam.bouts.push_back(bout);
    record.OnLoad(context.progression.userProgressionData);
}

/// The player as a member of a guild whose donations buff every battle, the challenge's among them. Its chest holds
/// `chestScore` points, and the sample challenge's points wait to go into it when `challengePoints` is not 0.
void JoinDonatingGuild(ScreenSampleContext& context, int chestScore, int challengePoints) {
    constexpr int kDonated = 25800;
    GetGuildStateResponseDto answer;
    GuildStateDto& guild = answer.guild.emplace();
    guild.guildId = "sample_own";
    guild.name = "Night Owls";
    guild.guildSettings.emplace();
    guild.donations = DonationsDto{.totalDonated = kDonated};
    guild.members = {GuildMemberDto{.userId = context.progression.clientApi.GetLoginUser().userId, .role = "MEMBER"}};
    GuildChallengeProgressionRewardDto& chest = guild.challengeGameMode.emplace().rewards.emplace_back();
    chest.currentScore = chestScore;
    chest.scoreNeeded = 20;
    chest.challengeRewardConfigId = "GuildChest";
    // The challenges already claimed into it: four of their twelve duels.
    chest.participation = ParticipationDto{.current = chestScore > 0 ? 4 : 0, .max = chestScore > 0 ? 12 : 0};
    if (chestScore >= chest.scoreNeeded) {
        // A full chest holds the reward that it opens, as the back end sends it.
        ChestRewardConfigDto& silver = chest.reward.emplace().chestReward.emplace();
        silver.chestId = "chest_silver";
        silver.lootNodeId = "lootnode_chest_silver";
        silver.rewardSize = 2;
    }
    if (challengePoints != 0) {
        // Two of the six duels that the player's part of the guild counts.
        chest.unclaimedChallenges.push_back({.guildChallengeId = "sample_guild_challenge",
                                             .opponentGuildId = "guild_sample_rival",
                                             .participation = ParticipationDto{.current = 2, .max = 6},
                                             .victory = true,
                                             .points = challengePoints});
    }
    const std::int64_t now = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    guild.guildBossGameMode.emplace().season = GuildSeasonDto{.season = 1,
                                                              .seasonStartedOn = std::to_string(now - 2 * kDayMs),
                                                              .seasonEndsOn = std::to_string(now + 12 * kDayMs)};
    context.progression.guildProgression->SetGuildState(answer, false);
}

/// The preparation: the player's first line-up set, two to fill, the time left and the buffs.
const ScreenSampleRegistration pickDefensiveLineup({.name = "GuildChallengePickDefensiveLineupMenu",
                                                    .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                        JoinDonatingGuild(context);
                                                        auto liveEvent =
                                                            SampleChallenge(context, GuildChallengeResult::Unknown);
                                                        AddOwnBout(context, *liveEvent->guildChallenge);
                                                        GuildChallengePickDefensiveLineupMenu& menu =
                                                            *context.menus.GetGuildChallengePickDefensiveLineupMenu();
                                                        menu.Show(liveEvent, nullptr, false);
                                                        return menu;
                                                    }});

/// The preparation's picker over the first line-up, as a tap on its first slot opens it: the one line-up with what it
/// gives the hero above the picker, whose stats open their breakdowns.
const ScreenSampleRegistration pickDefensiveLineupPicker(
    {.name = "GuildChallengePickDefensiveLineupMenu.Picker",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         JoinDonatingGuild(context);
         auto liveEvent = SampleChallenge(context, GuildChallengeResult::Unknown);
         AddOwnBout(context, *liveEvent->guildChallenge);
         GuildChallengePickDefensiveLineupMenu& menu = *context.menus.GetGuildChallengePickDefensiveLineupMenu();
         menu.Show(liveEvent, nullptr, false);
         // The sheet takes a tap on a slot once it has slid open.
         QaClient::StepSeconds(1);
         GuildChallengeDefensiveLineupRow& row = Required(menu.lineupRows.front().Get());
         const std::vector<UnitSlot*> slots = row.GetNode().GetComponentsInChildren<UnitSlot>();
         if (slots.empty()) {
             throw std::runtime_error("the first line-up has no slot to tap");
         }
         menu.HandleOnSlotClicked(row, slots.front());
         if (!menu.unitSelectMenu->IsOpen()) {
             throw std::runtime_error("a tap on the first line-up's slot opened no picker");
         }
         return menu;
     },
     .settleSeconds = 1});

/// A guild chest filled by the player's challenges: its silver chest to open.
const ScreenSampleRegistration claimChestPopup({.name = "GuildChallengeClaimChestPopup",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    JoinDonatingGuild(context, 20, 0);
                                                    auto liveEvent =
                                                        SampleChallenge(context, GuildChallengeResult::Unknown);
                                                    GuildChallengeClaimChestPopup& popup =
                                                        *context.menus.GetGuildChallengeClaimChestPopup();
                                                    popup.Show(liveEvent, ParentModal(context), {});
                                                    return popup;
                                                }});

/// A guild chest twelve points short: the notice and the got-it button.
const ScreenSampleRegistration claimChestPopupNotFull({.name = "GuildChallengeClaimChestPopup.NotFull",
                                                       .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                           JoinDonatingGuild(context, 8, 0);
                                                           auto liveEvent =
                                                               SampleChallenge(context, GuildChallengeResult::Unknown);
                                                           GuildChallengeClaimChestPopup& popup =
                                                               *context.menus.GetGuildChallengeClaimChestPopup();
                                                           popup.Show(liveEvent, ParentModal(context), {});
                                                           return popup;
                                                       }});

// These claim or lead back to the challenge screen: the tour looks and goes back.
const TourStepRegistration wipeOutPopupTour({.screen = "GuildChallengeWipeOutPopup"});
const TourStepRegistration seasonResetPopupTour({.screen = "GuildChallengeSeasonResetPopup"});
const TourStepRegistration pickDefensiveLineupTour({.screen = "GuildChallengePickDefensiveLineupMenu"});
const TourStepRegistration claimChestPopupTour({.screen = "GuildChallengeClaimChestPopup"});
const TourStepRegistration duelRewardsPopupTour({.screen = "GuildChallengeDuelRewardsPopup",
                                                 .mainAction = "Back",
                                                 .mainActionIsFree = true});

}  // namespace
}  // namespace grix
