#pragma once

#include <memory>
#include <span>
#include <string>

#include "engine/math/Vector.h"

namespace grix {

class MenuSetup;
class MenuSystems;
class RewardList;
class UserProgressionData;
struct Reward;

/// How the battle pass's screens show its rewards: the items of one or several rewards in a reward row, and their
/// flight into the top bar once claimed.
namespace BattlePassVisualsUtil {

/// Lists in the row what the rewards give together, one stack per item in the order first given; an empty or
/// missing reward adds nothing.
void ShowRewards(RewardList& list, std::span<const std::shared_ptr<const Reward>> rewards, const MenuSetup& menuSetup,
                 const UserProgressionData& userProgressionData, const std::string& assetBundleGroup);
/// Flies the items and the experience of the rewards from `from` into the top bar; false when there is no bar.
bool FlyRewardsToTopBar(MenuSystems& menuSystems, std::span<const std::shared_ptr<const Reward>> rewards,
                        const UserProgressionData& userProgressionData, Vector3 from, float zOffset, bool withXp);
/// Whether any of them gives experience.
bool ContainsXp(std::span<const std::shared_ptr<const Reward>> rewards);

}  // namespace BattlePassVisualsUtil
}  // namespace grix
