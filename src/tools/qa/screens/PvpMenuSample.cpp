#include <stdexcept>
#include <string>
#include <utility>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/settings/StandardRecords.h"
#include "core/time/TimeManager.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/pvp/logic/PvpProgression.h"
#include "features/pvp/screens/PvpDuelMenu.h"
#include "features/pvp/screens/PvpLeaderboardMenu.h"
#include "features/pvp/screens/PvpMenu.h"
#include "features/pvp/screens/PvpSeasonResetPopup.h"
#include "messages/config/RewardConfigDto.h"
#include "progress/UserProgressionData.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/pvp/PvpProgressionData.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/LineupsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr float kAnswerSeconds = 10;

/// The arena as the game-modes screen's poster opens it, for the player as the sample left it.
PvpMenu& ShowTheArena(ScreenSampleContext& context) {
    SampleData::ShowTheGameModes(context).ToPvp();
    return SampleData::Opened(context.menus.GetPvpMenu(false), "the game-modes screen did not open the arena");
}

/// The arena opened from the game-modes screen, for a player ready for it.
PvpMenu& OpenTheArena(ScreenSampleContext& context) {
    SampleData::ReadyForTheArena(context);
    return ShowTheArena(context);
}

/// The arena of a player of its level who has set no creature of one colour in the campaign's line-up: it says so,
/// where it waited on "Entering the arena" for a league that it never asks for.
const ScreenSampleRegistration arenaWithoutLineup(
    {.name = "PvpMenu.NoLineup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         SampleData::RaiseHeroLevel(context, 6);
         UserProgressionData& player = context.progression.userProgressionData;
         player.units.lineups.UpdateLineup(UnitElement::RED, GameModeLineups::GetDefaultLineupId(), "");
         player.pvp = PvpProgressionData();
         return ShowTheArena(context);
     }});

/// The legend league, the highest of the arena, and the master league below it.
constexpr int kLegendLeague = 5;
constexpr int kMasterLeague = 4;

/// The arena's standing of a player whom the developers' league cheat put in that league, once the back end's answer
/// and the arena's data that it asks for again have come.
void PutInLeague(ScreenSampleContext& context, int league) {
    SampleData::ReadyForTheArena(context);
    bool answered = false;
    context.progression.pvpProgression->Cheat_SetLeague(league, [&answered](const MaybeError&) { answered = true; });
    const PvpProgressionData& pvp = context.progression.userProgressionData.pvp;
    if (!QaClient::StepUntil(
            [&] {
                return answered && pvp.leagueIndex == league &&
                       !context.progression.pvpProgression->IsWaitingForPvpData();
            },
            kAnswerSeconds)) {
        throw std::runtime_error("the back end did not put the player in the league");
    }
}

/// The arena with its league's data come, its tabs shown.
PvpMenu& OpenWithItsLeague(ScreenSampleContext& context) {
    PvpMenu& menu = OpenTheArena(context);
    if (!QaClient::StepUntil([&menu] { return menu.tabButtonsGroup->IsActive(); }, kAnswerSeconds)) {
        throw std::runtime_error("the arena's league did not come");
    }
    return menu;
}

/// Once the arena's answers have come and drawn the bar again from the record.
void WaitForTheArenasAnswers(ScreenSampleContext& context, const PvpDuelMenu& duels) {
    QaClient::StepUntil(
        [&] { return !duels.RewardSequenceIsRunning() && !context.progression.pvpProgression->IsWaitingForPvpData(); },
        kAnswerSeconds);
}

/// The league tab with the board of the player's league come.
PvpLeaderboardMenu& ShowLeagueTab(PvpMenu& menu) {
    menu.ShowLeaderboardPanel();
    PvpLeaderboardMenu& board = *menu.GetLeaderboardMenu();
    if (!QaClient::StepUntil([&board] { return board.HasData(); }, kAnswerSeconds)) {
        throw std::runtime_error("the arena's leaderboard did not come");
    }
    return board;
}

/// The arena as it shows the end of a season once the back end has closed it: the player's result there, with the
/// chest that its place gives.
IMenuView& ShowSeasonOver(ScreenSampleContext& context, PvpSeasonResult result, ChestRewardConfigDto chest) {
    PvpMenu& menu = OpenTheArena(context);
    RewardConfigDto reward;
    reward.chestReward = std::move(chest);
    result.rewardConfig = std::move(reward);
    context.progression.userProgressionData.pvp.seasonResults.push_back(std::move(result));
    menu.CheckForSeasonReset();
    return Required(context.menus.GetPvpSeasonResetPopup());
}

/// The arena of a player with its line-up set: its league, tier bar and the two duels that the back end offers, bots
/// or the other players of this back end.
const ScreenSampleRegistration pvpMenu({.name = "PvpMenu",
                                        .show = [](ScreenSampleContext& context) -> IMenuView& {
                                            return OpenTheArena(context);
                                        },
                                        .settleSeconds = 2});

/// The arena of a player who has won arena medals: its store lesson lights the header's Shop, whose store sells for
/// them, once the day's reward has counted in.
const ScreenSampleRegistration pvpMenuStoreLesson({.name = "PvpMenu.StoreLesson",
                                                   .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                       SampleData::ReadyForTheArena(context);
                                                       context.progression.userProgressionData.ftue.TempRemoveFtueStep(
                                                           FtueStep::PvpMenuStoreTutorialShown);
                                                       SampleData::GiveAtLeast(
                                                           context, context.content.standardItems.pvpCurrency, 120);
                                                       return ShowTheArena(context);
                                                   },
                                                   .settleSeconds = 8});

/// The arena of a player who bought the mana boost an hour ago and holds the rating buff of its place: the boost's
/// icon with its hours left beside the boosts' button.
const ScreenSampleRegistration pvpMenuBoosted({.name = "PvpMenu.Boosted",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   const DateTime now = TimeManager::ServerTimeUtc();
                                                   BuffsProgressionData& buffs =
                                                       context.progression.userProgressionData.buffs;
                                                   buffs.GetOrAddBuff("buff_pvp_mana").availableTime = TimeSlot{
                                                       now - TimeSpan::FromHours(1), now + TimeSpan::FromHours(23)};
                                                   return OpenTheArena(context);
                                               },
                                               .settleSeconds = 2});

/// The end of a season played in the lowest league that climbed to the middle one at third place, with its trophy,
/// title and chest, as the arena shows it once the back end has closed the season.
const ScreenSampleRegistration pvpSeasonReset(
    {.name = "PvpMenu.SeasonOver", .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowSeasonOver(
             context,
             PvpSeasonResult{.season = 1,
                             .finalRating = 1040,
                             .finalPosition = 2,
                             .trophyId = "pvp_trophy_3",
                             .finalTitleId = "pvp_title_3",
                             .titleUpgraded = true,
                             .newLeagueIndex = 1},
             ChestRewardConfigDto{.chestId = "chest_iron", .lootNodeId = "lootnode_chest_iron", .rewardSize = 3});
     }});

/// The league tab: every league's card with the player's own group, its promotion and demotion lines and the places
/// from which the buffs and daily rewards are in force, under the three best trophy holders.
const ScreenSampleRegistration pvpLeague(
    {.name = "PvpMenu.League",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PvpMenu& menu = OpenTheArena(context);
         // The tabs show once the hub has its league.
         if (!QaClient::StepUntil([&menu] { return menu.tabButtonsGroup->IsActive(); }, kAnswerSeconds)) {
             throw std::runtime_error("the arena's league did not come");
         }
         menu.ShowLeaderboardPanel();
         PvpLeaderboardMenu& board = *menu.GetLeaderboardMenu();
         if (!QaClient::StepUntil([&board] { return board.HasData(); }, kAnswerSeconds)) {
             throw std::runtime_error("the arena's leaderboard did not come");
         }
         // The player's own group, as "My place" shows it once laid out.
         QaClient::StepSeconds(0.1f);
         board.OnYourPositionButton();
         return menu;
     },
     .settleSeconds = 2});

/// The league tab at its top: the legend league's card with its ten best, then the master and crystal leagues' cards,
/// as a player of the lowest league scrolls up from its own group.
const ScreenSampleRegistration pvpLeagues({.name = "PvpMenu.Leagues",
                                           .show = [](ScreenSampleContext& context) -> IMenuView& {
                                               PvpMenu& menu = OpenWithItsLeague(context);
                                               PvpLeaderboardMenu& board = ShowLeagueTab(menu);
                                               // From the player's own group up to the top, as a finger scrolls.
                                               QaClient::StepSeconds(0.1f);
                                               board.OnYourPositionButton();
                                               QaClient::StepSeconds(1);
                                               if (board.scroller) {
                                                   board.scroller->SetVerticalPosition(1);
                                               }
                                               return menu;
                                           },
                                           .settleSeconds = 2});

/// A player in the legend league, as the developers' league cheat puts one there: the duel panel with the player's
/// card framed in the league's purple, the bar of its seven tiers and the duels that the back end finds for it.
const ScreenSampleRegistration pvpLegendLeague({.name = "PvpMenu.LegendLeague",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    PutInLeague(context, kLegendLeague);
                                                    return OpenWithItsLeague(context);
                                                },
                                                .settleSeconds = 2});

/// The league tab of a player in the master league: its own group with the line above which a place climbs to the
/// legend league and the one below which it drops, and under it the crystal league's card, done.
const ScreenSampleRegistration pvpMasterLeagueBoard({.name = "PvpMenu.MasterLeague.League",
                                                     .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                         PutInLeague(context, kMasterLeague);
                                                         PvpMenu& menu = OpenWithItsLeague(context);
                                                         PvpLeaderboardMenu& board = ShowLeagueTab(menu);
                                                         QaClient::StepSeconds(0.1f);
                                                         board.OnYourPositionButton();
                                                         return menu;
                                                     },
                                                     .settleSeconds = 2});

/// The legend league's season rewards, as its card's gift button shows them: its own places' trophies, trophy points
/// and chests, above those of the lower leagues.
const ScreenSampleRegistration pvpLegendRewards(
    {.name = "PvpMenu.LegendRewards", .show = [](ScreenSampleContext& context) -> IMenuView& {
         PvpMenu& menu = OpenWithItsLeague(context);
         ShowLeagueTab(menu).ShowRewards(kLegendLeague);
         for (PvpTournamentRewardsPopup* popup : {context.menus.GetPvpTournamentRewardsPopup(false),
                                                  context.menus.GetPvpTournamentRewardsScrollablePopup(false)}) {
             if (popup != nullptr && popup->IsOpen()) {
                 return *popup;
             }
         }
         throw std::runtime_error("the league's card showed no rewards");
     }});

/// The end of a season won in the master league, which climbs to the legend league with the first place's trophy,
/// title and chest.
const ScreenSampleRegistration pvpSeasonResetToLegend(
    {.name = "PvpMenu.SeasonOver.Legend", .show = [](ScreenSampleContext& context) -> IMenuView& {
         return ShowSeasonOver(
             context,
             PvpSeasonResult{.season = 1,
                             .finalRating = 1720,
                             .finalTier = 5,
                             .finalPosition = 0,
                             .trophyId = "pvp_trophy_1",
                             .finalTitleId = "pvp_title_1",
                             .titleUpgraded = true,
                             .finalLeagueIndex = kMasterLeague,
                             .newLeagueIndex = kLegendLeague},
             ChestRewardConfigDto{.chestId = "chest_gold", .lootNodeId = "lootnode_chest_gold", .rewardSize = 4});
     }});

/// The tier list over the arena, as the tier bar's button opens it: the league's tiers from the top one down, each
/// with its chest, the one being climbed lit.
const ScreenSampleRegistration pvpTiers({.name = "PvpMenu.Tiers",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             PvpMenu& menu = OpenTheArena(context);
                                             if (!QaClient::StepUntil(
                                                     [&menu] { return menu.tabButtonsGroup->IsActive(); },
                                                     kAnswerSeconds)) {
                                                 throw std::runtime_error("the arena's league did not come");
                                             }
                                             menu.GetDuelMenu()->OnTierListButton();
                                             return menu;
                                         },
                                         .settleSeconds = 2});

/// The tier bar of a league whose third tier lets the player find a rare creature's stone, as content that drops one
/// there shows it: the creature in its strip over that tier, above the bar and its figures.
const ScreenSampleRegistration pvpTierCreature({.name = "PvpMenu.TierCreature",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    constexpr const char* kStone = "summon_shard_valkyrie";
                                                    constexpr int kThirdTier = 2;
                                                    PvpMenu& menu = OpenWithItsLeague(context);
                                                    PvpDuelMenu& duels = *menu.GetDuelMenu();
                                                    WaitForTheArenasAnswers(context, duels);
                                                    QaClient::StepSeconds(1);
                                                    const ItemConfig* stone = context.content.GetItem(kStone, false);
                                                    if (stone == nullptr) {
                                                        throw std::runtime_error(
                                                            std::string("the sample content has no stone ") + kStone);
                                                    }
                                                    duels.ShowDiscoverableCreatures({stone}, {kThirdTier});
                                                    return menu;
                                                },
                                                .settleSeconds = 1});

/// The arena as a won duel leaves it: the duel's rating and its point of the tier counted onto the player's card, the
/// tier bar a quarter into its first tier of four points, its one figure on the bar.
const ScreenSampleRegistration pvpAfterAWin({.name = "PvpMenu.AfterAWin",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 PvpMenu& menu = OpenWithItsLeague(context);
                                                 PvpDuelMenu& duels = *menu.GetDuelMenu();
                                                 WaitForTheArenasAnswers(context, duels);
                                                 context.progression.userProgressionData.pvp.AddRatingAndScore(16, 1);
                                                 duels.StartClaimRewardSequence(false);
                                                 QaClient::StepUntil([&] { return !duels.RewardSequenceIsRunning(); },
                                                                     kAnswerSeconds);
                                                 return menu;
                                             },
                                             .settleSeconds = 2});

/// The tier rewards over the duel panel, as a tap on the tier bar shows them, with the player's points.
const ScreenSampleRegistration pvpTierRewards(
    {.name = "PvpMenu.TierRewards",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PvpMenu& menu = OpenTheArena(context);
         if (!QaClient::StepUntil([&menu] { return menu.tabButtonsGroup->IsActive(); }, kAnswerSeconds)) {
             throw std::runtime_error("the arena's league did not come");
         }
         PvpDuelMenu& duels = *menu.GetDuelMenu();
         // The return's counts come first.
         QaClient::StepUntil([&duels] { return !duels.RewardSequenceIsRunning(); }, kAnswerSeconds);
         duels.OnTierTooltipPressed();
         return menu;
     },
     .settleSeconds = 1});

// Fight opens the pre-game screen and a battle: the tour looks and goes back. The player's picture opens the own
// profile, the boosts the arena's buffs, the league tab leads to the hall of fame.
const TourStepRegistration pvpMenuTour({.screen = "PvpMenu",
                                        .opens = {"Avatar", "BoostsButton"},
                                        .mainAction = "Fight",
                                        .tabs = {{.tab = "LeaderboardButton", .opens = {"HallOfFame"}}}});

const MenuOpenBenchmarkRegistration pvpMenuOpenBenchmark({.screen = "PvpMenu"});

}  // namespace
}  // namespace grix
