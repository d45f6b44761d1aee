/*
 * Turns fortification points into tiers and works out what follows from them: the points after a
 * change, the width of each tier, the thresholds for a smaller team and the archer left after
 * wipes. The methods rely on `tiers` being sorted by rising `minPoints`, and `GetNewFortification`
 * also on `tierIndex` matching the position in the list.
 */
#include "content/guilds/FortificationConfig.h"

#include <algorithm>

#include "base/Archive.h"
#include "core/collections/ListExtensions.h"
#include "core/math/GlobalRandom.h"

namespace grix {

namespace {

/// The size of team that the content's fortifications are designed for.
constexpr int kFullTeamSize = 20;

}  // namespace

void ArcherConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, spawnDelay, strength, growth, wipeTierReduction);
}

std::string FortificationTierConfig::GetRandomLevelId() const {
    if (levelIds.empty()) {
        return {};
    }
    return levelIds[GlobalRandom::Next(0, static_cast<int>(levelIds.size()))];
}

void FortificationTierConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, tierIndex, minPoints, levelIds, enemyLevel, archerConfig);
}

// Searches from the top, so the first match is the highest tier reached.
const FortificationTierConfig* FortificationConfig::GetTier(int fortificationPoints) const {
    const auto found = std::find_if(tiers.rbegin(), tiers.rend(), [&](const FortificationTierConfig& tier) {
        return tier.minPoints <= fortificationPoints;
    });
    return found == tiers.rend() ? nullptr : &*found;
}

// With tiers from 0, 100 and 200 and a maximum of 300, going up from 50 gives 199, up from 250
// gives 300, and down from 150 gives 0. A `change` of 0 counts as down, and points below every
// tier count as tier 0.
int FortificationConfig::GetNewFortification(int fortificationPoints, int change) const {
    const FortificationTierConfig* current = GetTier(fortificationPoints);
    const int currentIndex = current == nullptr ? 0 : current->tierIndex;
    const int lastIndex = static_cast<int>(tiers.size()) - 1;
    const int newIndex = std::min(currentIndex + (change >= 1 ? 1 : -1), lastIndex);
    if (newIndex <= 0) {
        return 0;
    }
    return newIndex == lastIndex ? maxPoints : tiers[newIndex + 1].minPoints - 1;
}

std::vector<int> FortificationConfig::GetDeltas() const {
    std::vector<int> deltas;
    for (size_t index = 0; index < tiers.size(); ++index) {
        // The last tier includes `maxPoints` itself, hence the 1. Tiers from 0, 100 and 200 with a
        // maximum of 300 span 100, 100 and 101.
        const int nextStart = index + 1 < tiers.size() ? tiers[index + 1].minPoints : maxPoints + 1;
        deltas.push_back(nextStart - tiers[index].minPoints);
    }
    return deltas;
}

FortificationConfig FortificationConfig::ScaledToMembers(int teamMembersCount) const {
    FortificationConfig scaled = *this;
    // Multiplies before dividing to keep the precision: 50 points for 3 members give 7, while
    // dividing first would give 6.
    scaled.maxPoints = maxPoints * teamMembersCount / kFullTeamSize;
    for (FortificationTierConfig& tier : scaled.tiers) {
        // Only a tier that starts at 0 may still do so after scaling; the others keep a start of
        // at least 1.
        const int lowest = tier.minPoints != 0 ? 1 : 0;
        tier.minPoints =
            std::max(lowest, tier.minPoints % kFullTeamSize + tier.minPoints * teamMembersCount / kFullTeamSize);
    }
    return scaled;
}

std::optional<ArcherConfig> FortificationConfig::GetArcherConfig(int startTier, int numWipes) const {
    if (!ContainsIndex(tiers, startTier)) {
        return std::nullopt;
    }

    int index = startTier;
    for (int wipe = 0; wipe < numWipes && tiers[index].archerConfig; ++wipe) {
        // The clamp keeps the index within the list. From tier 3 with a reduction of 2, one wipe
        // leads to tier 1; if that tier also has 2, the next leads to tier 0.
        const int lower = index - std::clamp(tiers[index].archerConfig->wipeTierReduction, 0, index);
        // An archer that can sink no lower makes further wipes pointless.
        if (lower == index) {
            break;
        }
        index = lower;
    }
    return tiers[index].archerConfig;
}

void FortificationConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, fortificationConfigId, tiers, maxPoints);
}

}  // namespace grix
