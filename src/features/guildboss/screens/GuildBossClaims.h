#pragma once

#include <functional>
#include <memory>

namespace grix {

class GuildBossProgression;
class MenuSystems;
struct RewardResult;

/// What the guild screen and the raid screen do alike with the guild boss rewards that they claim.
namespace GuildBossClaims {

/// The loot of a claim over the post-game backdrop, with the top bar put away until the loot screen is done.
void ShowLoot(MenuSystems& menuSystems, const std::shared_ptr<RewardResult>& rewardResult,
              bool showFreeLootAsRecovered);

/// Claims the season's end reward whose popup the screen showed: once the back end answers, the popup closes; a
/// refused claim and an answer without loot are logged, and the loot goes to the screen's own `showLoot`.
void ClaimSeasonReset(GuildBossProgression& guildBoss, MenuSystems& menuSystems,
                      std::function<void(const std::shared_ptr<RewardResult>&)> showLoot);

}  // namespace GuildBossClaims

}  // namespace grix
