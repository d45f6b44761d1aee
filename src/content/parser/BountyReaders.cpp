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
    set.totalSetReward = GetTotalSetReward(set);
    return set;
}

BountyConfig GetBounty(const GameConfig& gameConfig, const std::string& id, const BountyConfigDto& dto) {
    BountyConfig bounty;
    bounty.bountyProgressId = id;
    bounty.rarity = GetRarity(dto.rarity);
    bounty.availabilityLockDto = KeepLock(dto.availabilityLock);
    if (!dto.startEncounterProductId.empty()) {
        bounty.startEncounterProduct = gameConfig.GetProduct(dto.startEncounterProductId);
    }

    for (const BountyTierConfigDto& tierDto : RequiredPart(dto.tiers, "tiers", id)) {
        BountyTierConfig& tier = bounty.tiers.emplace_back();
        for (const BountySetConfigDto& setDto : RequiredPart(tierDto.sets, "sets", id)) {
            BountySetConfig& set = tier.sets.emplace_back(GetBountySet(gameConfig, setDto, id));
            set.globalSetIndex = bounty.numSets++;
        }
    }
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
