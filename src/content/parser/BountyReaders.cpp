/*
 * Builds the bounties from their DTOs, from the bounty down through tiers and sets to single
 * encounters. Each level is returned by value and placed in the one above; the finished bounty
 * goes to Keep and is entered in the mode's table under its id. The bounty id is passed all the
 * way down so that RequiredPart can be told which bounty a part belongs to.
 */
#include "content/modes/BountiesConfig.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/SectionReaders.h"

namespace grix::GameConfigParser {
namespace {

std::vector<ItemAmountConfig> GetTotalSetReward(const BountySetConfig& set) {
    std::vector<ItemAmountConfig> total;
    for (const BountyEncounterConfig& encounter : set.encounters) {
        ItemAmountUtil::Add(total, encounter.reward.get());
    }
    ItemAmountUtil::Add(total, set.reward.get());
    return total;
}

BountyEncounterConfig GetBountyEncounter(const GameConfig& gameConfig, const BountyEncounterConfigDto& dto) {
    return {.reward = GetReward(gameConfig, dto.reward, "BountyEncounterReward"), .power = dto.power};
}

BountySetConfig GetBountySet(const GameConfig& gameConfig, const BountySetConfigDto& dto, std::string_view bountyId) {
    BountySetConfig set;
    for (const BountyEncounterConfigDto& encounterDto : RequiredPart(dto.encounters, "encounters", bountyId)) {
        set.encounters.push_back(GetBountyEncounter(gameConfig, encounterDto));
    }
    set.reward = GetReward(gameConfig, dto.reward, "BountySetReward");
    // This has to come after the encounters and the set's own reward are filled in, because the
    // total is summed from both and is not updated later.
    set.totalSetReward = GetTotalSetReward(set);
    return set;
}

std::vector<BountySetConfig> GetBountySets(const GameConfig& gameConfig, const std::vector<BountySetConfigDto>& dtos,
                                           std::string_view bountyId) {
    std::vector<BountySetConfig> sets;
    for (const BountySetConfigDto& setDto : dtos) {
        sets.push_back(GetBountySet(gameConfig, setDto, bountyId));
    }
    return sets;
}

BountyTierConfig GetBountyTier(const GameConfig& gameConfig, const BountyTierConfigDto& dto,
                               std::string_view bountyId) {
    return {.sets = GetBountySets(gameConfig, RequiredPart(dto.sets, "sets", bountyId), bountyId)};
}

std::vector<BountyTierConfig> GetBountyTiers(const GameConfig& gameConfig, const std::vector<BountyTierConfigDto>& dtos,
                                             std::string_view bountyId) {
    std::vector<BountyTierConfig> tiers;
    for (const BountyTierConfigDto& tierDto : dtos) {
        tiers.push_back(GetBountyTier(gameConfig, tierDto, bountyId));
    }
    return tiers;
}

/// Gives every set its place among all the bounty's sets, tier after tier, and returns how many there are.
int NumberSetsAcrossTiers(std::vector<BountyTierConfig>& tiers) {
    int numSets = 0;
    for (BountyTierConfig& tier : tiers) {
        for (BountySetConfig& set : tier.sets) {
            // The index does not restart with a new tier. With tiers of 3 and 2 sets, the first
            // gets 0 to 2, the second 3 and 4, and the function returns 5.
            set.globalSetIndex = numSets++;
        }
    }
    return numSets;
}

BountyConfig GetBounty(const GameConfig& gameConfig, const std::string& id, const BountyConfigDto& dto) {
    BountyConfig bounty;
    bounty.bountyProgressId = id;
    bounty.rarity = GetRarity(dto.rarity);
    // Only the DTO of the lock is stored at this point; this function sets no resolved lock.
    bounty.availabilityLockDto = KeepLock(dto.availabilityLock);
    // The product is optional: with an empty id no lookup is made and the field keeps its default.
    if (!dto.startEncounterProductId.empty()) {
        bounty.startEncounterProduct = gameConfig.GetProduct(dto.startEncounterProductId);
    }

    bounty.tiers = GetBountyTiers(gameConfig, RequiredPart(dto.tiers, "tiers", id), id);
    // The numbers are written into the sets in place, so the tiers have to be complete by now. A
    // set added afterwards would have no number of its own and would be missing from numSets.
    bounty.numSets = NumberSetsAcrossTiers(bounty.tiers);
    return bounty;
}

}  // namespace

BountiesConfig GetBounties(GameConfig& gameConfig, const BountiesConfigDto& dto) {
    BountiesConfig mode;
    for (const auto& [id, bountyDto] : RequiredPart(dto.bounties, "bounties.bounties")) {
        mode.bounties[id] = Keep(gameConfig, GetBounty(gameConfig, id, bountyDto));
    }
    return mode;
}

}  // namespace grix::GameConfigParser
