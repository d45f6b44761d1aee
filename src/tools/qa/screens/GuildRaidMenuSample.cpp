#include <cstdint>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "core/time/TimeManager.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guildboss/screens/GuildBossPlayerBuffsPopup.h"
#include "features/guildboss/screens/GuildBossRaidElements.h"
#include "features/guildboss/screens/GuildBossSeasonResetPopup.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "features/guildboss/screens/PreGameMenuGuildBossContent.h"
#include "features/leaderboards/screens/TierUpPopup.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/pregame/screens/PreGameMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "messages/responses/GuildResponses.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progression/UserProgression.h"
#include "server/ServerGuildBoss.h"
#include "services/GameServices.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kMinuteMs = 60LL * 1000;

/// A member's finished battle against an encounter of the raid, `minutesAgo` before now.
GuildBossBattleContributionDto FinishedBattle(const std::string& userId, int damage, int64_t nowMs, int minutesAgo) {
    return GuildBossBattleContributionDto{.userId = userId,
                                          .startedOn = fmt::format("{}", nowMs - (minutesAgo + 4) * kMinuteMs),
                                          .completedOn = fmt::format("{}", nowMs - minutesAgo * kMinuteMs),
                                          .damageDealt = damage,
                                          .damageType = "Battle"};
}

/// The raid of a guild two sets into its second dungeon, as the back end tells it: the boss wounded by a member and the
/// player, whose row the raid's tables mark, two crystals shattered and the purple one, whose buff adds to the boss's
/// damage, broken to two fifths by the same two's blows, the member fighting the boss now; or, not `fought`, the set as
/// it starts.
GetGuildStateResponseDto SampleRaid(const std::string& playerId, int64_t nowMs, bool fought = true) {
    ServerGuildBoss::Raid raid{.guildId = "sample_guild", .season = ServerGuildBoss::SeasonAt(nowMs).season};
    ServerGuildBoss::StartSet(raid, 1, 1);
    for (GuildBossEncounterDto& encounter : raid.encounters) {
        if (!fought) {
            break;
        }
        if (encounter.type == "Boss") {
            encounter.enemyHpLeft = encounter.enemyHp * 3 / 5;
            const int dealt = encounter.enemyHp - encounter.enemyHpLeft;
            encounter.battleContributions.push_back(FinishedBattle("sample_officer", dealt * 3 / 5, nowMs, 90));
            encounter.battleContributions.push_back(FinishedBattle(playerId, dealt * 2 / 5, nowMs, 40));
            encounter.battleContributions.push_back(
                GuildBossBattleContributionDto{.userId = "sample_officer",
                                               .startedOn = fmt::format("{}", nowMs - 5 * kMinuteMs),
                                               .damageType = "Battle"});
        } else if (encounter.type == "Blue" || encounter.type == "Green") {
            encounter.enemyHpLeft = 0;
        } else if (encounter.type == "Purple") {
            encounter.enemyHpLeft = encounter.enemyHp * 2 / 5;
            const int dealt = encounter.enemyHp - encounter.enemyHpLeft;
            encounter.battleContributions.push_back(FinishedBattle("sample_officer", dealt * 5 / 8, nowMs, 120));
            encounter.battleContributions.push_back(FinishedBattle(playerId, dealt * 3 / 8, nowMs, 60));
        }
    }
    GetGuildStateResponseDto answer;
    answer.guild = GuildStateDto{.guildId = raid.guildId,
                                 .name = "Night Owls",
                                 .guildTag = "OWL",
                                 .donations = DonationsDto{.totalDonated = 1200},
                                 .guildSettings = GuildSettingsDto{.guildJoinType = "OPEN", .maxNumMembers = 30}};
    answer.guild->members = {
        GuildMemberDto{.userId = playerId, .displayName = "You", .role = "MEMBER", .level = 12},
        GuildMemberDto{.userId = "sample_officer", .displayName = "Mira", .role = "OFFICER", .level = 18},
        GuildMemberDto{.userId = "sample_elder", .displayName = "Tove", .role = "MEMBER", .level = 36},
    };
    answer.guild->guildBossGameMode = ServerGuildBoss::ModeOf(raid, nowMs);
    // The guild's challenge chest, which every guild's state carries beside its raid.
    answer.guild->challengeGameMode = GuildChallengeGameModeDto{
        .rewards = {GuildChallengeProgressionRewardDto{
            .scoreNeeded = 100,
            .reward = RewardConfigDto{.chestReward = ChestRewardConfigDto{.chestId = "chest_iron", .rewardSize = 2}},
            .challengeRewardConfigId = "guild_challenge_chest"}}};
    answer.heroGuildState = HeroGuildStateDto{};
    return answer;
}

/// The player of a guild with that raid, at the raid's unlock level and past its lessons.
void JoinTheRaid(ScreenSampleContext& context, const GetGuildStateResponseDto& state) {
    const LocationConfig* raid = context.content.standardLocations.guildBoss;
    if (raid != nullptr && raid->unlockCriteria) {
        SampleData::RaiseHeroLevel(context, raid->unlockCriteria->minHeroLevel);
    }
    SampleData::JoinOnTheDevice(context, state);
    // The raid's lessons, which the shell's tutorials show over it the first time, have their own samples.
    for (const FtueStep step :
         {FtueStep::GuildBossMenuBossTutorialShown, FtueStep::GuildBossMenuCrystalTutorialShown,
          FtueStep::GuildBossPregameTutorialShown, FtueStep::HeroSpells_MoonSpellUnlockedTutorialShown}) {
        context.progression.ftueProgression->SetStepCompleted(step, true);
    }
}

/// The raid, from its section on the game-modes screen that the shell shows.
GuildRaidMenu& OpenRaidFromPlay(ScreenSampleContext& context) {
    MainNavigationMenus* navigation = context.menus.MainNavigationMenus();
    GameModesMenu* play = navigation != nullptr ? navigation->GetPlayArea() : nullptr;
    if (play == nullptr) {
        throw std::runtime_error("the game-modes screen is not there");
    }
    play->ToGuildBoss();
    GuildRaidMenu* menu = context.menus.GetGuildRaidMenu(false);
    if (menu == nullptr || !menu->IsOpen()) {
        throw std::runtime_error("the game-modes screen did not open the guild raid");
    }
    return *menu;
}

/// Opens the raid from the game-modes screen, as the player does, with the guild's state that the back end told. The
/// player has the hero level at which the raid opens, so that its Fight buttons take a tap.
GuildRaidMenu& OpenRaid(ScreenSampleContext& context, const GetGuildStateResponseDto& state) {
    JoinTheRaid(context, state);
    SampleData::ShowTheShellOnPlay(context);
    return OpenRaidFromPlay(context);
}

GetGuildStateResponseDto SampleRaidNow(ScreenSampleContext& context) {
    return SampleRaid(context.progression.gameServices.GetLoginUser().userId,
                      TimeManager::ServerTimeUtc().ToUnixMilliseconds());
}

RewardConfigDto Chest(const std::string& chestId) {
    return RewardConfigDto{.chestReward = ChestRewardConfigDto{.chestId = chestId, .rewardSize = 2}};
}

/// The raid of a member of that guild, opened from the game-modes screen.
GuildRaidMenu& OpenTheRaid(ScreenSampleContext& context) {
    return OpenRaid(context, SampleRaidNow(context));
}

/// The pre-game screen of the active set's boss, or of its first crystal still standing, as its Fight button opens it.
PreGameMenu& FightInTheRaid(ScreenSampleContext& context, bool boss) {
    SampleData::ReadyForTheArena(context);
    // A member of the raid's level has played past the hero spells' place, and seen their lesson after a battle.
    SampleData::HeroSpells(context);
    context.progression.ftueProgression->SetHeroSpellPostGameTutorialShown();
    GuildRaidMenu& raid = OpenTheRaid(context);
    GuildBossEncounterElement* fight = nullptr;
    for (GuildBossSetElement* set : raid.GetNode().GetComponentsInChildren<GuildBossSetElement>()) {
        if (set->GetState() != GuildBossSetElement::State::Active) {
            continue;
        }
        if (boss) {
            fight = set->bossElement.Get();
            break;
        }
        for (GuildBossEncounterElement* crystal : set->GetNode().GetComponentsInChildren<GuildBossEncounterElement>()) {
            if (crystal != set->bossElement.Get() && crystal->activeGroup->IsActive()) {
                fight = crystal;
                break;
            }
        }
    }
    if (fight == nullptr) {
        throw std::runtime_error("the raid shows nothing to fight");
    }
    fight->OnPlayButton();
    PreGameMenu& pregame = *context.menus.GetPreGameMenu();
    if (!QaClient::StepUntil([&pregame] { return pregame.IsOpen(); }, 10)) {
        throw std::runtime_error("the raid's Fight did not open the pre-game screen");
    }
    if (pregame.GetGuildBossContent() == nullptr) {
        throw std::runtime_error("the pre-game screen shows no guild raid block");
    }
    return pregame;
}

/// The raid's boss before a battle: its health, the buffs of the crystals still standing, the set's chest and the
/// members' blows.
const ScreenSampleRegistration preGameBoss({.name = "PreGameMenu.GuildBoss",
                                            .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                return FightInTheRaid(context, true);
                                            },
                                            .settleSeconds = 2});

/// A crystal broken to two fifths before a battle: its effect on the boss, its buff steps and what the next one needs.
const ScreenSampleRegistration preGameCrystal({.name = "PreGameMenu.GuildBossCrystal",
                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                   return FightInTheRaid(context, false);
                                               },
                                               .settleSeconds = 2});

/// The post-game screen after a battle in the raid that took `share` of what the encounter had left, or all of it.
PostGameMenu& AfterARaidBattle(ScreenSampleContext& context, bool boss, double share) {
    PreGameMenu& pregame = FightInTheRaid(context, boss);
    std::shared_ptr<Encounter> encounter = pregame.GetEncounter();
    pregame.Close();
    if (GuildRaidMenu* raid = context.menus.GetGuildRaidMenu(false)) {
        raid->Close();
    }
    const int total = encounter->enemyMaxHp;
    const int start = encounter->enemyStartHp >= 0 ? encounter->enemyStartHp : total;
    const int left = share >= 1 ? 0 : start - static_cast<int>(start * share);
    std::shared_ptr<GameEndData> data =
        left == 0 ? SampleData::WonBattle(context, encounter) : SampleData::LostBattle(context, encounter);
    if (data->gameRoundValues.battleConfig == nullptr) {
        data->gameRoundValues.battleConfig = std::make_shared<BattleConfig>();
    }
    data->gameRoundValues.battleConfig->enemyMaxHp = total;
    data->gameRoundValues.battleConfig->enemyStartHp = start;
    data->enemyHpLeft = left;
    data->damageDealtToEnemy = start - left;
    data->isLootReady = true;
    PostGameMenu& postgame = *context.menus.GetPostGameMenu();
    postgame.ShowCampaign(std::move(data), false, {});
    return postgame;
}

/// A lost battle at a crystal that took three fifths of what was left of it, past one of its buff steps.
const ScreenSampleRegistration postGameCrystal({.name = "PostGameMenu.GuildBoss",
                                                .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                    return AfterARaidBattle(context, false, 0.6);
                                                },
                                                .settleSeconds = 6});

/// The boss brought down.
const ScreenSampleRegistration postGameBoss({.name = "PostGameMenu.GuildBossDefeated",
                                             .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                 return AfterARaidBattle(context, true, 1);
                                             },
                                             .settleSeconds = 6});

/// A member of a guild in the middle of its raid, opened from the game-modes screen of the shell.
/// The shell stands behind it before the player asks for the raid, and the raid's opening is timed alone.
const ScreenSampleRegistration guildRaidMenu({.name = "GuildRaidMenu",
                                              .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                  return OpenRaidFromPlay(context);
                                              },
                                              .setUpBehind =
                                                  [](ScreenSampleContext& context) {
                                                      JoinTheRaid(context, SampleRaidNow(context));
                                                      SampleData::ShowTheShellOnPlay(context);
                                                  }});

/// A guild's raid on a set that nobody has fought yet: the boss and its five crystals whole, each crystal's full
/// health in its bar.
const ScreenSampleRegistration guildRaidMenuFreshSet(
    {.name = "GuildRaidMenu.FreshSet", .show = [](ScreenSampleContext& context) -> IMenuView& {
         return OpenRaid(context, SampleRaid(context.progression.gameServices.GetLoginUser().userId,
                                             TimeManager::ServerTimeUtc().ToUnixMilliseconds(), false));
     }});

/// A member's first look at the raid: the lesson of the boss, or, once that is passed, of the crystals around it,
/// each lighting what it speaks of.
GuildRaidMenu& OpenRaidWithLesson(ScreenSampleContext& context, FtueStep lesson,
                                  WorldFtueTutorialManager::TutorialState state) {
    context.progression.userProgressionData.ftue.TempRemoveFtueStep(lesson);
    GuildRaidMenu& raid = OpenRaidFromPlay(context);
    const bool shown = QaClient::StepUntil(
        [&] {
            const WorldMenu* shell = context.menus.WorldMenu();
            const WorldFtueTutorialManager* director =
                shell != nullptr ? shell->GetWorldFtueTutorialManager() : nullptr;
            return director != nullptr && director->GetTutorialState() == state;
        },
        5);
    if (!shown) {
        throw std::runtime_error(fmt::format("the raid did not show its lesson {}", EnumName(state)));
    }
    return raid;
}

/// The sample of a member's first look at the raid with that lesson, over the shell's play area as the player opens it.
ScreenSample RaidWithLesson(const char* name, FtueStep lesson, WorldFtueTutorialManager::TutorialState state) {
    return {.name = name,
            .show = [lesson, state](ScreenSampleContext& context) -> IMenuView& {
                return OpenRaidWithLesson(context, lesson, state);
            },
            .settleSeconds = 3,
            .setUpBehind =
                [](ScreenSampleContext& context) {
                    JoinTheRaid(context, SampleRaidNow(context));
                    SampleData::ShowTheShellOnPlay(context);
                }};
}

const ScreenSampleRegistration guildRaidMenuBossLesson(
    RaidWithLesson("GuildRaidMenu.BossLesson", FtueStep::GuildBossMenuBossTutorialShown,
                   WorldFtueTutorialManager::TutorialState::ShowingGuildBossMenuBossTutorial));

const ScreenSampleRegistration guildRaidMenuCrystalLesson(
    RaidWithLesson("GuildRaidMenu.CrystalLesson", FtueStep::GuildBossMenuCrystalTutorialShown,
                   WorldFtueTutorialManager::TutorialState::ShowingGuildBossMenuCrystalTutorial));

/// Closes the raid that a popup's sample opened over the shell's play area, as the player's back does, so that the next
/// show opens it again from there.
void LeaveTheRaid(ScreenSampleContext& context) {
    if (GuildRaidMenu* raid = context.menus.GetGuildRaidMenu(false); raid != nullptr && raid->IsOpen()) {
        raid->Close();
    }
}

/// The guild ended last season 12th, four bosses into the Ember Forge: its gold chest waits, and the raid shows it
/// as it opens. The shell stands on its play area behind the raid, as before the player asks for it.
const ScreenSampleRegistration guildBossSeasonResetPopup(
    {.name = "GuildBossSeasonResetPopup",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         GuildRaidMenu& raid = OpenRaidFromPlay(context);
         // The popup waits for the screen's lock, which a popup closed a moment ago holds for half a second more.
         GuildBossSeasonResetPopup* popup = nullptr;
         QaClient::StepUntil(
             [&] {
                 raid.UpdateRewardPopups();
                 popup = context.menus.GetGuildBossSeasonResetPopup(false);
                 return popup != nullptr && popup->IsOpen();
             },
             2);
         if (popup == nullptr || !popup->IsOpen()) {
             throw std::runtime_error("the raid did not show the season's chest");
         }
         return *popup;
     },
     .setUpBehind =
         [](ScreenSampleContext& context) {
             GetGuildStateResponseDto state = SampleRaidNow(context);
             state.heroGuildState->guildSeasonEndRewards = {GuildSeasonEndRewardDto{.season = 2,
                                                                                    .finalTierIndex = 2,
                                                                                    .finalSetIndex = 3,
                                                                                    .numParticipatingGuilds = 40,
                                                                                    .totalTiers = 6,
                                                                                    .totalSetsInFinalTier = 4,
                                                                                    .visualId = "guild_boss_dungeon_3",
                                                                                    .finalPosition = 11,
                                                                                    .finalSetBossDamageDealt = 18450,
                                                                                    .finalSetCrystalDamageDealt = 6120,
                                                                                    .reward = Chest("chest_gold")}};
             JoinTheRaid(context, state);
             SampleData::ShowTheShellOnPlay(context);
         },
     .leave = LeaveTheRaid});

/// The boss of the guild's last set fell while the player was away: its chest is still to be opened. The shell stands
/// on its play area behind the raid.
const ScreenSampleRegistration guildBossDefeatedPopup(
    {.name = "GuildBossDefeatedPopup",
     .show = [](ScreenSampleContext& context) -> IMenuView& {
         GuildRaidMenu& raid = OpenRaidFromPlay(context);
         raid.UpdateRewardPopups();
         TierUpPopup* popup = context.menus.GetGuildBossDefeatedPopup(false);
         if (popup == nullptr || !popup->IsOpen()) {
             throw std::runtime_error("the raid did not show the defeated boss's chest");
         }
         return *popup;
     },
     .setUpBehind =
         [](ScreenSampleContext& context) {
             GetGuildStateResponseDto state = SampleRaidNow(context);
             state.heroGuildState->guildRewards = {GuildRewardDto{.guildId = "sample_guild",
                                                                  .setId = "sample_guild_previous_set",
                                                                  .tierIndex = "1",
                                                                  .setIndex = "0",
                                                                  .reward = Chest("chest_silver")}};
             JoinTheRaid(context, state);
             SampleData::ShowTheShellOnPlay(context);
         },
     .leave = LeaveTheRaid});

/// The raid of a guild whose second member gave a buff this season, open behind the buffs popup as the player who
/// closed the popup stands on it.
void OpenTheRaidOfTheBuffs(ScreenSampleContext& context) {
    GetGuildStateResponseDto state = SampleRaidNow(context);
    state.guild->members[1].seasonBuffContribution["buff_guild_boss_crit"] = 3;
    OpenRaid(context, state);
}

/// The buffs popup as the set's buff buttons open it: the player's own with the boosters on offer, or the guild's with
/// the members who gave them this season.
IMenuView& ShowBuffs(ScreenSampleContext& context, bool playerBuffs) {
    GuildRaidMenu* raid = context.menus.GetGuildRaidMenu(false);
    if (raid == nullptr || !raid->IsOpen()) {
        throw std::runtime_error("the raid is not open behind its buffs");
    }
    for (GuildBossSetElement* set : raid->SetElements()) {
        if (set->GetState() == GuildBossSetElement::State::Active) {
            playerBuffs ? set->OnPlayerBuffButton() : set->OnGuildBuffButton();
        }
    }
    GuildBossPlayerBuffsPopup* popup = context.menus.GetGuildBossPlayerBuffsPopup(false);
    if (popup == nullptr || !popup->IsOpen()) {
        throw std::runtime_error("the set's buff button did not open the buffs");
    }
    return *popup;
}

const ScreenSampleRegistration guildBossPlayerBuffsPopup({.name = "GuildBossPlayerBuffsPopup",
                                                          .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                              return ShowBuffs(context, true);
                                                          },
                                                          .setUpBehind = OpenTheRaidOfTheBuffs});
const ScreenSampleRegistration guildBossPlayerBuffsPopupGuild({.name = "GuildBossPlayerBuffsPopup.Guild",
                                                               .show = [](ScreenSampleContext& context) -> IMenuView& {
                                                                   return ShowBuffs(context, false);
                                                               },
                                                               .setUpBehind = OpenTheRaidOfTheBuffs});

// Fight opens the pre-game screen and a battle: the tour looks, opens the buffs and what the set's chest holds, and
// goes back.
const TourStepRegistration guildRaidMenuTour({.screen = "GuildRaidMenu",
                                              .opens = {"PlayerBuffs", "GuildBuffs", "ChestInfo"},
                                              .mainAction = "Button"});
// Buying a buff spends the player's currency: the tour looks and goes back.
const TourStepRegistration guildBossPlayerBuffsPopupTour({.screen = "GuildBossPlayerBuffsPopup"});

const MenuOpenBenchmarkRegistration guildRaidMenuOpenBenchmark({.screen = "GuildRaidMenu"});
const MenuOpenBenchmarkRegistration guildBossSeasonResetPopupOpenBenchmark({.screen = "GuildBossSeasonResetPopup"});
const MenuOpenBenchmarkRegistration guildBossDefeatedPopupOpenBenchmark({.screen = "GuildBossDefeatedPopup"});
const MenuOpenBenchmarkRegistration guildBossPlayerBuffsPopupOpenBenchmark({.screen = "GuildBossPlayerBuffsPopup"});

}  // namespace

void SampleData::JoinTheGuildRaid(ScreenSampleContext& context) {
    JoinTheRaid(context, SampleRaidNow(context));
}

}  // namespace grix
