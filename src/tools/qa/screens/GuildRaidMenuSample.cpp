#include <cstdint>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "core/time/TimeManager.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/guild/logic/GuildProgression.h"
#include "features/guildboss/screens/GuildRaidMenu.h"
#include "messages/responses/GuildResponses.h"
#include "progression/UserProgression.h"
#include "server/ServerGuildBoss.h"
#include "services/GameServices.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int64_t kMinuteMs = 60LL * 1000;

/// The raid of a guild two sets into its second dungeon, as the back end tells it: the boss wounded, two crystals
/// broken and one shattered, a member fighting the boss now.
GetGuildStateResponseDto SampleRaid(const std::string& playerId, int64_t nowMs) {
    ServerGuildBoss::Raid raid{.guildId = "sample_guild", .season = ServerGuildBoss::SeasonAt(nowMs).season};
    ServerGuildBoss::StartSet(raid, 1, 1);
    for (GuildBossEncounterDto& encounter : raid.encounters) {
        if (encounter.type == "Boss") {
            encounter.enemyHpLeft = encounter.enemyHp * 3 / 5;
            encounter.battleContributions.push_back(
                GuildBossBattleContributionDto{.userId = "sample_officer",
                                               .startedOn = fmt::format("{}", nowMs - 5 * kMinuteMs),
                                               .damageType = "Battle"});
        } else if (encounter.type == "Red") {
            encounter.enemyHpLeft = 0;
        } else if (encounter.type == "Blue" || encounter.type == "Purple") {
            encounter.enemyHpLeft = encounter.enemyHp * 2 / 5;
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

/// A member of a guild in the middle of its raid, opened from the game-modes screen.
const ScreenSampleRegistration guildRaidMenu(
    {.name = "GuildRaidMenu", .show = [](ScreenSampleContext& context) -> IMenuView& {
         const int64_t nowMs = TimeManager::ServerTimeUtc().ToUnixMilliseconds();
         GuildProgression& guild = *context.progression.guildProgression;
         guild.SetGuildState(SampleRaid(context.progression.gameServices.GetLoginUser().userId, nowMs), false);
         MainNavigationMenus* navigation = context.menus.GetMainNavigationMenus();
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
     }});

// Fight opens the pre-game screen and a battle: the tour looks and goes back.
const TourStepRegistration guildRaidMenuTour({.screen = "GuildRaidMenu", .mainAction = "Button"});

}  // namespace
}  // namespace grix
