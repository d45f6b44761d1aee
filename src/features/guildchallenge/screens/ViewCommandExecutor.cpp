/*
 * Opens the guild challenge's screen and its two reward popups. Init sets all the pointers at once
 * and has to come first; until then the other methods return without doing anything. Both popup
 * methods go the same way: find the reward tiers by config id, take the optional lock, turn
 * participation into a percentage, and pass it all to PvpTournamentRewardsPopup with a callback
 * that frees the lock. When the tiers cannot be found, no popup opens and no message is given.
 */
#include "features/guildchallenge/screens/ViewCommandExecutor.h"

#include <vector>

#include "content/GameConfig.h"
#include "content/guilds/GuildChallengeConfig.h"
#include "content/guilds/GuildConfig.h"
#include "core/text/LocalizationUtil.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/leaderboards/screens/PvpTournamentRewardsPopup.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/guild/GuildChallengeGuildState.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/guild/Participation.h"
#include "progress/hero/HeroProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/ViewSemaphore.h"

namespace grix {

namespace {

/// Percent of the maximum, truncated; 0 for a maximum of 0.
int Percent(int current, int max) {
    // The casts keep the division out of integers, where 2 / 3 would be 0; here 2 of 3 gives 66.
    // Nothing is capped, so 3 of 2 gives 150.
    return max == 0 ? 0 : static_cast<int>(static_cast<float>(current) / static_cast<float>(max) * 100.0f);
}

}  // namespace

// Stores addresses only, so the objects passed in must outlive this one.
void ViewCommandExecutor::Init(const Universe* newUniverse, UserProgression& progression, MenuSystems& menus,
                               const MenuSetup& setup, const GameConfig& config, Settings* /*settings*/) {
    universe = newUniverse;
    userProgression = &progression;
    menuSystems = &menus;
    menuSetup = &setup;
    gameConfig = &config;
}

// The world menu is switched first, then the game modes screen is told which challenge to open.
// The steps do not depend on each other: without a world menu the screen is still looked up
// through the navigation.
void ViewCommandExecutor::GoToGuildChallenge() {
    if (menuSystems == nullptr || userProgression == nullptr) {
        return;
    }
    const std::shared_ptr<LiveEventProgressionData> event =
        userProgression->userProgressionData.liveEvents.GetVisibleGuildChallengeEvent();
    if (WorldMenu* worldMenu = MenuOf(menuSystems->worldMenu, false)) {
        worldMenu->ShowPlay(true, false, WorldMenu::DisplayMode::GameModeScreen);
    }
    MainNavigationMenus* navigation = menuSystems->MainNavigationMenus();
    if (GameModesMenu* screen = navigation != nullptr ? navigation->GetPlayArea() : nullptr) {
        screen->ToGuildChallenge(event);
    }
}

void ViewCommandExecutor::ShowGuildChallengeChestRewardsPopup(ViewSemaphore* viewSemaphore,
                                                              const GuildProgressionData* guildProgressionData) {
    if (menuSystems == nullptr || guildProgressionData == nullptr || !guildProgressionData->HasGuildState() ||
        gameConfig == nullptr || gameConfig->guild == nullptr || !gameConfig->guild->guildChallenge) {
        return;
    }
    const GuildChallengeRewardState* state = guildProgressionData->GetOldestGuildChallengeRewardState();
    if (state == nullptr) {
        return;
    }
    const auto& rewards = gameConfig->guild->guildChallenge->participationRewards;
    const auto tiers = rewards.find(state->challengeRewardConfigId);
    if (tiers == rewards.end()) {
        return;
    }
    // Taken only after the lookups, because a return between here and the popup would leave the
    // lock held with no callback to free it. A null semaphore means opening without a lock.
    if (viewSemaphore != nullptr && !viewSemaphore->Lock()) {
        return;
    }
    const Participation own = state->participation.value_or(Participation{});
    const int claimed = Percent(own.current, own.max);
    int unclaimed = 0;
    // The first non-empty score entry counts as not yet claimed. If the own share is 30 percent
    // and the combined one 45, unclaimed is 45 - 30 = 15 and the popup shows 30 + 15 = 45. Without
    // such an entry it shows the claimed share alone.
    if (const auto first = state->GetFirstNonEmptyGuildChallengeScoreEntry()) {
        Participation combined = own;
        combined.Add(first->participation);
        unclaimed = Percent(combined.current, combined.max) - claimed;
    }
    const int shown = claimed + unclaimed;
    const PvpTournamentRewardsPopupConfig config{
        .promotionalAssetId = kPromotionalAssetId,
        .scrollablePromotionalAssetId = kScrollablePromotionalAssetId,
        .header = LocalizationUtil::GetString("term:guild_challenge/challenge_chest_rewards_title"),
        .description = LocalizationUtil::GetString2("term:guild_challenge/challenge_chest_longterm_description")
                           .Replace("percentage", shown)
                           .ToString(),
        .detail = LocalizationUtil::GetString("term:guild_challenge/challenge_chest_participation_updated")};
    // A copy, so that the popup is not given the game configuration's own list.
    std::vector<ParticipationRewardTierConfig> tierConfigs = tiers->second.rewardTiers;
    // userProgression needs no test of its own, since Init sets it together with menuSystems. The
    // callback keeps the bare semaphore pointer, so the semaphore must live until the popup
    // closes.
    PvpTournamentRewardsPopup::Show(*menuSystems, config, tierConfigs, userProgression->userProgressionData.hero.level,
                                    shown, [viewSemaphore] {
                                        if (viewSemaphore != nullptr) {
                                            viewSemaphore->ReleaseIfLocked();
                                        }
                                    });
}

void ViewCommandExecutor::ShowGuildChallengeRewardsPopup(ViewSemaphore* viewSemaphore,
                                                         const GuildChallengeProgressionData* guildChallenge) {
    if (menuSystems == nullptr || guildChallenge == nullptr || gameConfig == nullptr || gameConfig->guild == nullptr ||
        !gameConfig->guild->guildChallenge) {
        return;
    }
    const auto& rewards = gameConfig->guild->guildChallenge->participationRewards;
    // The tiers are looked up by the win reward's id; the challenge's result is not consulted
    // here.
    const auto tiers = rewards.find(guildChallenge->challengeWinRewardConfigId);
    if (tiers == rewards.end()) {
        return;
    }
    if (viewSemaphore != nullptr && !viewSemaphore->Lock()) {
        return;
    }
    // A challenge without participation data still opens the popup, at 0 percent.
    const int participation = guildChallenge->participation
                                  ? Percent(guildChallenge->participation->current, guildChallenge->participation->max)
                                  : 0;
    const PvpTournamentRewardsPopupConfig config{
        .promotionalAssetId = kPromotionalAssetId,
        .scrollablePromotionalAssetId = kScrollablePromotionalAssetId,
        .header = LocalizationUtil::GetString("term:guild_challenge/challenge_end_rewards_title"),
        .description = LocalizationUtil::GetString2("term:guild_challenge/challenge_chest_rewards_description")
                           .Replace("percentage", participation)
                           .ToString()};
    std::vector<ParticipationRewardTierConfig> tierConfigs = tiers->second.rewardTiers;
    PvpTournamentRewardsPopup::Show(*menuSystems, config, tierConfigs, userProgression->userProgressionData.hero.level,
                                    participation, [viewSemaphore] {
                                        if (viewSemaphore != nullptr) {
                                            viewSemaphore->ReleaseIfLocked();
                                        }
                                    });
}

}  // namespace grix
