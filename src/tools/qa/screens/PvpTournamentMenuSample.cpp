#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "battle/modes/EncounterEndData.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/time/TimeManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/tournaments/screens/PvpTournamentDuelMenu.h"
#include "features/tournaments/screens/PvpTournamentEndedPopup.h"
#include "features/tournaments/screens/PvpTournamentMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/CompleteEncounterResponse.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/HeroChallengeEncounter.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/leaderboards/LeaderboardsProgressionData.h"
#include "progress/leaderboards/PvpLeaderboard.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

struct SampleOpponent {
    const char* userId;
    const char* name;
    const char* avatarId;
    const char* titleId;
    int level;
    int boutPower;
    int maxPoints;
};

// As the back end lists them: its own order, which the screen sorts strongest first.
constexpr SampleOpponent kOpponents[] = {
    {"bot_00017", "Ingrid Frostwhisker", "avatar_fox", "pvp_title_1", 14, 1480, 150},
    {"bot_00042", "Tomas Ashgrove", "avatar_owl", "pvp_title_2", 17, 1920, 210},
    {"bot_00108", "Maren Stillwater", "avatar_bear", "", 11, 1150, 120},
};

std::vector<HeroChallengePickableBoutData> Opponents() {
    std::vector<HeroChallengePickableBoutData> offered;
    int index = 0;
    for (const SampleOpponent& opponent : kOpponents) {
        offered.push_back({.userId = opponent.userId,
                           .displayName = opponent.name,
                           .avatarId = opponent.avatarId,
                           .pvpTitleId = opponent.titleId,
                           .level = opponent.level,
                           .maxPointsReward = opponent.maxPoints,
                           .boutPower = opponent.boutPower,
                           .boutPowerIsBoosted = index == 1,
                           .opponentIndex = index});
        ++index;
    }
    return offered;
}

/// One duel's team of the opponent: four creatures of the content, one of each element.
HeroChallengeEncounterPlayer Team(const std::vector<std::string>& unitIds) {
    HeroChallengeEncounterPlayer team;
    for (const std::string& unitId : unitIds) {
        team.units.push_back({.unitId = unitId, .rank = 2, .attackLevel = 3, .spellLevel = 2});
    }
    return team;
}

/// Line-ups of a bout, one a duel, as the back end deals a rival's: for each colour the first creature of the content
/// that the side may field, then the next, and the last again where the colour has no more.
std::vector<std::vector<std::string>> DealtLineups(const ScreenSampleContext& context, size_t duels,
                                                   const std::function<bool(const UnitTypeConfig&)>& fields) {
    std::vector<std::vector<std::string>> lineups(duels);
    for (const UnitElement colour : {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE}) {
        std::vector<std::string> ofColour;
        for (const UnitTypeConfig* unit : context.content.playerUnits) {
            if (unit != nullptr && unit->available && unit->element == colour && fields(*unit)) {
                ofColour.push_back(unit->id);
            }
        }
        for (size_t duel = 0; duel < duels && !ofColour.empty(); ++duel) {
            lineups[duel].push_back(ofColour[std::min(duel, ofColour.size() - 1)]);
        }
    }
    return lineups;
}

/// The player's line-ups of a bout, of the creatures it holds.
std::vector<std::vector<std::string>> OwnLineups(const ScreenSampleContext& context, size_t duels) {
    const UnitProgressionData& held = context.progression.userProgressionData.units;
    return DealtLineups(context, duels, [&held](const UnitTypeConfig& unit) { return held.HasCollectedUnit(&unit); });
}

/// A bout against the second opponent, its first duel won and the second to play.
void PlayingABout(ScreenSampleContext& context, HeroChallengeProgressionData& record) {
    const SampleOpponent& rival = kOpponents[1];
    HeroChallengeBoutData bout;
    bout.encounterSetId = "sample_bout_2";
    bout.opponent = {.userId = rival.userId,
                     .displayName = rival.name,
                     .avatarId = rival.avatarId,
                     .pvpTitleId = rival.titleId,
                     .level = rival.level};
    bout.pointsReward = 60;
    bout.opponentIndex = 1;
    const std::vector<std::vector<std::string>> teams =
        DealtLineups(context, 3, [](const UnitTypeConfig&) { return true; });
    const std::vector<std::vector<std::string>> own = OwnLineups(context, 3);
    for (size_t index = 0; index < teams.size(); ++index) {
        HeroChallengeEncounterData duel;
        duel.opponent = Team(teams[index]);
        duel.pointsReward = 50;
        if (index == 0) {
            duel.player = Team(own[index]);
            duel.status = EncounterStatus::Win;
            duel.score = 50;
            duel.gameRoundId = "sample_round_1";
        }
        bout.encounters.push_back(duel);
    }
    record.bout = bout;
    record.boutHistory = std::vector<HeroChallengeCompletedBoutData>{{.opponent = {.userId = kOpponents[0].userId,
                                                                                   .displayName = kOpponents[0].name,
                                                                                   .avatarId = kOpponents[0].avatarId},
                                                                      .matchesPlayed = 3,
                                                                      .matchesWon = 2,
                                                                      .score = 160}};
    record.tier = 1;
    record.score.points = 210;
}

PvpTournamentMenu& OpenTheTournament(ScreenSampleContext& context,
                                     const std::shared_ptr<LiveEventProgressionData>& tournament) {
    SampleData::ShowTheShellOnPlay(context);
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    // Each sample is the player's first look at its tournament: a tier or a streak that the sample before left would
    // play its celebration and hold the buttons through the picture at the first size only.
    context.menus.states.tournament = {};
    play->ToPvpTournament(tournament);
    PvpTournamentMenu* menu = context.menus.GetPvpTournamentMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the tournament");
    }
    return *menu;
}

/// The week's tournament for a player who has not joined yet: who may join, the rules and the join button.
const ScreenSampleRegistration joinView({.name = "PvpTournamentMenu",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             return OpenTheTournament(context, SampleData::RunningTournament(context));
                                         },
                                         .settleSeconds = 1});

/// Joined, between bouts: the three opponents on offer, strongest first, with the player's power and place.
const ScreenSampleRegistration pickBout({.name = "PvpTournamentMenu.PickBout",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             std::shared_ptr<LiveEventProgressionData> tournament =
                                                 SampleData::RunningTournament(context);
                                             tournament->heroChallenge->pickableBouts = Opponents();
                                             tournament->heroChallenge->score.points = 80;
                                             return OpenTheTournament(context, tournament);
                                         },
                                         .settleSeconds = 1});

/// In a bout of three duels against the second opponent, one duel won, the next to fight, one bout won before.
const ScreenSampleRegistration boutView({.name = "PvpTournamentMenu.Bout",
                                         .show = [](ScreenSampleContext& context) -> IMenuView& {
                                             std::shared_ptr<LiveEventProgressionData> tournament =
                                                 SampleData::RunningTournament(context);
                                             PlayingABout(context, *tournament->heroChallenge);
                                             return OpenTheTournament(context, tournament);
                                         },
                                         .settleSeconds = 1});

/// The bout's three duels fought, two won and one lost: the played cards with their points and marks, the bout won,
/// its points to claim.
const ScreenSampleRegistration boutWonView(
    {.name = "PvpTournamentMenu.BoutWon",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<LiveEventProgressionData> tournament = SampleData::RunningTournament(context);
         HeroChallengeProgressionData& record = *tournament->heroChallenge;
         PlayingABout(context, record);
         const EncounterStatus results[] = {EncounterStatus::Win, EncounterStatus::Loss, EncounterStatus::Win};
         const std::vector<std::vector<std::string>> own = OwnLineups(context, record.bout->encounters.size());
         for (size_t index = 0; index < record.bout->encounters.size(); ++index) {
             HeroChallengeEncounterData& duel = record.bout->encounters[index];
             duel.player = Team(own[index]);
             duel.status = results[index];
             duel.score = results[index] == EncounterStatus::Win ? duel.pointsReward : 0;
             duel.gameRoundId = "sample_round_" + std::to_string(index + 1);
         }
         record.score.points = 370;
         return OpenTheTournament(context, tournament);
     },
     .settleSeconds = 1});

/// The tournament's leaderboard tab with a page of the back end's players around the player.
const ScreenSampleRegistration leaderboardView(
    {.name = "PvpTournamentMenu.Leaderboard",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<LiveEventProgressionData> tournament = SampleData::RunningTournament(context);
         tournament->heroChallenge->pickableBouts = Opponents();
         // The page as the back end last sent it, moments ago: the tab shows it from the cache.
         const std::shared_ptr<PvpLeaderboard> page =
             context.progression.userProgressionData.leaderboards.leaderboardsCache.GetOrCreateLeaderboard(
                 tournament->leaderboardId, TimeManager::CurrentClientTimeUtc());
         page->Reset();
         const char* names[] = {"Ingrid Frostwhisker", "Tomas Ashgrove", "Maren Stillwater", "Oskar Birchbark",
                                "Liv Emberfell",       "Nils Quickpaw",  "Sigrun Mossvale",  "Halvar Stonefist"};
         const char* avatars[] = {"avatar_fox", "avatar_owl", "avatar_bear", "avatar_wolf"};
         int points = 980;
         for (int index = 0; index < 8; ++index) {
             page->topPlayersLocalGroup.push_back({.userId = "sample_player_" + std::to_string(index),
                                                   .displayName = names[index],
                                                   .rating = points,
                                                   .position = index,
                                                   .avatarId = avatars[index % 4]});
             points -= 70 + index * 5;
         }
         for (int index = 0; index < 3; ++index) {
             const bool me = index == 1;
             page->localPlayers.push_back({.userId = me ? std::string("me") : "sample_local_" + std::to_string(index),
                                           .displayName = me ? std::string("You") : names[(index + 5) % 8],
                                           .rating = 230 - index * 20,
                                           .position = 40 + index,
                                           .isPlayer = me,
                                           .avatarId = avatars[index]});
         }
         page->heroPosition = 41;
         page->heroPoints = 210;
         page->numParticipants = 240;
         PvpTournamentMenu& menu = OpenTheTournament(context, tournament);
         menu.OnShowLeaderboardButton();
         return menu;
     },
     .settleSeconds = 1});

/// The tournament over: the player's totals and the first place's reward, its places standing, to claim.
const ScreenSampleRegistration endedPopup(
    {.name = "PvpTournamentEndedPopup", .show = [](ScreenSampleContext& context) -> IMenuView& {
         std::shared_ptr<LiveEventProgressionData> tournament = SampleData::RunningTournament(context);
         PlayingABout(context, *tournament->heroChallenge);
         LeaderboardProgressionData* board =
             context.progression.userProgressionData.leaderboards.GetLeaderboardProgression(tournament->leaderboardId);
         LeaderboardRewardScheduleData* schedule = board != nullptr ? board->GetMainLeaderboardScheduleData() : nullptr;
         if (schedule == nullptr || schedule->positionRewards.empty()) {
             throw std::runtime_error("the sample tournament's board has no final rewards");
         }
         schedule->position = 0;
         schedule->finalPositionFixed = true;
         schedule->claimed = false;
         schedule->claimableReward = schedule->positionRewards.front().reward;
         PvpTournamentEndedPopup* popup = context.menus.GetPvpTournamentEndedPopup();
         if (popup == nullptr) {
             throw std::runtime_error("the tournament's ended popup is not there");
         }
         popup->Show(tournament, tournament->heroChallenge->GetChallengeEndedReward(*tournament), {});
         return *popup;
     }});

/// The bout's next duel as its Fight button opens it: the pre-game screen with the opponent's creatures.
PreGameMenu& FightTheNextDuel(ScreenSampleContext& context) {
    std::shared_ptr<LiveEventProgressionData> tournament = SampleData::RunningTournament(context);
    PlayingABout(context, *tournament->heroChallenge);
    PvpTournamentMenu& menu = OpenTheTournament(context, tournament);
    PvpTournamentDuelMenu* duels = menu.GetDuelMenu();
    if (duels == nullptr) {
        throw std::runtime_error("the tournament shows no bout");
    }
    duels->OnPlayButtonPressed();
    PreGameMenu& pregame = *context.menus.GetPreGameMenu();
    if (!QaClient::StepUntil([&pregame] { return pregame.IsOpen(); }, 10)) {
        throw std::runtime_error("the bout's Fight did not open the pre-game screen");
    }
    return pregame;
}

/// A tournament duel before it starts: the opponent's name, title, health, power and creatures.
const ScreenSampleRegistration preGameDuel({.name = "PreGameMenu.PvpTournament",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                return FightTheNextDuel(context);
                                            },
                                            .settleSeconds = 2});

/// The bout's second duel won at a win streak of 1.5: the points, the streak's bonus popping in, the board place.
const ScreenSampleRegistration postGameDuel(
    {.name = "PostGameMenu.PvpTournament",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         PreGameMenu& pregame = FightTheNextDuel(context);
         std::shared_ptr<Encounter> encounter = pregame.GetEncounter();
         pregame.Close();
         if (PvpTournamentMenu* menu = context.menus.GetPvpTournamentMenu(false)) {
             menu->Close();
         }
         if (encounter == nullptr || encounter->heroChallenge == nullptr) {
             throw std::runtime_error("the bout's duel is no tournament encounter");
         }
         HeroChallengeEncounter& duel = *encounter->heroChallenge;
         duel.streakBeforeBoutWon = 1.5f;
         duel.pointsAfterWin = 50;
         duel.pointsAfterWinIncludingStreakBonus = 75;
         duel.winBoutOnVictory = true;
         // A duel gives points, not loot.
         std::shared_ptr<GameEndData> won = SampleData::WonBattle(context, encounter);
         won->rewardResult = nullptr;
         PostGameMenu& postgame = *context.menus.GetPostGameMenu();
         const std::string gameRound = won->gameRoundValues.startEncounterContext != nullptr
                                           ? won->gameRoundValues.startEncounterContext->gameRoundId
                                           : std::string();
         postgame.ShowCampaign(std::move(won), false, {});
         // The back end's answer: the duel lifted the player from place 42 to 37 of the tournament's board.
         duel.playerPositionAtStart = 41;
         const std::shared_ptr<LiveEventProgressionData> tournament =
             context.progression.userProgressionData.liveEvents.GetLiveEvent(encounter->liveEventId, false);
         CompleteEncounterResponse answer;
         answer.leaderboards = std::vector<LeaderboardResponse>{
             {.leaderboardId = tournament != nullptr ? tournament->leaderboardId : std::string(), .position = 36}};
         postgame.OnEncounterCompletedWithResponse(encounter, DummyEncounterEndData(gameRound, true, false), answer);
         return postgame;
     },
     .settleSeconds = 6});

// Join and the tier's reward go to the back end; the tour looks and goes back.
const TourStepRegistration tournamentTour({.screen = "PvpTournamentMenu", .mainAction = "Button"});
const TourStepRegistration endedPopupTour({.screen = "PvpTournamentEndedPopup", .mainAction = "Button"});

const MenuOpenBenchmarkRegistration pvpTournamentMenuOpenBenchmark({.screen = "PvpTournamentMenu"});

}  // namespace
}  // namespace grix
