/*
 * Turns the text parameters of a seasonal live event into a MetaEvent and answers questions about
 * its creatures and products. GetCreatureEvent fills the object step by step, with the promoted
 * creature ids ahead of the trade-in configs built from them, then has it validated and hands it
 * out as const. Validation only logs, so a badly configured event is still returned. Lookups by
 * creature index rely on the trade-in configs standing in the same order as the promoted
 * creatures. GetUnitBoost works apart from this and parses a compact boost string into stat
 * values.
 */
#include "progress/events/MetaEvent.h"

#include <algorithm>
#include <stdexcept>

#include "base/Numbers.h"
#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/catalogue/modes/LiveEventConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/parser/UnitReaders.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/ParameterUtil.h"
#include "progress/events/LiveEventProgressionData.h"

namespace grix {

// One matching modifier is enough. With no modifiers the result is false, so an event without
// boosts matches no creature.
bool MetaEvent::Match(const UnitTypeConfig& unitType, int unitRank) const {
    return std::ranges::any_of(unitModifiers,
                               [&](const UnitModifierConfig& modifier) { return modifier.Match(unitType, unitRank); });
}

// Joins the unit lists of the modifiers in order, without regard to rank. A creature named by two
// modifiers appears twice, and GetAllCurrentlyBoostedCreatures removes such repeats itself. The
// ids in extraCreaturesShownAsBoosted are not part of the result.
std::vector<const UnitTypeConfig*> MetaEvent::GetBoostedCreatures() const {
    std::vector<const UnitTypeConfig*> creatures;
    for (const UnitModifierConfig& modifier : unitModifiers) {
        const std::vector<const UnitTypeConfig*> units = modifier.GetUnits();
        creatures.insert(creatures.end(), units.begin(), units.end());
    }
    return creatures;
}

// Null can mean that the event has no trade-ins or that the chosen config has no unlock product;
// the result does not tell which.
std::shared_ptr<const Product> MetaEvent::GetUnlockProduct(int creatureIndex) const {
    // The empty list has to be ruled out first, because size() - 1 on it would wrap around to a
    // huge index.
    if (!tradeInConfigs || tradeInConfigs->empty()) {
        return nullptr;
    }
    // Clamps the index into the list: with two configs, -1 gives 0 and 5 gives 1. Negative values
    // are raised to 0 before the cast, since -1 as size_t would be huge and end up at the last
    // config instead of the first.
    const size_t index = std::min<size_t>(static_cast<size_t>(std::max(creatureIndex, 0)), tradeInConfigs->size() - 1);
    return (*tradeInConfigs)[index].unlockProduct;
}

// The pointer leads into tradeInConfigs, so it must not outlive this MetaEvent. Null means no
// trade-ins at all, whereas a creature without such products gives a pointer to an empty list. The
// index is clamped as in GetUnlockProduct.
const std::vector<std::shared_ptr<const Product>>* MetaEvent::GetPostUnlockProducts(int creatureIndex) const {
    if (!tradeInConfigs || tradeInConfigs->empty()) {
        return nullptr;
    }
    const size_t index = std::min<size_t>(static_cast<size_t>(std::max(creatureIndex, 0)), tradeInConfigs->size() - 1);
    return &(*tradeInConfigs)[index].postUnlockProducts;
}

namespace {

// Makes a missing parameter look like an empty list, so callers can loop over it or compare sizes
// without testing for presence.
std::vector<std::string> ListOrEmpty(const MetaEvents::Parameters& parameters, std::string_view key) {
    return ParameterUtil::GetListParameter(parameters, key, true).value_or(std::vector<std::string>());
}

/// The products of one creature's group of a list like "p1,p2;p3", that cost the event's currency alone.
std::vector<std::shared_ptr<const Product>> CurrencyProducts(const MetaEvents::Parameters& parameters,
                                                             std::string_view key, int creatureIndex,
                                                             const std::string& currencyItemId,
                                                             const GameConfig& gameConfig, std::string_view what) {
    std::vector<std::shared_ptr<const Product>> products;
    const std::optional<std::vector<std::string>> groups = ParameterUtil::GetListParameter(parameters, key, false, ';');
    // With "p1,p2;p3", index 0 yields p1 and p2, index 1 yields p3, and index 2 has no group and
    // yields nothing. Only the upper bound is tested, so creatureIndex must not be negative;
    // GetTradeInConfigs counts up from zero.
    if (!groups || creatureIndex >= static_cast<int>(groups->size())) {
        return products;
    }

    for (const std::string& productId : Split((*groups)[creatureIndex], ',', SplitOptions::Trim)) {
        std::shared_ptr<const Product> product = gameConfig.GetProduct(productId, false);
        // Ids without a product are left out, so a position in the result need not match the
        // position in the text.
        if (product == nullptr) {
            continue;
        }
        const ProductCost* cost = product->GetProductCost(0);
        // Demands exactly one cost item, of the given currency, with an amount above zero. The
        // size is tested before front() and the item before its id, so the order matters. A price
        // of 50 currency passes; the same price plus a second item, or an amount of 0, gets the
        // product logged and dropped.
        const bool currencyAlone = cost != nullptr && cost->items.size() == 1 && cost->items.front().item != nullptr &&
                                   cost->items.front().item->id == currencyItemId && cost->items.front().amount > 0;
        if (!currencyAlone) {
            GrixLogger::LogError("Invalid product in Creature Event: {}, {} can only have seasonal item as cost.",
                                 productId, what);
            continue;
        }
        products.push_back(std::move(product));
    }
    return products;
}

// Searches the plain stats first, then the abilities, and writes through a member pointer. The
// value is assigned, not summed, so a repeated name keeps its last value: strength 5 followed by
// strength 3 leaves 3. An unknown name changes nothing and is not reported.
void AddBoost(MetaEvents::UnitBoost& boost, std::string_view name, int value) {
    const struct {
        std::string_view name;
        int UnitStats::* field;
    } stats[] = {
        {"strength", &UnitStats::strength},     {"spellPower", &UnitStats::spellPower},
        {"growth", &UnitStats::growth},         {"linkedBonus", &UnitStats::linkedBonus},
        {"fuseBonus", &UnitStats::fuseBonus},   {"attackDelay", &UnitStats::attackDelay},
        {"critChance", &UnitStats::critChance}, {"blockChance", &UnitStats::blockChance},
        {"large", &UnitStats::large},           {"shape", &UnitStats::shape},
    };
    // Attack and spell abilities share the type UnitAbilityStats, so a row needs two member
    // pointers: one for the group inside the boost, one for the number inside the group.
    // "attackAbilityPower" with 4 sets addedAttackStats.power to 4, while "spellAbilityPower"
    // would set addedSpellStats.power.
    const struct {
        std::string_view name;
        UnitAbilityStats MetaEvents::UnitBoost::* ability;
        int UnitAbilityStats::* field;
    } abilities[] = {
        {"attackAbilityPower", &MetaEvents::UnitBoost::addedAttackStats, &UnitAbilityStats::power},
        {"attackAbilityRoll", &MetaEvents::UnitBoost::addedAttackStats, &UnitAbilityStats::roll},
        {"attackAbilityLuck", &MetaEvents::UnitBoost::addedAttackStats, &UnitAbilityStats::luck},
        {"attackAbilityEvolve", &MetaEvents::UnitBoost::addedAttackStats, &UnitAbilityStats::evolve},
        {"spellAbilityPower", &MetaEvents::UnitBoost::addedSpellStats, &UnitAbilityStats::power},
        {"spellAbilityRoll", &MetaEvents::UnitBoost::addedSpellStats, &UnitAbilityStats::roll},
        {"spellAbilityLuck", &MetaEvents::UnitBoost::addedSpellStats, &UnitAbilityStats::luck},
        {"spellAbilityEvolve", &MetaEvents::UnitBoost::addedSpellStats, &UnitAbilityStats::evolve},
    };
    for (const auto& stat : stats) {
        if (stat.name == name) {
            boost.addedStats.*stat.field = value;
            return;
        }
    }
    for (const auto& ability : abilities) {
        if (ability.name == name) {
            (boost.*ability.ability).*ability.field = value;
            return;
        }
    }
}

}  // namespace

// The names that ValidateMetaEvent accepts without logging, compared exactly and with case. A new
// event parameter has to be added here too, or validating an event that uses it logs an error,
// although the event is still built.
const std::vector<std::string_view>& MetaEvents::knownParameters() {
    // Built once, on the first call, and shared afterwards. The views point to string literals,
    // which last as long as the program, so they need no owner.
    static const std::vector<std::string_view> known = {
        "season_type",
        "Currency",
        "MainCreatures",
        "FeaturedCreatures",
        "NewCreatures",
        "creature_boost",
        "trade_products",
        "always_go_to_bounties",
        "linked_events",
        "MainProduct",
        "linked_products",
        "extra_creatures_shown_as_boosted",
        "start_popup_promotional_asset_id",
        "start_popup_product_visual_id",
        "end_popup_product_visual_id",
        "poster_product_visual_id",
        "end_popup_promotional_asset_id",
        "leaderboard_reward_overview_promotional_asset_id",
        "IsTeaser",
        "multi_offer_popup_visual_id",
        "multi_offer_store_visual_id",
        "gms_chest_poster_promotional_asset_id",
        "claim_daily_reward_promotional_asset_id",
        "daily_reward_changed_promotional_asset_id",
        "claim_phase_reward_promotional_asset_id",
        "start_popup_top_description_term",
        "start_popup_bottom_description_term",
        "end_popup_top_description_term",
        "end_popup_bottom_description_term",
        "panel_promotional_asset_id",
        "locked_panel_promotional_asset_id",
        "panel_product_visual_id",
        "NextGuildBossSeason",
        "PosterPromotionalAssetId",
        "DisplayLocations",
        "PlayPassItemId",
        "festival_event",
        "battlepass_event",
        "battlepass_vip_popup_promo_asset_id",
        "battlepass_end_popup_promo_asset_id",
        "multi_offer",
        "at_display_location",
        "header_term",
        "promotional_asset_id",
        "display_priority",
        "at_display_location2",
        "store_id",
        "store_id2",
        "product_available_header_term",
        "ShowSpecialMessage",
        "SpecialMessageHeaderStringId",
        "SpecialMessageDescriptionStringId",
        "popup_promotional_asset_id",
        "store_promotional_asset_id",
        "header_height",
        "bottom_height",
        "BgTopLeftColor",
        "BgTopRightColor",
        "BgBottomLeftColor",
        "BgBottomRightColor",
        "FestivalGroundsHeaderPromotionalAssetId",
        "FestivalGroundsFrameRarity",
        "milestone_reward_overview_promotional_asset_id",
        "event_popup",
        "event_popup_content",
        "event_popup_promotional_asset_id",
        "event_popup_segment",
        "event_popup_button_link",
        "event_popup_product_visualization",
        "event_popup_header",
        "event_popup_sub_header",
        "event_popup_description",
        "event_popup_timer",
        "event_popup_gamemode",
        "event_popup_tracking_id",
        "event_popup_required_ftue_flag",
        "event_popup_hide_if_set",
        "event_popup_set_when_shown",
        "local_notification",
        "local_notification_term",
        "local_notification_nice_offset_minutes",
        "local_notification_days_before_event_ends",
        "local_notification_game_mode",
        "gms_poster",
        "gms_poster_blueprint_id",
        "gms_poster_game_mode",
        "gms_poster_priority",
        "gms_poster_text",
        "gms_poster_visual_id",
        "gms_poster_menulink",
        "event_trade_in",
        "download_assetbundle_group",
    };
    return known;
}

// Null for an event that is not of type Season, so users of the result have to test it. A season
// event gets a MetaEvent even when visuals, currency or trade-ins are absent.
std::shared_ptr<const MetaEvent> MetaEvents::GetCreatureEvent(
    const LiveEventProgressionData& liveEvent, const GameConfig& gameConfig,
    const LiveEventConfiguration* liveEventConfiguration,
    const OrderedMap<std::string, UnitModifierConfigDto>& unitModifiers) {
    if (liveEvent.type != LiveEventType::Season) {
        return nullptr;
    }

    auto meta = std::make_shared<MetaEvent>();
    const Parameters& parameters = liveEvent.parameters;
    meta->liveEventVisuals =
        liveEventConfiguration != nullptr ? liveEventConfiguration->GetVisuals(liveEvent.liveEventConfigId) : nullptr;
    meta->linkedEvents = ListOrEmpty(parameters, "linked_events");
    // The order of MainCreatures matters, because a position in this list is the creature index
    // for trade-in products. It must be set before GetTradeInConfigs runs, which would otherwise
    // see an empty list and produce nothing.
    meta->promoCreatureIds = ListOrEmpty(parameters, "MainCreatures");
    meta->unitModifiers = GameConfigParser::GetUnitModifiers(gameConfig, liveEvent.unitModifierIds, unitModifiers,
                                                             "liveEvent:" + liveEvent.liveEventId);
    if (const std::optional<std::string> currency = ParameterUtil::GetParameter(parameters, "Currency")) {
        meta->currencyItem = gameConfig.GetItem(*currency, false);
    }
    meta->extraCreaturesShownAsBoosted = ListOrEmpty(parameters, "extra_creatures_shown_as_boosted");
    meta->tradeInConfigs = GetTradeInConfigs(parameters, meta->promoCreatureIds, gameConfig);
    // Comes last because it inspects the visuals, modifiers and creature lists filled in above.
    ValidateMetaEvent(liveEvent, *meta, gameConfig);
    return meta;
}

// A config is missing only when currency_item is absent, which is the same for the whole event, so
// either all promoted creatures get one or none does. That keeps config i lined up with creature
// i: three creatures give configs 0 to 2.
std::optional<std::vector<TradeInConfig>> MetaEvents::GetTradeInConfigs(
    const Parameters& parameters, const std::vector<std::string>& promoCreatureIds, const GameConfig& gameConfig) {
    std::vector<TradeInConfig> configs;
    for (size_t i = 0; i < promoCreatureIds.size(); ++i) {
        if (std::optional<TradeInConfig> config = GetTradeInConfig(parameters, gameConfig, static_cast<int>(i))) {
            configs.push_back(std::move(*config));
        }
    }
    // No trade-ins are reported as an absent value, so a list returned from here has at least one
    // config.
    if (configs.empty()) {
        return std::nullopt;
    }
    return configs;
}

// Gives nothing only when currency_item is absent, since product costs are checked against it.
// Other gaps still return a config: with two creatures and one unlock_product entry, the second
// config simply has no unlock product. Returning nothing for such a gap would shift the configs of
// later creatures to the wrong index.
std::optional<TradeInConfig> MetaEvents::GetTradeInConfig(const Parameters& parameters, const GameConfig& gameConfig,
                                                          int creatureIndex) {
    const std::optional<std::string> currencyItemId = ParameterUtil::GetParameter(parameters, "currency_item");
    if (!currencyItemId) {
        return std::nullopt;
    }

    TradeInConfig config;
    const std::vector<std::string> unlockProducts = ListOrEmpty(parameters, "unlock_product");
    if (creatureIndex < static_cast<int>(unlockProducts.size())) {
        config.unlockProduct = gameConfig.GetProduct(unlockProducts[creatureIndex], false);
    }
    config.tradeProducts =
        CurrencyProducts(parameters, "trade_products", creatureIndex, *currencyItemId, gameConfig, "trade in products");
    config.postUnlockProducts = CurrencyProducts(parameters, "post_unlock_products", creatureIndex, *currencyItemId,
                                                 gameConfig, "post unlock products");
    return config;
}

// Writes to the log and changes nothing: ids that fail the check stay in the MetaEvent, so code
// that resolves them later must cope with a missing unit.
void MetaEvents::ValidateMetaEvent(const LiveEventProgressionData& liveEvent, const MetaEvent& metaEvent,
                                   const GameConfig& gameConfig) {
    const std::string& configId = liveEvent.liveEventConfigId;
    // Visuals are demanded of Creature and Popup seasons alone; for other season types their
    // absence is not reported.
    if ((liveEvent.seasonType == SeasonalEventType::Creature || liveEvent.seasonType == SeasonalEventType::Popup) &&
        metaEvent.liveEventVisuals == nullptr) {
        GrixLogger::LogError("Seasonal event: {} has no visuals.", configId);
    }
    if (liveEvent.seasonType == SeasonalEventType::Boost && metaEvent.unitModifiers.empty()) {
        GrixLogger::LogError("Seasonal event of type \"Boost\" has no unit modifiers in event: {}", configId);
    }
    for (const std::string& id : metaEvent.promoCreatureIds) {
        if (gameConfig.GetUnit(id, false) == nullptr) {
            GrixLogger::LogError("Invalid promo_creature id {} in event: {}", id, configId);
        }
    }
    for (const std::string& id : metaEvent.extraCreaturesShownAsBoosted) {
        if (gameConfig.GetUnit(id, false) == nullptr) {
            GrixLogger::LogError("Invalid extra_creatures_shown_as_boosted id {} in event: {}", id, configId);
        }
    }
    // Catches misspelt parameter names, which would otherwise just act as if the parameter were
    // not set.
    for (const auto& [key, value] : liveEvent.parameters) {
        if (std::ranges::find(knownParameters(), key) == knownParameters().end()) {
            GrixLogger::LogError("Unknown parameter \"{}\" in event: {}", key, configId);
        }
    }
}

// Reads text like "strength+5,critChance=10" into strength 5 and critChance 10. Stats not
// mentioned keep the defaults of UnitBoost, and an entry that does not split into a name and a
// value is skipped without a message.
MetaEvents::UnitBoost MetaEvents::GetUnitBoost(std::string_view boost) {
    UnitBoost result;
    for (const std::string& entry : Split(boost, ',')) {
        std::vector<std::string> parts = Split(entry, '+');
        // The equals sign is tried only when the plus sign does not give two parts.
        // "attackDelay=-2" has no plus and splits at the equals sign, so a negative value can be
        // written that way. "growth=+2" splits at the plus into "growth=" and "2", and as no stat
        // has that name the entry has no effect.
        if (parts.size() != 2) {
            parts = Split(entry, '=');
        }
        if (parts.size() != 2) {
            continue;
        }
        AddBoost(result, parts[0], Parse<int>(parts[1]));
    }
    return result;
}

}  // namespace grix
