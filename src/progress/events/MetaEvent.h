#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/units/UnitAbilityStats.h"
#include "content/units/UnitModifierConfig.h"
#include "content/units/UnitStats.h"
#include "messages/config/UnitModifierConfigDto.h"

namespace grix {

class GameConfig;
struct ItemConfig;
struct LiveEventConfiguration;
struct LiveEventProgressionData;
struct LiveEventVisuals;
struct Product;
struct UnitTypeConfig;

/// What a promoted creature's currency buys: the creature itself, and what it can be traded in for.
struct TradeInConfig {
    std::shared_ptr<const Product> unlockProduct;
    std::vector<std::shared_ptr<const Product>> tradeProducts;
    std::vector<std::shared_ptr<const Product>> postUnlockProducts;
};

/// The creature side of a season event, built from its parameters at every binding: which creatures it boosts and
/// promotes, with what currency, and what that currency buys. Not saved.
struct MetaEvent {
    const LiveEventVisuals* liveEventVisuals = nullptr;
    /// Config ids of the events shown together with this one.
    std::vector<std::string> linkedEvents;
    std::vector<std::string> promoCreatureIds;
    std::vector<UnitModifierConfig> unitModifiers;
    const ItemConfig* currencyItem = nullptr;
    std::vector<std::string> extraCreaturesShownAsBoosted;
    /// One for each promoted creature that has one; nothing without promoted creatures.
    std::optional<std::vector<TradeInConfig>> tradeInConfigs;

    /// Whether one of its modifiers changes the creature at that rank.
    bool Match(const UnitTypeConfig& unitType, int unitRank) const;
    /// The units of every modifier, in order, repeats kept.
    std::vector<const UnitTypeConfig*> GetBoostedCreatures() const;
    /// That of the creature's trade-in, or of the last one past the end.
    std::shared_ptr<const Product> GetUnlockProduct(int creatureIndex) const;
    const std::vector<std::shared_ptr<const Product>>* GetPostUnlockProducts(int creatureIndex) const;
};

/// Reads the meta side of live events from their parameters.
namespace MetaEvents {

/// The stats that a boost text adds.
struct UnitBoost {
    UnitStats addedStats;
    UnitAbilityStats addedAttackStats;
    UnitAbilityStats addedSpellStats;
};

using Parameters = OrderedMap<std::string, std::string>;

/// Every parameter key that the client reads, for the validation of season events.
const std::vector<std::string_view>& knownParameters();

/// For a season event; nothing for any other. Logs what is wrong with it.
std::shared_ptr<const MetaEvent> GetCreatureEvent(const LiveEventProgressionData& liveEvent,
                                                  const GameConfig& gameConfig,
                                                  const LiveEventConfiguration* liveEventConfiguration,
                                                  const OrderedMap<std::string, UnitModifierConfigDto>& unitModifiers);
std::optional<std::vector<TradeInConfig>> GetTradeInConfigs(const Parameters& parameters,
                                                            const std::vector<std::string>& promoCreatureIds,
                                                            const GameConfig& gameConfig);
/// Nothing without the parameter "currency_item".
std::optional<TradeInConfig> GetTradeInConfig(const Parameters& parameters, const GameConfig& gameConfig,
                                              int creatureIndex);
void ValidateMetaEvent(const LiveEventProgressionData& liveEvent, const MetaEvent& metaEvent,
                       const GameConfig& gameConfig);
/// From "strength+10,attackAbilityLuck=3". Throws std::invalid_argument for a value that is not a whole number.
UnitBoost GetUnitBoost(std::string_view boost);

}  // namespace MetaEvents

}  // namespace grix
