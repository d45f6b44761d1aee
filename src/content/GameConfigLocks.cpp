/*
 * Converts a lock as the messages carry it into the model's LockConfig. Plain limits are copied,
 * while ids of locations, quests and spells are resolved through the lookups of GameConfig, so
 * those tables must be filled before a lock is parsed. The helpers above the method each convert
 * one nested part, and validation comes last, over the complete lock.
 */
#include "content/GameConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/world/LockConfig.h"
#include "core/time/DateTimeExtension.h"
#include "messages/config/LockConfigDto.h"

namespace grix {

namespace {

// The list of groups wins when it has entries; otherwise the single group becomes a list of one.
// So an empty list with the group {"a", "b"} gives {{"a", "b"}}. When both are empty the result is
// an empty list, not a list holding one empty group.
std::vector<std::vector<std::string>> GetRequiredCompletedEncounters(const LockConfigDto& dto) {
    if (!dto.requiredCompletedEncountersList.empty() || dto.requiredCompletedEncounters.empty()) {
        return dto.requiredCompletedEncountersList;
    }
    return {dto.requiredCompletedEncounters};
}

// Gives one lock for each entry, in the same order. The product id is copied as text and not
// looked up, so a product that the content lacks is not reported here.
std::vector<ProductLockConfig> GetProductLocks(const GameConfig& gameConfig, const std::vector<ProductLockDto>& dtos) {
    std::vector<ProductLockConfig> locks;
    for (const ProductLockDto& dto : dtos) {
        locks.push_back({
            .productFilters = GameConfigParser::GetFilters(gameConfig, dto.productFilters),
            .productId = dto.productId,
            .minActivations = dto.minActivations,
            .maxActivations = dto.maxActivations,
        });
    }
    return locks;
}

// A spell that the content lacks is logged by GetItem, yet its filter stays in the list with a
// null item. An empty id gives the same null without a log. Code that reads the filters has to
// allow for both.
std::vector<SpellFilterConfig> ParseSpellFilters(const GameConfig& gameConfig,
                                                 const std::vector<SpellFilterConfigDto>& dtos) {
    std::vector<SpellFilterConfig> filters;
    for (const SpellFilterConfigDto& dto : dtos) {
        filters.push_back({gameConfig.GetItem(dto.spellId), dto.minLevel, dto.maxLevel});
    }
    return filters;
}

}  // namespace

std::optional<LockConfig> GameConfig::ParseUnlockCriteria(const LockConfigDto* unlockCriteriaDto,
                                                          const std::string& logHint,
                                                          bool createSimpleCollectionRestriction) const {
    // An absent lock stays distinct from a lock without conditions, which would give a LockConfig.
    if (unlockCriteriaDto == nullptr) {
        return std::nullopt;
    }

    const LockConfigDto& dto = *unlockCriteriaDto;
    LockConfig lock;
    lock.minHeroLevel = dto.minHeroLevel;
    lock.maxHeroLevel = dto.maxHeroLevel;
    lock.minBountyProgress = dto.minBountyProgress;
    lock.minTreasureCavesProgress = dto.minTreasureCavesProgress;
    lock.registeredReferralParent = dto.registeredReferralParent;
    lock.maxEnergy = dto.maxEnergy;
    // Ids that miss leave null entries here and in the quests below, so both lists stay as long as
    // those of the message.
    lock.completedLocations = GetLocations(dto.completedLocations);
    lock.completedQuests = GetQuests(dto.completedQuests);
    lock.completedEncounters = GetRequiredCompletedEncounters(dto);
    lock.collectionRequirements = GameConfigParser::GetLineupFilters(*this, dto.collectionRequirements, logHint);
    // Built from the requirements parsed just above, so it has to follow them. Without the flag
    // the field keeps its initial value.
    if (createSimpleCollectionRestriction) {
        lock.simpleCollectionRequirements = CollectionLockConfigFactory::Create(lock.collectionRequirements, logHint);
    }
    lock.products = GetProductLocks(*this, dto.products);
    lock.ftueFlagsFilter = GameConfigParser::GetFilters(*this, dto.ftueFilters);
    // A date that is not a number throws here, and the exception leaves this method without a
    // lock.
    lock.startTime = StringExtension::ToDateTimeUtcFromUnixMs(dto.startTime);
    lock.endTime = StringExtension::ToDateTimeUtcFromUnixMs(dto.endTime);
    lock.spells = ParseSpellFilters(*this, dto.spells);

    // A lock that fails has logged why, and is used all the same.
    lock.Validate(logHint, createSimpleCollectionRestriction);
    return lock;
}

// Lets callers with an optional member share the conversion above: an empty optional becomes a
// null pointer, and so again an empty result. The pointer refers to the caller's own value and is
// used during the call.
std::optional<LockConfig> GameConfig::ParseUnlockCriteria(const std::optional<LockConfigDto>& unlockCriteriaDto,
                                                          const std::string& logHint,
                                                          bool createSimpleCollectionRestriction) const {
    return ParseUnlockCriteria(unlockCriteriaDto ? &*unlockCriteriaDto : nullptr, logHint,
                               createSimpleCollectionRestriction);
}

}  // namespace grix
