/*
 * Builds tag lists by handing the tags derived from a record to GetAllTags, which appends the
 * record's own. Units differ: their list consists of derived tags alone.
 */
#include "content/parser/TagsParser.h"

#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix::TagsParser {

Tags GetExplicitTags(const Tags& tags) {
    return tags;
}

// implicitTags is taken by value and serves as the result, so the caller's list stays as it was.
Tags GetAllTags(const Tags& explicitTags, Tags implicitTags) {
    AddRange(implicitTags, explicitTags);
    return implicitTags;
}

Tags GetAllRewardTags(const Reward& reward) {
    return GetAllTags(reward.tags, reward.chestReward ? Tags{"chest_reward"} : Tags{});
}

Tags GetAllItemTags(const ItemConfig& item) {
    return GetAllTags(item.tags, {"Item", item.id, EnumName(item.rarity), EnumName(item.itemType)});
}

Tags GetAllLocationTags(const LocationConfig& location) {
    return GetAllTags(location.tags, {"Location", EnumName(location.type)});
}

// location.allTags must be filled before this call, or the encounter misses what it inherits.
Tags GetAllEncounterTags(const EncounterConfig& encounter, const LocationConfig& location) {
    return GetAllTags(encounter.tags, location.allTags);
}

Tags GetAllProductTags(const Product& product) {
    return GetAllTags(product.tags, {"Product", product.productId});
}

// Reads the unit's finished fields, so call it after they are set.
Tags GetAllUnitTags(const UnitTypeConfig& unit) {
    return {unit.id, EnumName(unit.race), EnumName(unit.role), EnumName(unit.element), EnumName(unit.rarity)};
}

}  // namespace grix::TagsParser
