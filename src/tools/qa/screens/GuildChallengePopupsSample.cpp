#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/guilds/GuildConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "features/guildchallenge/screens/GuildChallengeClaimChestPopup.h"
#include "features/guildchallenge/screens/GuildChallengeDefensiveLineupRow.h"
#include "features/guildchallenge/screens/GuildChallengeDuelRewardsPopup.h"
#include "features/guildchallenge/screens/GuildChallengePickDefensiveLineupMenu.h"
#include "features/guildchallenge/screens/GuildChallengeSeasonResetPopup.h"
#include "features/guildchallenge/screens/GuildChallengeWipeOutPopup.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/pregame/screens/UnitSelectMenu.h"
#include "features/pregame/screens/UnitSlot.h"
#include "features/units/logic/UnitProgression.h"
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

/// The members of each sample guild, and the duels that full participation asks of its guild: six for each member.
constexpr int kSampleMembers = 4;
constexpr int kFullParticipation = 6 * kSampleMembers;

/// One side of the sample challenge: its guild, score and fortification, with members who have fought, each
/// defending with three line-ups that stand.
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
    for (int i = 0; i < kSampleMembers; ++i) {
        const std::string userId = team.guildId + "_member_" + std::to_string(i);
        // Attempts in use, of the three that each member has at a time.
        team.teamMembers.push_back({.userId = userId, .numAttempts = i % 3 + 1, .fortification = 600 - i * 80});
        auto bout = std::make_shared<GuildChallengeBoutData>();
        bout->encounterSetId = "sample/" + userId;
        bout->opponent.userId = userId;
        bout->opponent.isInOwnTeam = own;
        for (int lineup = 0; lineup < 3; ++lineup) {
            auto encounter = std::make_shared<GuildChallengeEncounterData>();
            encounter->hp = 900;
            encounter->currentHp = 900;
            // What the back end puts on every line-up: its damage and win scores, a duel's 100 points, by which the
            // score bars measure the lead.
            encounter->duelDamageScore = 60;
            encounter->duelWinScore = 40;
            bout->encounters.push_back(encounter);
        }
        team.bouts.push_back(bout);
    }
}

/// The guild's participation a third of the way to full: no end reward and no duel rewards yet.
constexpr Participation kPartParticipation{.current = 8, .max = kFullParticipation};

/// The content's end reward of a won challenge ("Default") at the guild's participation: a silver chest from half of
/// it, a gold one at full, nothing below half.
std::optional<RewardConfigDto> EndReward(const Participation& participation) {
    const int percent = participation.GetPercentage();
    if (percent < 50) {
        return std::nullopt;
    }
    RewardConfigDto reward;
    ChestRewardConfigDto& chest = reward.chestReward.emplace();
    const bool gold = percent >= 100;
    chest.chestId = gold ? "chest_gold" : "chest_silver";
    chest.lootNodeId = gold ? "lootnode_chest_gold" : "lootnode_chest_silver";
    chest.rewardSize = gold ? 3 : 2;
    return reward;
}

/// A challenge of the player's guild, the Night Owls, against the Iron Wyrms: the score close, both guilds wiped
/// once, seven opponent line-ups defeated, the guild at `participation`, whose end reward a win waits with.
std::shared_ptr<LiveEventProgressionData> SampleChallenge(ScreenSampleContext& context, GuildChallengeResult result,
                                                          Participation participation = kPartParticipation) {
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
    record->participation = participation;
    record->duelWinRewardConfigId = "Default";
    record->challengeWinRewardConfigId = "Default";
    if (result != GuildChallengeResult::Loss) {
        record->unclaimedChallengeWinReward = EndReward(participation);
    }
    record->OnLoad(context.progression.userProgressionData);
    record->InitModel(TimeManager::ServerTimeUtc() + TimeSpan::FromDays(2), context.content);
    liveEvent->guildChallenge = record;
    return liveEvent;
}

void JoinDonatingGuild(ScreenSampleContext& context, int chestScore = 0, int challengePoints = 0,
                       Participation challengeParticipation = kPartParticipation);

/// The sample challenge an hour past its end, its result in and waiting to be claimed.
std::shared_ptr<LiveEventProgressionData> EndedChallenge(ScreenSampleContext& context, GuildChallengeResult result,
                                                         Participation participation) {
    auto liveEvent = SampleChallenge(context, result, participation);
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
         // The guild's first wipe-out, of the other guild, worth the back end's 500 points and a tenth of the wyrms.
         liveEvent->guildChallenge->ownTeam.numTimesWiped = 0;
         liveEvent->guildChallenge->wipes = std::vector<GuildChallengeWipeData>{
             {.wipeIndex = 1, .wipedTeam = "team2", .scoreReward = 500, .offensiveFortificationPercentage = 10}};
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
             {.wipeIndex = 1, .wipedTeam = "team1", .scoreReward = 500, .offensiveFortificationPercentage = 10},
             {.wipeIndex = 2, .wipedTeam = "team2", .scoreReward = 500, .offensiveFortificationPercentage = 10},
             {.wipeIndex = 3, .wipedTeam = "team1", .scoreReward = 500, .offensiveFortificationPercentage = 10}};
         GuildChallengeWipeOutPopup& popup = *context.menus.GetMenu<GuildChallengeWipeOutPopup>();
         popup.Show(liveEvent, ParentModal(context), {}, false);
         return popup;
     }});

/// A won challenge whose guild fought every duel that it may: its gold chest, the duel rewards of the seven line-ups
/// won, paid in full, and its six points on their way into the guild chest, which held eight.
const ScreenSampleRegistration seasonResetPopup(
    {.name = "GuildChallengeSeasonResetPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         constexpr Participation full{.current = kFullParticipation, .max = kFullParticipation};
         JoinDonatingGuild(context, 8, 6, full);
         auto liveEvent = EndedChallenge(context, GuildChallengeResult::Victory, full);
         GuildChallengeSeasonResetPopup& popup = *context.menus.GetGuildChallengeSeasonResetPopup();
         popup.Show(liveEvent, context.progression.userProgressionData.guild, liveEvent->guildChallenge,
                    ParentModal(context), {});
         return popup;
     }});

/// A lost challenge: no chest, the duel rewards of the seven line-ups won, paid in full to a guild that fought all of
/// its duels, and the loss's two points for the guild chest.
const ScreenSampleRegistration seasonResetPopupLost(
    {.name = "GuildChallengeSeasonResetPopup.Lost", .show = [](ScreenSampleContext& context) -> IMenuView& {
         // The guild fought every duel that it may: its seven wins pay in full.
         constexpr Participation full{.current = kFullParticipation, .max = kFullParticipation};
         JoinDonatingGuild(context, 8, 2, full);
         auto liveEvent = EndedChallenge(context, GuildChallengeResult::Loss, full);
         GuildChallengeSeasonResetPopup& popup = *context.menus.GetGuildChallengeSeasonResetPopup();
         popup.Show(liveEvent, context.progression.userProgressionData.guild, liveEvent->guildChallenge,
                    ParentModal(context), {});
         return popup;
     }});

/// The challenge's end rewards by participation, as the result's info button opens them: a guild that fought two
/// thirds of its duels, whose row is the one from half participation, and its silver chest.
const ScreenSampleRegistration challengeRewards(
    {.name = "GuildChallengeSeasonResetPopup.Rewards", .show = [](ScreenSampleContext& context) -> IMenuView& {
         constexpr Participation twoThirds{.current = kFullParticipation * 2 / 3, .max = kFullParticipation};
         JoinDonatingGuild(context, 8, 6, twoThirds);
         auto liveEvent = EndedChallenge(context, GuildChallengeResult::Victory, twoThirds);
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

/// The player's own bout in the preparation, its three line-ups as the player saved them: twelve of the player's
/// creatures, its first four in the first line-up and the next of each colour in the second and the third, each
/// creature in one line-up alone as the editor places them.
void AddOwnBout(ScreenSampleContext& context, GuildChallengeProgressionData& record) {
    const std::string& userId = context.progression.gameServices.GetLoginUser().userId;
    record.myUserId = userId;
    record.currentPhase = GuildChallengePhase::Preparation;
    record.preparationPhaseEndsOn = TimeManager::ServerTimeUtc() + TimeSpan::FromHours(20);
    auto bout = std::make_shared<GuildChallengeBoutData>();
    bout->encounterSetId = "sample_bout";
    bout->opponent.userId = userId;
    bout->opponent.isInOwnTeam = true;
    constexpr int kLineups = 3;
    constexpr UnitElement kElements[] = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN,
                                         UnitElement::PURPLE};
    // The player's first creatures lead their colours, the content's next ones of each colour are summoned after them.
    std::vector<const UnitTypeConfig*> units = SampleData::GiveDuelLineup(context, GameMode::TeamChallenge);
    for (const UnitTypeConfig* unit : context.content.playerUnits) {
        if (unit != nullptr && unit->available && std::find(units.begin(), units.end(), unit) == units.end()) {
            units.push_back(unit);
        }
    }
    UserProgressionData& player = context.progression.userProgressionData;
    std::vector<std::shared_ptr<GuildChallengeEncounterData>> lineups;
    for (int i = 0; i < kLineups; ++i) {
        lineups.push_back(std::make_shared<GuildChallengeEncounterData>());
    }
    for (const UnitElement element : kElements) {
        int placed = 0;
        for (const UnitTypeConfig* unit : units) {
            if (placed == kLineups) {
                break;
            }
            if (unit->element != element) {
                continue;
            }
            if (!player.units.HasCollectedUnit(unit)) {
                context.progression.unitProgression->Cheat_SummonUnit(unit, true, true);
            }
            if (std::optional<UnitInfo> info = UnitInfoUtil::CreateFromProgress(unit, player.units)) {
                lineups[static_cast<size_t>(placed)]->units.push_back(*info);
                ++placed;
            }
        }
        if (placed < kLineups) {
            throw std::runtime_error("the sample content has too few creatures of a colour for three line-ups");
        }
    }
    bout->encounters = std::move(lineups);
    record.ownTeam.bouts.push_back(bout);
    record.OnLoad(context.progression.userProgressionData);
}

/// The player as a member of a guild whose donations buff every battle, the challenge's among them. Its chest holds
/// `chestScore` points, and the sample challenge's points wait to go into it when `challengePoints` is not 0.
void JoinDonatingGuild(ScreenSampleContext& context, int chestScore, int challengePoints,
                       Participation challengeParticipation) {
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
        // The challenge's participation, as its end sent it.
        chest.unclaimedChallenges.push_back(
            {.guildChallengeId = "sample_guild_challenge",
             .opponentGuildId = "guild_sample_rival",
             .participation =
                 ParticipationDto{.current = challengeParticipation.current, .max = challengeParticipation.max},
             .victory = true,
             .points = challengePoints});
    }
    const std::int64_t now = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
    constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
    guild.guildBossGameMode.emplace().season = GuildSeasonDto{.season = 1,
                                                              .seasonStartedOn = std::to_string(now - 2 * kDayMs),
                                                              .seasonEndsOn = std::to_string(now + 12 * kDayMs)};
    SampleData::JoinOnTheDevice(context, answer);
}

/// The preparation: the player's three line-ups as saved, the time left and the buffs.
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

/// The preparation's picker over the first saved line-up, as a tap on its first slot opens it: the one line-up with
/// what it gives the hero above the picker, whose stats open their breakdowns.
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
