/*
 * Checks the loaded treasure hunts and finds them by group or by config id, in linear scans over
 * the one list that the config holds by value. The pointers handed out point into that list, so
 * they stay valid only while it is neither changed nor destroyed.
 */
#include "content/modes/TreasureHuntsConfig.h"

#include <algorithm>

namespace grix {

bool TreasureHuntConfig::Validate() const {
    if (RarityExtension::FindIndex(rarity) < 0 || treasureHuntGroupId.empty() || treasureHuntConfigId.empty() ||
        tiers.empty()) {
        return false;
    }
    for (int index = 0; index < std::ssize(tiers); ++index) {
        // A tier's number has to equal its place in the list: tiers numbered 0, 1 can pass, while
        // 1, 2 fail at index 0.
        if (!tiers[index].Validate() || tiers[index].tier != index) {
            return false;
        }
    }
    return true;
}

std::vector<const TreasureHuntConfig*> TreasureHuntsConfig::GetTreasureHuntConfigs(
    std::string_view treasureHuntGroupId) const {
    std::vector<const TreasureHuntConfig*> result;
    for (const TreasureHuntConfig& hunt : treasureHuntConfigs) {
        if (hunt.treasureHuntGroupId == treasureHuntGroupId) {
            result.push_back(&hunt);
        }
    }
    return result;
}

const TreasureHuntConfig* TreasureHuntsConfig::GetTreasureHuntConfig(std::string_view treasureHuntConfigId) const {
    const auto found =
        std::ranges::find(treasureHuntConfigs, treasureHuntConfigId, &TreasureHuntConfig::treasureHuntConfigId);
    return found == treasureHuntConfigs.end() ? nullptr : &*found;
}

bool TreasureHuntsConfig::Validate() const {
    // The smallest of the four decides, so a config left at its default zeros fails here.
    if (std::min({enemyDropMultiplier, portalDropMultiplier, gnomeDropMultiplier, endAfterTurns}) < 1) {
        return false;
    }
    return std::ranges::all_of(treasureHuntConfigs, &TreasureHuntConfig::Validate);
}

}  // namespace grix
