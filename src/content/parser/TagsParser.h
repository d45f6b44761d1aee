#pragma once

#include <string>
#include <vector>

namespace grix {

struct EncounterConfig;
struct ItemConfig;
struct LocationConfig;
struct Product;
struct Reward;
struct UnitTypeConfig;

/// The tags that filters select content by: first those that follow from the record, then those that the message gives
/// it. Repeats are kept.
namespace TagsParser {

using Tags = std::vector<std::string>;

Tags GetExplicitTags(const Tags& tags);
Tags GetAllTags(const Tags& explicitTags, Tags implicitTags);

Tags GetAllRewardTags(const Reward& reward);
Tags GetAllItemTags(const ItemConfig& item);
Tags GetAllLocationTags(const LocationConfig& location);
Tags GetAllEncounterTags(const EncounterConfig& encounter, const LocationConfig& location);
Tags GetAllProductTags(const Product& product);
Tags GetAllUnitTags(const UnitTypeConfig& unit);

}  // namespace TagsParser
}  // namespace grix
