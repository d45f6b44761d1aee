/*
 * Turns the term keys of the bounty mode into display texts and lists its fields for an Archive.
 */
#include "content/catalogue/modes/BountyConfiguration.h"

#include "core/collections/ListExtensions.h"
#include "core/text/LocalizationUtil.h"

namespace grix {

std::string BountyVillain::GetTitle() const {
    return LocalizationUtil::GetString(title);
}

void BountyVillain::Describe(Archive& archive) {
    GRIX_FIELDS(archive, id, title, portraitBlueprint);
}

// Tiers count from 0 but are shown from 1: with no entry for tier 2, the result is "TIER 3".
std::string BountyConfiguration::GetTierName(int tier) const {
    const std::string* term = FindAt(bountyTierNames, tier);
    return term != nullptr ? LocalizationUtil::GetString(*term) : fmt::format("TIER {}", tier + 1);
}

void BountyConfiguration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, bountyVillains, bountyTierNames);
}

}  // namespace grix
