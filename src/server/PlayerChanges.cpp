/*
 * Changes a player's state for the server: it takes costs, gives items, rolls rewards, counts
 * energy, experience, buffs and cooldowns, and checks locks. Rolled loot gathers in a LootResult,
 * becomes item entries through ToDtos, and reaches the player through Add, which calls Put, then
 * the quests, then Transmute. Values that run with time, such as energy, are worked out from the
 * stored moment and the context's nowMs when they are asked for. Steps that can be refused check
 * first and change the player afterwards; an empty optional from them means that the step went
 * through or the lock is open.
 */
#include "server/PlayerChanges.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>

#include <fmt/format.h>

#include "base/DateTime.h"
#include "base/Numbers.h"
#include "battle/flow/InGameEvents.h"
#include "battle/modes/UnitLootDecider.h"
#include "content/GameConfig.h"
#include "content/guilds/GuildConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ChestConfig.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/HeroSpellConfig.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/FiltersConfig.h"
#include "content/loot/LootCalculator.h"
#include "content/loot/Reward.h"
#include "content/parser/TagsParser.h"
#include "content/schedules/EnergyConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/settings/StandardRecords.h"
#include "content/store/Product.h"
#include "content/tuning/BuffConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/LocationConfig.h"
#include "content/world/LockConfig.h"
#include "core/math/IntBasedMersenneTwister.h"
#include "core/time/DateTimeExtension.h"
#include "messages/common/CooldownStateDto.h"
#include "messages/requests/events/EncounterRequests.h"
#include "messages/state/BuffsStateDto.h"
#include "messages/state/GuildStateDto.h"
#include "messages/state/LiveEventsPlayerStateDto.h"
#include "messages/state/PlayerStateDto.h"
#include "messages/state/ProductsPlayerStateDto.h"
#include "progress/buffs/BuffsProgressionData.h"
#include "progress/cooldowns/GeneralCooldownData.h"
#include "progress/cooldowns/SchedulerAndCooldownManager.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/LootNodeResultParser.h"
#include "server/GameEventHandlers.h"
#include "server/GameRounds.h"
#include "server/ServerChannels.h"
#include "server/ServerGuilds.h"
#include "server/ServerLiveEvents.h"
#include "server/ServerQuests.h"
#include "server/SharedRows.h"
#include "services/sync/GameStateSynchronizer.h"
#include "services/sync/ResponseDtoTranslator.h"

namespace grix {
namespace {

constexpr int64_t kMillisPerMinute = 60'000;

// The hero's inventory must be present: it is dereferenced here with no test, as it is in the
// functions that read items directly.
std::vector<ItemAmountDto>& Items(HeroPlayerStateDto& hero) {
    return hero.inventory->items;
}

// The maximum follows the hero's level, so a level gained changes it at once. Without an energy
// config it is 0, which makes any stored amount count as full and stops the refill.
int MaxEnergy(const GameEventContext& context) {
    return context.content->energy ? context.content->energy->GetMaxEnergyAtLevel(context.player.hero->level) : 0;
}

// Widened to 64 bits before the multiplication; a delay of 5 minutes gives 300,000. The 0 for a
// missing config is read by Ticks as no refill at all.
int64_t DelayMs(const GameEventContext& context) {
    return context.content->energy ? int64_t{context.content->energy->energyDelayInMinutes} * kMillisPerMinute : 0;
}

// The moment is kept as text holding Unix milliseconds, as SetEnergy writes it. Where there is
// none to read, the present moment stands in for it, so that no refill is counted from an unknown
// start.
int64_t StoredSince(const GameEventContext& context) {
    const std::string& threshold = context.player.hero->energy->lastUpdatedThreshold;
    if (threshold.empty()) {
        return context.nowMs;
    }
    try {
        // std::stoll throws when the text begins with no number and when the number does not fit;
        // both end in the catch below and count as just now.
        return std::stoll(threshold);
    } catch (const std::exception&) {
        return context.nowMs;
    }
}

/// Whole delays run since the stored amount, and when the last of them ended.
std::pair<int64_t, int64_t> Ticks(const GameEventContext& context) {
    const int64_t since = StoredSince(context);
    const int64_t delay = DelayMs(context);
    // A stored moment at or after now gives no ticks instead of a negative count, and a delay of 0
    // must leave here before the division below.
    if (delay <= 0 || context.nowMs <= since) {
        return {0, since};
    }
    // With a delay of 300,000, a start at 1,000,000 and now at 1,750,000, two ticks have run and
    // the last ended at 1,600,000. The 150,000 left over still count towards the third, because
    // SetEnergy stores that end and not the present moment.
    const int64_t ticks = (context.nowMs - since) / delay;
    return {ticks, since + ticks * delay};
}

/// Whether the stone may drop for this player, as the client's loot record tells: unlocked by now, and either held
/// already, of a unit owned, or opened by the player's campaign progress. The other game modes are not served, so their
/// progress counts nothing.
bool Droppable(const GameEventContext& context, const ItemConfig& item) {
    if (!item.available ||
        !ItemProgressionData::IsItemUnlockedNow(&item, DateTime::FromUnixMilliseconds(context.nowMs))) {
        return false;
    }
    const HeroPlayerStateDto& hero = *context.player.hero;
    // An entry that stands at zero, as Transmute may leave one, does not count as held here.
    if (PlayerChanges::Amount(hero, item.id) > 0) {
        return true;
    }
    const std::vector<UnitPlayerStateDto>& units = hero.units->units;
    // Looks for the unit that the stone unlocks among the player's own, so the stones of an owned
    // unit go on dropping whatever the campaign progress is.
    if (item.itemType == ItemType::CreatureStone && item.gem && item.gem->unlocks != nullptr &&
        std::ranges::find(units, item.gem->unlocks->id, &UnitPlayerStateDto::unitId) != units.end()) {
        return true;
    }
    // For an item of another game mode this stays 0, so such an item passes only where it asks for
    // a progress of 0 or less.
    int progress = 0;
    if (item.gameMode == GameMode::Campaign) {
        for (const LocationPlayerStateDto& location : hero.progress->locations) {
            const LocationConfig* config = context.content->GetLocation(location.locationId, false);
            // Progress is the highest order among the main story locations whose first encounter
            // was completed once. The locations need not be sorted, and one that the content no
            // longer knows is passed over.
            if (config != nullptr && config->IsMainStory() && !location.encounters.empty() &&
                location.encounters.front().completedOnce) {
                progress = std::max(progress, config->order);
            }
        }
    }
    return progress >= item.gameModeProgress;
}

/// How many of each rarity an amount of one type gives: each rarer grade its share, rounded up or down by chance so
/// that it keeps its share on average, and common what is left.
std::vector<std::pair<Rarity, int>> SplitByRarity(const LootItemType& type, int amount,
                                                  IntBasedMersenneTwister& random) {
    std::vector<std::pair<Rarity, int>> counts;
    int left = amount;
    // The rarest grade is served first, so when the amount is too small for all that the chances
    // give, the commoner grades go short.
    for (const Rarity rarity : {Rarity::Mythical, Rarity::Legendary, Rarity::Epic, Rarity::Rare}) {
        const double share = static_cast<double>(type.GetRarityDistribution(rarity)) * amount;
        int count = static_cast<int>(share);
        // The fraction is the chance of one more: 10 items at a share of 0.25 make 2.5, so the
        // count is 2 and a draw below 500,000 makes it 3. A draw is taken for each grade even when
        // the fraction is 0, which keeps the number of draws here the same for any amount.
        if (random.Next(1'000'000) < static_cast<int>((share - count) * 1'000'000.0)) {
            ++count;
        }
        // Several grades may round up at once; without this bound their sum could pass the amount
        // and leave common with a negative count. With an amount of 1 and a mythical already
        // given, each later grade gets 0.
        count = std::min(count, left);
        left -= count;
        counts.emplace_back(rarity, count);
    }
    counts.emplace_back(Rarity::Common, left);
    return counts;
}

/// An amount of items of one type, spread over the rarities, each item picked at random among those of its rarity that
/// may drop: among the reward's filtered stones where it has any of that rarity that may, else among all.
void AddLootType(const GameEventContext& context, ItemType itemType, const LootItemType& type,
                 const std::vector<FilteredGem>& filteredGems, IntBasedMersenneTwister& random, LootResult& into) {
    // The chance is for the whole amount, not for each item. A type that is certain takes no draw
    // for it.
    if (type.IsRandom() && random.Next(1'000'000) >= static_cast<int>(type.probability * 1'000'000.0F)) {
        return;
    }
    // The two bounds are put in order, so a range written the wrong way round still works. The
    // upper bound of Next is exclusive, hence the 1 added to it: a range of 2 to 4 can give 4.
    const int low = std::min(type.min, type.max);
    const int high = std::max(type.min, type.max);
    const int amount = low == high ? low : random.Next(low, high + 1);
    for (const auto& [rarity, count] : SplitByRarity(type, amount, random)) {
        std::vector<const ItemConfig*> candidates;
        for (const FilteredGem& gem : filteredGems) {
            if (gem.item != nullptr && gem.item->itemType == itemType && gem.item->rarity == rarity &&
                Droppable(context, *gem.item)) {
                candidates.push_back(gem.item);
            }
        }
        // The fallback is decided for each rarity by itself: filtered stones that are all epic
        // serve the epic count, while the rare count is still picked from the whole content.
        if (candidates.empty()) {
            for (const ItemConfig* item : context.content->GetItemsOfType(itemType)) {
                if (item->rarity == rarity && Droppable(context, *item)) {
                    candidates.push_back(item);
                }
            }
        }
        // Picks are made with replacement, so one item may come several times. When no item of the
        // rarity may drop, its count is lost and is not moved to another rarity.
        for (int index = 0; index < count && !candidates.empty(); ++index) {
            into.Add(candidates[static_cast<size_t>(random.Next(static_cast<int>(candidates.size())))], 1);
        }
    }
}

// Named items are rolled before types, all from the one generator. The order of the draws is part
// of the result: a draw added or moved here changes what the same seed gives afterwards.
void AddLoot(const GameEventContext& context, const std::optional<Loot>& loot,
             const std::vector<FilteredGem>& filteredGems, IntBasedMersenneTwister& random, LootResult& into) {
    if (!loot) {
        return;
    }
    for (const auto& [itemId, item] : loot->items) {
        if (item.item == nullptr) {
            continue;
        }
        // A missed chance takes this one draw and leaves; the amount is drawn only for an item
        // that drops.
        if (item.IsRandom() && random.Next(1'000'000) >= static_cast<int>(item.probability * 1'000'000.0F)) {
            continue;
        }
        const int low = std::min(item.min, item.max);
        const int high = std::max(item.min, item.max);
        const int amount = low == high ? low : random.Next(low, high + 1);
        // A range may begin at 0, and a roll of 0 adds no entry, so its variants are not rolled
        // either.
        if (amount > 0) {
            into.Add(item.item, amount, RewardItemProperties::Create(false, item.variantsConfig));
        }
    }
    for (const auto& [itemType, type] : loot->types) {
        AddLootType(context, itemType, type, filteredGems, random, into);
    }
}

/// Rolls the node and tells what each roll gave, as the client checks a reward's node result against its content.
void AddNode(const std::optional<LootNodeReward>& node, int seed, int sourceLevel, LootResult& into,
             std::optional<LootNodeResult>& rolled) {
    // With no node `rolled` stays as it was, and Roll relies on that to tell whether the reward's
    // own node gave a result.
    if (!node || node->lootNode == nullptr) {
        return;
    }
    // The node has a generator of its own, so however many draws it takes, those of the caller's
    // generator are not shifted.
    LootCalculator calculator(seed);
    into.Add(calculator.GenerateLoot(node->lootNode, sourceLevel, rolled));
}

/// Amounts of one item add up; the variants that come with it gather on the entry, and an entry that is variants
/// alone stays apart from the item's own amounts.
std::vector<ItemAmountDto> ToDtos(const LootResult& loot) {
    std::vector<ItemAmountDto> amounts;
    for (const ItemAmountConfig& item : loot.items) {
        // An entry of amount 0 is kept when it carries variants, since those are still to be
        // unlocked.
        if (item.item == nullptr || (item.amount == 0 && item.GetVariants() == 0)) {
            continue;
        }
        // Part of the key together with the id: 5 and 3 of one item make a single entry of 8,
        // while variants alone of that item get a second entry with itemNotIncluded set, which Add
        // reads as no item to give.
        const bool variantsOnly = item.IsOnlyVariantsForItem();
        const auto same = std::ranges::find_if(amounts, [&](const ItemAmountDto& entry) {
            return entry.itemId == item.item->id && entry.itemNotIncluded == variantsOnly;
        });
        if (same != amounts.end()) {
            same->amount += item.amount;
            // Variants are a bit mask, so they are joined and not added: 1 and 3 give 3.
            same->variants |= item.GetVariants();
        } else {
            amounts.push_back(ItemAmountDto{.itemId = item.item->id,
                                            .amount = item.amount,
                                            .variants = item.GetVariants(),
                                            .itemNotIncluded = variantsOnly});
        }
    }
    return amounts;
}

/// The hero's record of an owned piece of equipment, made with the variants that the item comes with.
EquipmentItemDto& OwnedEquipment(GameEventContext& context, const ItemConfig& item) {
    std::vector<EquipmentItemDto>& owned = context.player.hero->equipment->equipmentInventory;
    // The reference returned points into the vector and is good only until the next record is
    // added, so callers should use it at once and not keep it.
    const auto found = std::ranges::find(owned, item.id, &EquipmentItemDto::itemId);
    if (found != owned.end()) {
        return *found;
    }
    return owned.emplace_back(EquipmentItemDto{
        .itemId = item.id, .receivedOn = context.nowMs, .unlockedVariants = item.equipment->defaultUnlockedVariants});
}

/// How many times the player has bought the product of that id, as its state counts them.
int Activations(const GameEventContext& context, std::string_view productId) {
    // A player without product state, a product never bought and one without a purchase cooldown
    // all count as 0 purchases.
    if (!context.player.hero->products) {
        return 0;
    }
    const auto& states = context.player.hero->products->products;
    const auto state = std::ranges::find(states, productId, &ProductPlayerStateDto::productId);
    return state != states.end() && state->purchaseCooldown ? state->purchaseCooldown->numActivations : 0;
}

/// The products of the player's live events and of their child events that the filters match by their own tags.
void AddEventProducts(const std::vector<LiveEventPlayerStateDto>& events, const FiltersConfig& filters,
                      std::vector<std::string>& chosen) {
    for (const LiveEventPlayerStateDto& event : events) {
        if (event.config && event.config->products) {
            for (const DynamicProductDto& product : event.config->products->configs) {
                if (product.product && filters.Match(TagsParser::GetExplicitTags(product.product->tags))) {
                    chosen.push_back(product.productId);
                }
            }
        }
        // Child events are searched even where the parent has no products, to any depth.
        AddEventProducts(event.childEvents, filters, chosen);
    }
}

/// The products that a product lock looks at, as the device chooses them: the one it names, then every product that
/// its filters match by its own tags, among the content's, the player's offers and the player's live events'.
std::vector<std::string> ChosenProducts(const GameEventContext& context, const ProductLockConfig& lock) {
    std::vector<std::string> chosen;
    // An id may be listed twice, as the named product can match the filters as well.
    // UnmetProductLock asks whether any one qualifies, so a repeat alters no more than the number
    // in its message.
    if (!lock.productId.empty()) {
        chosen.push_back(lock.productId);
    }
    // Without filters the named product is the sole candidate, and a lock with neither gives an
    // empty list, which UnmetProductLock treats as not met.
    if (!lock.productFilters) {
        return chosen;
    }
    const FiltersConfig& filters = *lock.productFilters;
    if (context.content != nullptr) {
        for (const auto& [productId, product] : context.content->products) {
            if (product != nullptr && filters.Match(product->tags)) {
                chosen.push_back(product->productId);
            }
        }
    }
    if (context.player.hero->products) {
        for (const DynamicProductDto& offer : context.player.hero->products->dynamicProducts) {
            if (offer.product && filters.Match(TagsParser::GetExplicitTags(offer.product->tags))) {
                chosen.push_back(offer.productId);
            }
        }
    }
    if (context.player.hero->liveEvents) {
        AddEventProducts(context.player.hero->liveEvents->liveEvents, filters, chosen);
    }
    return chosen;
}

/// Why no product that the lock looks at has been bought a count within its range; nothing when one has.
std::optional<std::string> UnmetProductLock(const GameEventContext& context, const ProductLockConfig& lock) {
    const auto inRange = [&lock](int activations) {
        // A maximum below 1 means no upper bound: 1 and 0 accept 1, 2 or 50 purchases, while 0 and
        // 2 accept none up to two. A minimum of 0 therefore also lets in a product never bought.
        return activations >= lock.minActivations && (lock.maxActivations < 1 || activations <= lock.maxActivations);
    };
    const std::vector<std::string> chosen = ChosenProducts(context, lock);
    // One product in range is enough; the counts of several products are not added together.
    if (std::ranges::any_of(chosen, [&](const std::string& id) { return inRange(Activations(context, id)); })) {
        return std::nullopt;
    }
    if (lock.productFilters) {
        return fmt::format(
            "it opens for a count bought between {} and {} of {}a product of its filters, and none "
            "of the {} that it looks at has it",
            lock.minActivations, lock.maxActivations, lock.productId.empty() ? "" : lock.productId + " or ",
            chosen.size());
    }
    return fmt::format("it opens for a count of {} bought between {} and {}, and it is {}", lock.productId,
                       lock.minActivations, lock.maxActivations, Activations(context, lock.productId));
}

}  // namespace

// Reads the first entry of that id, which suffices because Put adds to an existing entry and makes
// a new one only where there is none.
int PlayerChanges::Amount(const HeroPlayerStateDto& hero, std::string_view itemId) {
    const auto& items = hero.inventory->items;
    const auto held = std::ranges::find(items, itemId, &ItemAmountDto::itemId);
    return held != items.end() ? held->amount : 0;
}

bool PlayerChanges::Has(const HeroPlayerStateDto& hero, const std::vector<ItemAmountConfig>& costs) {
    // The same item may be named twice, so sum before comparing.
    std::map<std::string, int64_t> needed;
    // Costs without an item or with an amount of 0 or less ask for nothing, so an empty list is
    // always affordable. Costs of 30 and 40 of one item need 70 held; compared one by one, 50
    // would wrongly pass.
    for (const ItemAmountConfig& cost : costs) {
        if (cost.item != nullptr && cost.amount > 0) {
            needed[cost.item->id] += cost.amount;
        }
    }
    return std::ranges::all_of(needed, [&](const auto& entry) { return Amount(hero, entry.first) >= entry.second; });
}

std::optional<GameEventOutcome> PlayerChanges::Take(HeroPlayerStateDto& hero,
                                                    const std::vector<ItemAmountConfig>& costs, std::string_view what) {
    // The whole list is tested before the first subtraction, so a refusal leaves the inventory as
    // it was. The refusal names each cost with the amount held.
    if (!Has(hero, costs)) {
        std::vector<std::string> named;
        for (const ItemAmountConfig& cost : costs) {
            if (cost.item != nullptr && cost.amount > 0) {
                named.push_back(
                    fmt::format("{} {} (held {})", cost.amount, cost.item->id, Amount(hero, cost.item->id)));
            }
        }
        return GameEventRefusals::NotEnough(fmt::format("{} costs {}", what, fmt::join(named, ", ")));
    }
    for (const ItemAmountConfig& cost : costs) {
        if (cost.item == nullptr || cost.amount <= 0) {
            continue;
        }
        // Has has shown that the sum of each item is held, so the search finds an entry. It is
        // made anew for each cost, since an erase moves the entries behind it.
        auto held = std::ranges::find(Items(hero), cost.item->id, &ItemAmountDto::itemId);
        held->amount -= cost.amount;
        // An entry used up leaves the list. With 70 held and costs of 30 and 40 it stands at 40
        // and goes with the second cost, so no later cost of that item looks for an entry already
        // erased.
        if (held->amount == 0) {
            Items(hero).erase(held);
        }
    }
    return std::nullopt;
}

// The index counts from 0 and must not be negative. A location or an encounter that the player has
// no record of counts as not completed.
bool PlayerChanges::CompletedOnce(const GameEventContext& context, std::string_view locationId, int encounterIndex) {
    const auto& locations = context.player.hero->progress->locations;
    const auto location = std::ranges::find(locations, locationId, &LocationPlayerStateDto::locationId);
    return location != locations.end() && std::ssize(location->encounters) > encounterIndex &&
           location->encounters[static_cast<size_t>(encounterIndex)].completedOnce;
}

std::optional<std::string> PlayerChanges::UnmetLock(const GameEventContext& context,
                                                    const std::optional<LockConfig>& lock) {
    // No lock at all means open. The tests below run in the order of level, locations, collection
    // and products, and the reason returned is that of the first one unmet.
    if (!lock) {
        return std::nullopt;
    }
    const int level = context.player.hero->level;
    // A maximum level below 1 sets no limit: 5 and 0 open from level 5 on, while 5 and 10 close
    // again at level 11.
    if (level < lock->minHeroLevel || (lock->maxHeroLevel >= 1 && level > lock->maxHeroLevel)) {
        return fmt::format("it is not open at hero level {}", level);
    }
    // All the locations are required, and the first encounter of each stands for the location.
    for (const LocationConfig* before : lock->completedLocations) {
        if (before != nullptr && !CompletedOnce(context, before->id, 0)) {
            return fmt::format("it opens once {} has been completed", before->id);
        }
    }
    if (std::optional<std::string> unmet = UnmetCollection(context, lock->collectionRequirements)) {
        return unmet;
    }
    // Each product lock has to be met, though any one of the products that it looks at can meet
    // it.
    for (const ProductLockConfig& bought : lock->products) {
        if (std::optional<std::string> unmet = UnmetProductLock(context, bought)) {
            return unmet;
        }
    }
    return std::nullopt;
}

std::optional<std::string> PlayerChanges::UnmetCollection(const GameEventContext& context,
                                                          const std::optional<LineupFiltersConfig>& requirements) {
    return UnmetCollection(context.player, *context.content, requirements);
}

std::optional<std::string> PlayerChanges::UnmetCollection(const PlayerStateDto& player, const GameConfig& content,
                                                          const std::optional<LineupFiltersConfig>& requirements) {
    // The collection is met as the client's unit record meets it; the padlock that the player then taps open is only
    // the screens' way of showing it.
    if (!requirements) {
        return std::nullopt;
    }
    // The filters are given both lists together and pair a unit with its rank by position, so the
    // lists must come from one call of Owned.
    const OwnedUnits owned = Owned(player, content);
    if (requirements->MatchesFilter(owned.units, owned.ranks)) {
        return std::nullopt;
    }
    return fmt::format("it opens for a collection that meets its {} requirements, and the player's meets {}",
                       requirements->GetNumFilters(), requirements->GetNumMatchingFilters(owned.units, owned.ranks));
}

PlayerChanges::OwnedUnits PlayerChanges::Owned(const GameEventContext& context) {
    return Owned(context.player, *context.content);
}

// Both lists grow in step: the rank at a position belongs to the unit at the same position. They
// follow the order of the content's player units, and a unit held that is not among those is left
// out.
PlayerChanges::OwnedUnits PlayerChanges::Owned(const PlayerStateDto& player, const GameConfig& content) {
    OwnedUnits owned;
    const std::vector<UnitPlayerStateDto>& held = player.hero->units->units;
    for (const UnitTypeConfig* unit : content.playerUnits) {
        if (unit == nullptr) {
            continue;
        }
        const auto state = std::ranges::find(held, unit->id, &UnitPlayerStateDto::unitId);
        if (state != held.end()) {
            owned.units.push_back(unit);
            owned.ranks.push_back(state->rank);
        }
    }
    return owned;
}

// Tells whether the item counts as obtained, which Add takes as the sign to tell the quests and to
// try the transmutation. It is false for an amount of 0 or less and for attunement experience,
// which goes its own way.
bool PlayerChanges::Put(GameEventContext& context, std::string_view itemId, int amount) {
    if (amount <= 0) {
        return false;
    }
    HeroPlayerStateDto& hero = *context.player.hero;
    // Put also works without content; the item is then unknown and goes into the inventory with no
    // cap and no special treatment. An id that the content does not know is handled likewise.
    const ItemConfig* item = context.content != nullptr ? context.content->GetItem(itemId, false) : nullptr;
    const ItemConfig* attunementXp = item != nullptr ? context.content->standardItems.attunementXp : nullptr;
    if (item != nullptr && item == attunementXp) {
        // Attunement belongs to the hero's spells, not to the inventory.
        AddAttunementXp(context, amount);
        return false;
    }
    // The new amount builds on CurrentEnergy, which includes the refill since the last store;
    // adding to the stored amount would lose it. The sum may pass the maximum for the level, and
    // only the range of int bounds it.
    if (item != nullptr && item->itemType == ItemType::Energy) {
        // Energy belongs to the energy record: a client that finds it in the inventory takes it for a fault.
        SetEnergy(context, static_cast<int>(std::min<int64_t>(INT_MAX, int64_t{CurrentEnergy(context)} + amount)));
        return true;
    }
    // Equipment needs both a record, which holds its variants, and an entry in the inventory. The
    // record is made just once, so variants unlocked earlier are kept when another piece comes.
    if (item != nullptr && item->equipment) {
        OwnedEquipment(context, *item);
    }
    auto held = std::ranges::find(Items(hero), itemId, &ItemAmountDto::itemId);
    if (held == Items(hero).end()) {
        // The new entry starts at 0, so that a first piece and a later one go through the same cap
        // below.
        Items(hero).push_back(ItemAmountDto{.itemId = std::string(itemId), .amount = 0});
        // The push may have moved the storage and made the iterator useless, so it is taken again.
        held = std::prev(Items(hero).end());
    }
    // Summed in 64 bits, so that a stack near the top of int does not overflow before it is
    // bounded below.
    int64_t total = int64_t{held->amount} + amount;
    // With a maximum of 100, 90 held and 20 added make 100. A stack that already stands at 120
    // stays at 120: the larger of the two is the bound, so a gift never takes items away. A
    // maximum of 0 or less means no cap.
    if (item != nullptr && item->maxOwned > 0) {
        // The stack never grows past the item's maximum; the client counts on the state to keep it there.
        total = std::min<int64_t>(total, std::max(held->amount, item->maxOwned));
    }
    held->amount = static_cast<int>(std::min<int64_t>(INT_MAX, total));
    return true;
}

void PlayerChanges::Add(GameEventContext& context, std::string_view itemId, int amount) {
    if (!Put(context, itemId, amount)) {
        return;
    }
    ServerQuests::OnItemObtained(context, itemId, amount);
    // Comes after Put because it converts from the amount then held, not just from what was added
    // now.
    Transmute(context, itemId);
}

void PlayerChanges::Transmute(GameEventContext& context, std::string_view stoneItemId) {
    const GameConfig& content = *context.content;
    const ItemConfig* stone = content.GetItem(stoneItemId, false);
    const ItemConfig* key = content.standardItems.gemTransmutationItem;
    // Past this test the stone, its unit, the config and the key are all known to be present,
    // which the code below relies on.
    if (stone == nullptr || key == nullptr || stone->itemType != ItemType::CreatureStone || !stone->gem ||
        stone->gem->unlocks == nullptr || !content.gemTransmutationConfig ||
        !content.gemTransmutationConfig->CanTransmute(*stone)) {
        return;
    }
    const UnitTypeConfig& unit = *stone->gem->unlocks;
    const auto& units = context.player.hero->units->units;
    const auto owned = std::ranges::find(units, unit.id, &UnitPlayerStateDto::unitId);
    // Ranks count from 0, so with 7 ranks the last is 6. A unit without an upgrade table has 0
    // ranks here, which no rank of 0 or above can match, so the condition below leaves before it
    // reads the table.
    const int numRanks = unit.upgradeTable ? static_cast<int>(unit.upgradeTable->ranks.size()) : 0;
    // Stones are converted only for an owned unit on its last rank with all the rune slots of that
    // rank filled; until then they may still be needed for the unit.
    if (owned == units.end() || owned->rank + 1 != numRanks ||
        std::ssize(owned->filledRuneSlots) < unit.upgradeTable->GetNumSlots(owned->rank)) {
        return;
    }
    auto& items = context.player.hero->inventory->items;
    const auto held = std::ranges::find(items, stone->id, &ItemAmountDto::itemId);
    if (held == items.end()) {
        return;
    }
    const GemTransmutationConfig::ConvertResult result =
        content.gemTransmutationConfig->Convert(stone->rarity, held->amount);
    // Too few stones for a single key change nothing.
    if (result.numConverted == 0) {
        return;
    }
    // The stones stay, possibly at none, as on the client.
    held->amount -= result.numConverted;
    // Goes through Add again, so the key too is capped and counted by the quests, and Transmute
    // then ends at its first test unless the key is itself a convertible stone. The call may grow
    // the item list, so `held` must not be used after it.
    Add(context, key->id, result.numKeys);
}

void PlayerChanges::UnlockVariants(GameEventContext& context, std::string_view itemId, uint64_t variants) {
    const ItemConfig* item = context.content->GetItem(itemId, false);
    // Items that are not equipment have no record for variants and are skipped. For equipment not
    // yet owned, the record is made with its default variants, though no item enters the
    // inventory.
    if (variants == 0 || item == nullptr || !item->equipment) {
        return;
    }
    // The record stores the mask as a signed number; the cast keeps the bits, and UnlockedVariants
    // casts them back. Variants are only ever joined on here, never removed.
    OwnedEquipment(context, *item).unlockedVariants |= static_cast<int64_t>(variants);
}

// Without a record the answer is 0, even for equipment that would come with default variants.
uint64_t PlayerChanges::UnlockedVariants(const GameEventContext& context, std::string_view itemId) {
    const std::vector<EquipmentItemDto>& owned = context.player.hero->equipment->equipmentInventory;
    const auto found = std::ranges::find(owned, itemId, &EquipmentItemDto::itemId);
    return found != owned.end() ? static_cast<uint64_t>(found->unlockedVariants) : 0;
}

void PlayerChanges::Add(GameEventContext& context, const LootResult& loot) {
    // Merging first means one Add for the whole amount of an item, so the quests hear of it once
    // and the transmutation sees the full stack.
    for (const ItemAmountDto& item : ToDtos(loot)) {
        if (!item.itemNotIncluded) {
            Add(context, item.itemId, item.amount);
        }
        // Follows the Add because that is what makes the record of new equipment with its
        // defaults; a mask of 0 does nothing.
        UnlockVariants(context, item.itemId, item.variants);
    }
}

// Works out the refill without storing it, so it can be asked for any number of times. SetEnergy
// is what writes an amount down.
int PlayerChanges::CurrentEnergy(const GameEventContext& context) {
    const int stored = context.player.hero->energy->currentAmount;
    const int max = MaxEnergy(context);
    // An amount at or above the maximum neither refills nor shrinks, so energy from gifts or new
    // levels is kept.
    if (stored >= max) {
        return stored;
    }
    // With a maximum of 60 and 50 stored, 4 ticks give 54 and 15 ticks give 60. The sum is made in
    // 64 bits, as a long absence can bring a great many ticks.
    return static_cast<int>(std::min<int64_t>(max, stored + Ticks(context).first));
}

void PlayerChanges::SetEnergy(GameEventContext& context, int amount) {
    EnergyPlayerStateDto& energy = *context.player.hero->energy;
    const int max = MaxEnergy(context);
    // Must be read before the record is written: CurrentEnergy and Ticks both work from the stored
    // amount and moment, and would mix old and new values afterwards. The amount given must
    // already include the refill, because the moment stored moves past the ticks counted in it.
    const bool wasFull = CurrentEnergy(context) >= max;
    // Below the maximum the countdown runs on from the last whole delay; from the maximum it starts now.
    const int64_t since = wasFull ? context.nowMs : Ticks(context).second;
    energy.currentAmount = std::max(0, amount);
    energy.lastUpdatedThreshold = std::to_string(since);
}

std::optional<GameEventOutcome> PlayerChanges::SpendEnergy(GameEventContext& context, int amount) {
    if (amount <= 0) {
        return std::nullopt;
    }
    // The refill counts towards the price: with 3 stored, 2 ticks run and a maximum above 5, a
    // cost of 5 can be paid and leaves 0.
    const int current = CurrentEnergy(context);
    if (current < amount) {
        return GameEventRefusals::NotEnough(fmt::format("It costs {} energy and the player has {}", amount, current));
    }
    SetEnergy(context, current - amount);
    return std::nullopt;
}

void PlayerChanges::AddExperience(GameEventContext& context, int experience) {
    HeroPlayerStateDto& hero = *context.player.hero;
    const GameConfig& content = *context.content;
    if (experience == 0 || !content.playerLevelXpTable) {
        return;
    }
    const int oldLevel = hero.level;
    const int softCap = content.heroLevelSoftCap;
    // At the soft cap the experience piles up on the level and the level no longer rises, so no
    // energy is given either. A cap below 1 turns this off.
    if (softCap >= 1 && hero.level >= softCap && experience >= 1) {
        hero.experienceOnLevel += experience;
        return;
    }
    // Read before the level is raised: the maximum depends on the level, and a larger one would
    // count ticks that the old maximum had cut off.
    const int energyBefore = CurrentEnergy(context);
    const LevelXpTable::LevelAndXp after =
        content.playerLevelXpTable->GetLevelAndXpAfter(hero.level, hero.experienceOnLevel, experience);
    hero.level = after.level;
    hero.experienceOnLevel = after.xp;
    int bump = 0;
    // Each level reached gives 1 energy and its bonus. From level 4 to 6, with a bonus of 0 at 5
    // and 10 at 6, that makes 1 and 11, so 12. Levels skipped in one gain are all counted.
    for (int reached = oldLevel + 1; reached <= hero.level; ++reached) {
        bump += (content.energy ? content.energy->GetBonusEnergyBump(reached) : 0) + 1;
    }
    if (bump > 0) {
        // The bump goes on top of the earlier amount and may pass the new maximum, where
        // CurrentEnergy leaves it.
        SetEnergy(context, energyBefore + bump);
    }
}

// Gives the address of the slot's field, so that a caller can read, fill or empty it in place; it
// is good as long as `equipped` lives. Null means that the slot has no place here, as for the
// eyes, and must be tested for.
std::optional<EquippedItemDto>* PlayerChanges::EquipmentPlace(EquipmentItemsDto& equipped, EquipmentSlot slot) {
    switch (slot) {
        case EquipmentSlot::Weapon:
            return &equipped.weapon;
        case EquipmentSlot::Head:
            return &equipped.head;
        case EquipmentSlot::Body:
            return &equipped.body;
        case EquipmentSlot::Hands:
            return &equipped.hands;
        case EquipmentSlot::Waist:
            return &equipped.waist;
        case EquipmentSlot::Feet:
            return &equipped.feet;
        case EquipmentSlot::Shoulder:
            return &equipped.shoulder;
        case EquipmentSlot::BodyLower:
            return &equipped.bodyLower;
        case EquipmentSlot::Skin:
            return &equipped.skin;
        case EquipmentSlot::SkinOverlay:
            return &equipped.skinOverlay;
        case EquipmentSlot::Hair:
            return &equipped.hair;
        case EquipmentSlot::FaceOverlay:
            return &equipped.faceOverlay;
        case EquipmentSlot::Eyes:
            return nullptr;
    }
    // Reached only by a value outside the enum's names. The switch has no default, so a compiler
    // that warns of unhandled names can point out a new slot.
    return nullptr;
}

void PlayerChanges::AddAttunementXp(GameEventContext& context, int experience) {
    const GameConfig& content = *context.content;
    HeroSpellsStateDto& spells = *context.player.hero->spells;
    // Attunement starts at level 1, as the client's spell record does and as it reads a full state: counted from
    // level 0 here, the same casts would reach other levels on the two sides.
    spells.attunementLevel = std::max(1, spells.attunementLevel);
    // An amount of 0 or less tells the quests nothing and adds nothing, but the call still raises
    // the level to 1 and hands out the spells that are due.
    if (experience > 0) {
        ServerQuests::OnAttunementXp(context, experience);
    }
    if (content.playerAttunementXpTable && experience > 0) {
        const std::vector<int>& caps = content.playerAttunementLevelCapList;
        // The cap is looked up by hero level and the index is held within the list: with 10
        // entries, a hero of level 25 uses the last one, at index 9.
        const int cap = caps.empty() ? 0
                                     : caps[static_cast<size_t>(std::clamp(context.player.hero->level, 0,
                                                                           static_cast<int>(caps.size()) - 1))];
        const LevelXpTable::LevelAndXp after = content.playerAttunementXpTable->GetLevelAndXpAfter(
            spells.attunementLevel, spells.attunementXp, experience);
        // Below the cap the level can rise but not fall. At the cap the experience is emptied, so
        // what is gained there is not saved up for the time when the hero's level raises the cap.
        if (after.level < cap) {
            spells.attunementLevel = std::max(after.level, spells.attunementLevel);
            spells.attunementXp = after.xp;
        } else {
            spells.attunementLevel = cap;
            spells.attunementXp = 0;
        }
    }
    // Runs on each call, whether or not the level rose, so a spell newly added to the content is
    // handed to players already past its level. Spells already held are skipped, which keeps the
    // state that they have reached.
    for (const ItemConfig* item : content.GetAllSpells()) {
        if (item == nullptr || !item->heroSpell || spells.spells.contains(item->id)) {
            continue;
        }
        // Index 0 is the first level of the spell, and its attunement demand decides when the
        // spell is given.
        const SpellLevelConfig* first = item->heroSpell->GetSpellLevelConfig(0);
        if (first != nullptr && first->minAttunementLevel <= spells.attunementLevel) {
            spells.spells.insert_or_assign(item->id, HeroSpellStateDto());
        }
    }
}

namespace {

/// Rolls the reward; with `grant`, gives the player each part as it is rolled, so that an item's maximum counts what
/// the parts before gave.
RewardResultDto Roll(GameEventContext& context, const Reward& reward, int seed, bool grant) {
    // This generator makes the draws of the reward's loot, the seeds of both nodes, the chest
    // upgrades and the chest's loot, in that order. The same seed gives the same reward only for
    // the same content and the same player state, since Droppable looks at what the player holds.
    IntBasedMersenneTwister random(seed);
    // Taken before anything is given, so the nodes of the reward and of its chest are rolled at
    // the same level.
    const int sourceLevel = context.player.hero->level;
    RewardResultDto result;
    result.createdOn = std::to_string(context.nowMs);

    LootResult other;
    AddLoot(context, reward.loot, reward.filteredGems, random, other);
    // The client checks the result tree of the reward's own node, or else of its chest's.
    std::optional<LootNodeResult> rolled;
    // The node's seed is drawn even where the reward has no node, so the draws that follow do not
    // depend on it.
    AddNode(reward.lootNodeReward, random.Next(INT_MAX), sourceLevel, other, rolled);
    for (const ItemAmountConfig& item : reward.deprecatedGuaranteedItems) {
        if (item.item != nullptr && item.amount > 0) {
            other.Add(item.item, item.amount);
        }
    }
    result.otherItems = ToDtos(other);
    // Given before the chest is rolled: a stone that the player first got here counts as held when
    // Droppable is asked for the chest.
    if (grant) {
        PlayerChanges::Add(context, other);
    }

    if (reward.chestReward && reward.chestReward->chest != nullptr) {
        // A chest may upgrade, again and again by the chances of each; the loot is that of the last one.
        const ChestReward* opened = &*reward.chestReward;
        // The draw comes last in the condition, so it is made only for a chest that can upgrade. A
        // chest that turns into a second and then a third lists all three ids, with the opened one
        // last.
        while (opened->upgradeChance > 0 && opened->upgradeChest != nullptr && opened->upgradeChest->chest != nullptr &&
               random.Next(1'000'000) < static_cast<int>(opened->upgradeChance * 1'000'000.0F)) {
            result.chests.push_back(opened->chest->id);
            opened = opened->upgradeChest.get();
        }
        const ChestReward& chest = *opened;
        LootResult inChest;
        AddLoot(context, chest.loot, reward.filteredGems, random, inChest);
        std::optional<LootNodeResult> chestRolled;
        AddNode(chest.lootNodeReward, random.Next(INT_MAX), sourceLevel, inChest, chestRolled);
        // The reward's own node has precedence; the chest's result is kept for the client only
        // when the reward had none.
        if (!rolled) {
            rolled = std::move(chestRolled);
        }
        result.chests.push_back(chest.chest->id);
        // Only a roll that is not granted keeps a draft apart, as one choice with its items. When
        // granted, the items of a draft chest go to the player like those of any other.
        if (!grant && chest.draft) {
            result.drafts.push_back(ChestDraftDto{.numChoices = 1, .items = ToDtos(inChest)});
        } else {
            result.chestItems = ToDtos(inChest);
        }
        if (grant) {
            PlayerChanges::Add(context, inChest);
        }
    }
    result.lootNodeResult = LootNodeResultParser::ToLootNodeResultDto(rolled);
    // Experience comes after all the loot, since a new level changes the hero's level and energy.
    // Without `grant` this function leaves the player untouched.
    if (grant) {
        PlayerChanges::AddExperience(context, reward.xp);
        PlayerChanges::AddLoyaltyPoints(context, reward.loyaltyPoints);
    }
    return result;
}

/// Adds the running buffs of one owner (the player, a live event, the guild) that the battle's place or mode uses.
void AddRunning(std::vector<const BuffConfig*>& held, const GameConfig& content, const std::vector<BuffStateDto>& owned,
                const LocationConfig& location, DateTime now) {
    std::vector<BuffProgressionData> entries;
    const BuffsStateDto state{.buffs = owned};
    GameStateSynchronizer::GetBuffs(entries, &state);
    // A buff that another owner has already brought is not listed again, so calls for several
    // owners can fill the same list and each buff still counts once.
    for (const BuffProgressionData& entry : entries) {
        const BuffConfig* buff = content.GetBuff(entry.buffId);
        if (BuffsProgressionData::IsBuffAvailableOnThisLocationOrGameMode(buff, &entry, &location,
                                                                          location.GetGameMode(), now) &&
            std::ranges::find(held, buff) == held.end()) {
            held.push_back(buff);
        }
    }
}

void AddLiveEventBuffs(std::vector<const BuffConfig*>& held, const GameConfig& content,
                       const std::vector<LiveEventPlayerStateDto>& events, const LocationConfig& location,
                       int64_t nowMs) {
    for (const LiveEventPlayerStateDto& event : events) {
        // An inactive event is skipped together with all its child events, even if one of these
        // would be active by itself.
        if (!ServerLiveEvents::IsActive(event, nowMs)) {
            continue;
        }
        if (event.config) {
            AddRunning(held, content, event.config->buffsState, location, DateTime::FromUnixMilliseconds(nowMs));
        }
        AddLiveEventBuffs(held, content, event.childEvents, location, nowMs);
    }
}

/// Spends one use of each counted start buff of `spent` that the owner's list holds; an entry with none left goes.
/// True when the list changed.
bool SpendUses(std::vector<BuffStateDto>& owned, const std::vector<const BuffConfig*>& spent) {
    bool changed = false;
    std::vector<std::string> usedUp;
    for (BuffStateDto& entry : owned) {
        if (std::ranges::find(spent, entry.buffId, &BuffConfig::buffId) == spent.end()) {
            continue;
        }
        // Taken from the entry's own count. An entry with 2 left stays with 1, and one with 1 left
        // falls to 0 and is noted for removal.
        entry.numUsagesLeft -= 1;
        changed = true;
        if (entry.numUsagesLeft <= 0) {
            // Only noted here: an erase inside the loop would invalidate the iterators that the
            // loop walks with.
            usedUp.push_back(entry.buffId);
        }
    }
    for (const std::string& buffId : usedUp) {
        const auto first = std::ranges::find(owned, buffId, &BuffStateDto::buffId);
        if (first != owned.end()) {
            owned.erase(first);
        }
    }
    return changed;
}

void SpendLiveEventUses(std::vector<LiveEventPlayerStateDto>& events, const std::vector<const BuffConfig*>& spent,
                        int64_t nowMs) {
    for (LiveEventPlayerStateDto& event : events) {
        // Walks the events by the same rule as AddLiveEventBuffs, so uses are taken only from
        // events whose buffs could be held.
        if (!ServerLiveEvents::IsActive(event, nowMs)) {
            continue;
        }
        if (event.config) {
            SpendUses(event.config->buffsState, spent);
        }
        SpendLiveEventUses(event.childEvents, spent, nowMs);
    }
}

}  // namespace

void PlayerChanges::AddBoughtBuffs(GameEventContext& context, const std::vector<const BuffConfig*>& bought) {
    std::optional<BuffsStateDto>& state = context.player.hero->buffs;
    for (const BuffConfig* buff : bought) {
        // Buffs that belong to another owner, such as a guild or an event, are not put into the
        // player's list.
        if (buff == nullptr || buff->owner != BuffOwner::Player) {
            continue;
        }
        // The state is made only once there is a buff to hold, so a purchase without player buffs
        // leaves it absent.
        if (!state) {
            state.emplace();
        }
        std::vector<BuffStateDto>& owned = state->buffs;
        auto entry = std::ranges::find(owned, buff->buffId, &BuffStateDto::buffId);
        if (entry == owned.end()) {
            // insert returns an iterator to the new entry in the storage as it is after any
            // growth, so `entry` can be used below in both cases.
            entry = owned.insert(owned.end(), BuffStateDto{.buffId = buff->buffId});
        }
        // Counted buffs stack by uses: 2 left and 3 bought make 5. Buffs with a duration go on
        // below and keep their use count unchanged.
        if (!buff->HasDuration()) {
            entry->numUsagesLeft += buff->numUsages;
            continue;
        }
        // A slot that still runs is lengthened; otherwise a new one starts now.
        const int64_t lengthMs = static_cast<int64_t>(buff->duration.GetTimeSpan().TotalMilliseconds());
        // The end is text in Unix milliseconds. Empty or unreadable text counts as no running
        // slot.
        const std::optional<int64_t> endMs = entry->end.empty() ? std::nullopt : TryParse<int64_t>(entry->end);
        // With a length of 3,600,000 and now at 4,000,000, an end at 5,000,000 moves to 8,600,000
        // and the start stays. Had it already ended, the slot would run from 4,000,000 to
        // 7,600,000, so time after the old end is not charged.
        if (endMs && *endMs > context.nowMs && !entry->start.empty()) {
            entry->end = std::to_string(*endMs + lengthMs);
        } else {
            entry->start = std::to_string(context.nowMs);
            entry->end = std::to_string(context.nowMs + lengthMs);
        }
    }
}

void PlayerChanges::UseBuffsAtStart(GameEventContext& context, const std::vector<std::string>& appliedBuffIds) {
    std::vector<const BuffConfig*> spent;
    for (const std::string& buffId : appliedBuffIds) {
        const BuffConfig* buff = context.content->GetBuff(buffId);
        // Only buffs that act at the start of a location and are counted lose a use; one that runs
        // by time alone is left as it is.
        if (buff != nullptr && buff->trigger == BuffTrigger::StartLocation && buff->numUsages >= 1) {
            spent.push_back(buff);
        }
    }
    if (spent.empty()) {
        return;
    }
    if (context.player.hero->buffs) {
        SpendUses(context.player.hero->buffs->buffs, spent);
    }
    if (context.player.hero->liveEvents) {
        SpendLiveEventUses(context.player.hero->liveEvents->liveEvents, spent, context.nowMs);
    }
    // Without the shared rows there is no guild to look up; the player's own buffs and those of
    // the events have been spent by then.
    if (context.shared == nullptr) {
        return;
    }
    const std::string guildId = ServerGuilds::GuildOf(*context.shared, context.userId);
    std::optional<GuildStateDto> guild = guildId.empty() ? std::nullopt : ServerGuilds::Find(*context.shared, guildId);
    // SpendUses stands last, so it runs only for a guild that has buffs, and its answer keeps an
    // unchanged guild from being written and announced.
    if (!guild || !guild->buffs || !SpendUses(guild->buffs->buffs, spent)) {
        return;
    }
    // The guild was read as a copy, so the spent uses are lost unless it is put back. It is stored
    // before the members are told, so that a device asking at once finds the new count.
    ServerGuilds::Put(*context.shared, *guild);
    // The other members' devices hold the guild's uses too.
    for (const GuildMemberDto& member : ServerGuilds::Members(*context.shared, guildId)) {
        // The player who starts the battle is left out of the message.
        if (member.userId != context.userId) {
            context.shared->Tell(ServerChannels::UserChannel(member.userId), "RefreshGuildState", "{}");
        }
    }
}

std::vector<const BuffConfig*> PlayerChanges::HeldBuffs(const GameEventContext& context,
                                                        const LocationConfig& location) {
    const GameConfig& content = *context.content;
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    // Holds pointers to the content's buffs, each once, in the order player, live events, guild
    // and guild donation. The content must outlive the list.
    std::vector<const BuffConfig*> held;
    if (context.player.hero && context.player.hero->buffs) {
        AddRunning(held, content, context.player.hero->buffs->buffs, location, now);
    }
    if (context.player.hero && context.player.hero->liveEvents) {
        AddLiveEventBuffs(held, content, context.player.hero->liveEvents->liveEvents, location, context.nowMs);
    }
    if (context.shared == nullptr) {
        return held;
    }
    const std::string guildId = ServerGuilds::GuildOf(*context.shared, context.userId);
    const std::optional<GuildStateDto> guild =
        guildId.empty() ? std::nullopt : ServerGuilds::Find(*context.shared, guildId);
    if (!guild) {
        return held;
    }
    if (guild->buffs) {
        AddRunning(held, content, guild->buffs->buffs, location, now);
    }
    // As on the device, a guild that has had no donation yet holds the first level's buff.
    if (content.guild) {
        // A guild without a donation record counts as one with 0 donated, so it is looked up in
        // the same way.
        const int donated = guild->donations ? guild->donations->totalDonated : 0;
        const BuffConfig* donation = content.GetBuff(content.guild->GetBuffForDonation(donated));
        if (donation != nullptr && std::ranges::find(held, donation) == held.end()) {
            held.push_back(donation);
        }
    }
    return held;
}

std::vector<std::string> PlayerChanges::ConfirmedBuffIds(const GameEventContext& context,
                                                         const LocationConfig& location,
                                                         const std::vector<std::string>& named) {
    // The names come from the caller and are kept only if the player holds the buff for this
    // location now. Their order stays and repeats are dropped: A, B, A with only A held gives A
    // once.
    const std::vector<const BuffConfig*> held = HeldBuffs(context, location);
    std::vector<std::string> confirmed;
    for (const std::string& buffId : named) {
        const bool holds = std::ranges::any_of(held, [&](const BuffConfig* buff) { return buff->buffId == buffId; });
        if (holds && std::ranges::find(confirmed, buffId) == confirmed.end()) {
            confirmed.push_back(buffId);
        }
    }
    return confirmed;
}

int PlayerChanges::LoyaltyPointsToNextTier(int tier) {
    // A week of daily login rewards fills the first tier; each later one asks for more, up to a steady step.
    constexpr std::array kPoints = {50, 100, 150, 200, 300, 400};
    constexpr int kSteadyPoints = 500;
    // Tiers count from 0: tier 0 asks for 50, tier 5 for 400, and tier 6 and above for 500. The
    // result is above 0 for each tier, and the loop in AddLoyaltyPoints needs that to end.
    return tier >= 0 && tier < std::ssize(kPoints) ? kPoints[static_cast<size_t>(tier)] : kSteadyPoints;
}

void PlayerChanges::AddLoyaltyPoints(GameEventContext& context, int points) {
    LoyaltyDto& loyalty = *context.player.hero->loyalty;
    // A negative amount adds nothing, so tiers are not lost this way; the sum is made in 64 bits.
    int64_t onTier = int64_t{loyalty.pointsOnTier} + std::max(points, 0);
    // One gift can cross several tiers. At tier 0 with 40 points, 130 more make 170: 50 go for
    // tier 1, 100 for tier 2, and 20 stay, with 150 as the next step. The test against INT_MAX
    // stops the tier from overflowing.
    while (onTier >= LoyaltyPointsToNextTier(loyalty.tier) && loyalty.tier < INT_MAX) {
        onTier -= LoyaltyPointsToNextTier(loyalty.tier);
        loyalty.tier++;
    }
    loyalty.pointsOnTier = static_cast<int>(std::min<int64_t>(onTier, INT_MAX));
    // Stored along with the points on each call, even one that adds none, so the state always
    // shows the step that belongs to its tier.
    loyalty.pointsToNextTier = LoyaltyPointsToNextTier(loyalty.tier);
}

RewardResultDto PlayerChanges::Grant(GameEventContext& context, const Reward& reward, int seed) {
    return Roll(context, reward, seed, true);
}

// Rolls against the player's state at this moment and gives nothing; Droppable and the level are
// not asked again by this code when the result is handed out later.
RewardResultDto PlayerChanges::RollForInbox(GameEventContext& context, const Reward& reward, int seed) {
    return Roll(context, reward, seed, false);
}

// Takes no draws: only the named items count, at their least amount, while types, nodes and chests
// are passed over. With a least amount of 2, an experience of 50 and a count of 3, the player gets
// 6 of the item and 150 experience.
RewardResultDto PlayerChanges::GrantCertain(GameEventContext& context, const Reward& reward, int count) {
    RewardResultDto result;
    result.createdOn = std::to_string(context.nowMs);
    LootResult loot;
    if (reward.loot) {
        for (const auto& [itemId, item] : reward.loot->items) {
            if (item.item != nullptr && item.GetMin() > 0) {
                loot.Add(item.item, item.GetMin() * count);
            }
        }
    }
    result.otherItems = ToDtos(loot);
    Add(context, loot);
    AddExperience(context, reward.xp * count);
    return result;
}

// Within one run of the program the same event and salt give the same seed, so a repeated event
// rolls alike, while different salts let one event have several separate rolls.
int PlayerChanges::SeedOf(std::string_view eventId, std::string_view salt) {
    const size_t hash = std::hash<std::string>()(fmt::format("{}/{}", eventId, salt));
    // Keeps the low 31 bits, so the seed is never negative once it is an int.
    return static_cast<int>(hash & 0x7fffffff);
}

/// More kills than any battle has: a report beyond it is not believed.
constexpr int kMostKills = 1000;

// Marks the units whose kills pay by loot nodes of their own. RollKillLoot accepts these only
// where the battle's list of loot units names them.
bool PlayerChanges::IsLootUnit(const UnitTypeConfig& unit) {
    return !unit.player && !unit.lootNodeIds.empty();
}

// Goes over the kills twice: first to check them all, then to roll. `loot` is written only at the
// very end, so a refusal leaves it as it was, and giving the loot to the player is left to the
// caller.
std::optional<GameEventOutcome> PlayerChanges::RollKillLoot(
    GameEventContext& context, const GameRoundRecord& round, const LootDataDto& lootData, LootResult& loot,
    const MaxLootConfigDto* maxLoot, std::shared_ptr<const UnitLootNodeOverrides> unitLootNodeOverrides,
    const std::vector<BattleGate::LootUnitDrops>& lootUnits, const LevelPlayDataDto* report) {
    int kills = 0;
    for (const UnitKilledLootEvent& kill : lootData.lootEvents) {
        if (kill.amount < 0 || kill.params.unitLevel < 0) {
            return GameEventRefusals::BadRequest("A kill cannot be counted below zero");
        }
        kills += kill.amount;
        // The limit is on the sum over all entries: 600 and 400 pass, 600 and 401 are refused. It
        // also bounds the work of the second pass, which makes one call for each kill.
        if (kills > kMostKills) {
            return GameEventRefusals::BadRequest(fmt::format("More than {} kills in one battle", kMostKills));
        }
        const UnitTypeConfig* unit = context.content->GetUnit(kill.params.unitId, false);
        if (unit == nullptr) {
            return GameEventRefusals::BadRequest(fmt::format("No unit is called {}", kill.params.unitId));
        }
        // Another mode's loot unit never stands in this battle: its kills would pay that mode's currency here.
        if (kill.amount > 0 && IsLootUnit(*unit) &&
            std::ranges::find(lootUnits, unit, &BattleGate::LootUnitDrops::unit) == lootUnits.end()) {
            return GameEventOutcome::Refuse(
                GameEventHandlers::kNotAllowed,
                fmt::format("The battle drops no {}, which is another mode's loot", kill.params.unitId));
        }
    }
    // Asked once the entries have been checked one by one, so the units named in the report are
    // known to exist by now.
    if (auto overkilled = BattleGate::Overkilled(context, round, report, lootData, lootUnits)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed, *overkilled);
    }

    LootCalculatorContext lootContext;
    // The set is made even when the round names no droppable units, so the decider is handed an
    // empty set and not a missing one.
    OrderedSet<std::string>& available = lootContext.availableUnitItemIds.emplace();
    for (const std::string& unitId : round.droppableUnitIds.value_or(std::vector<std::string>())) {
        available.insert(unitId);
    }
    // As the client caps its battle's loot: every item with a maximum may drop only up to what the player lacks of
    // it, counting what waits in the inbox, whether or not any is held now. The caps change which rolls can be made.
    std::map<std::string, int, std::less<>> waiting;
    for (const InboxItemDto& entry : context.player.hero->inbox->items) {
        if (entry.rewardResult) {
            // Both lists of a waiting reward count, because the player will own these items once
            // the reward is collected.
            for (const auto* list : {&entry.rewardResult->chestItems, &entry.rewardResult->otherItems}) {
                for (const ItemAmountDto& item : *list) {
                    waiting[item.itemId] += item.amount;
                }
            }
        }
    }
    for (const ItemConfig* item : context.content->maxOwnedItems) {
        const auto inbox = waiting.find(item->id);
        // With a maximum of 100, 30 waiting and 60 held, 10 more may drop. With 50 waiting it
        // would be -10, which is stored as 0.
        const int left =
            item->maxOwned - (inbox != waiting.end() ? inbox->second : 0) - Amount(*context.player.hero, item->id);
        lootContext.maxDroppableItemAmounts.canDropAmount[item->id] = std::max(left, 0);
    }
    const std::optional<MaxLootConfigDto> cap = maxLoot != nullptr ? std::optional(*maxLoot) : std::nullopt;
    // Seeded by the round and not by the report, so the kills are rolled with a seed fixed outside
    // this call. The order of the kills matters too, as they are fed to one decider in turn.
    UnitLootDecider decider(round.unitLootSeed, lootContext, cap, std::move(unitLootNodeOverrides));
    for (const UnitKilledLootEvent& kill : lootData.lootEvents) {
        // Cannot be null here, since the first pass has refused unknown units.
        const UnitTypeConfig* unit = context.content->GetUnit(kill.params.unitId, false);
        for (int index = 0; index < kill.amount; ++index) {
            decider.UnitKilled(unit, kill.params.unitLevel);
        }
    }
    loot = decider.GetEnemiesKilledLoot();
    return std::nullopt;
}

// Unlike ToDtos, this keeps one entry for each entry of the loot, does not merge equal items, and
// leaves out variants and entries that hold nothing else.
std::vector<ItemAmountDto> PlayerChanges::Amounts(const LootResult& loot) {
    std::vector<ItemAmountDto> amounts;
    for (const ItemAmountConfig& item : loot.items) {
        if (item.item != nullptr && item.amount > 0) {
            amounts.push_back(ItemAmountDto{.itemId = item.item->id, .amount = item.amount});
        }
    }
    return amounts;
}

namespace {

/// The cooldown as the back end holds it, every time on the back end's own clock. The device's arithmetic of
/// cooldowns converts between its clock and its estimate of the server's, which has no part here: in a back end that
/// runs beside a device it would shift each start by how late the device last heard the server's time.
std::optional<GeneralCooldownData> ServerCooldown(const GeneralCooldownDto& cooldown, std::string_view what) {
    std::optional<GeneralCooldownData> data = ResponseDtoTranslator::GetGeneralCooldown(&cooldown, what);
    // Replaces just the date of the last activation, read again directly from the stored text, and
    // keeps the counts as translated.
    if (data && data->state && cooldown.cooldown) {
        data->state->lastActivatedOn = StringExtension::ToDateTimeUtcFromUnixMs(cooldown.cooldown->lastActivatedOn);
    }
    return data;
}

/// Whether the last activation lies in the reset scheduler's slot of `now`; true without a scheduler.
bool InSlotOfLastActivation(const GeneralCooldownData& data, DateTime now) {
    if (data.resetScheduler == nullptr || !data.state || !data.state->lastActivatedOn) {
        return true;
    }
    // Takes the slot for now and asks that both moments lie in it, so a count from an earlier slot
    // does not limit the present one.
    const TimeSlot slot = data.resetScheduler->GetTimeSlot(now);
    return slot.InSlot(now) && slot.InSlot(*data.state->lastActivatedOn);
}

/// A new slot of the reset scheduler starts the activations afresh, as the device counts them.
void ResetIfInNewSlot(GeneralCooldownData& data, DateTime now) {
    // The slot is looked up from the last activation, and nothing changes while now still lies in
    // it. The reset is made on the copy in `data`; Activate alone writes it back to the cooldown.
    if (data.resetScheduler == nullptr || !data.state || !data.state->lastActivatedOn ||
        data.resetScheduler->GetTimeSlot(*data.state->lastActivatedOn).InSlot(now)) {
        return;
    }
    // Here only the count is cleared and the wait goes on: with 3 of 3 used and the last ten
    // minutes ago under an hour's cooldown, a new slot gives 3 starts again, but the first must
    // wait 50 minutes more.
    if (data.resetScheduler->skipResetCooldownForNewSlot) {
        data.state->ResetActivations();
    } else {
        data.state->ResetCooldownAndActivations();
    }
}

/// The device's rule of activation: not at the most activations of the slot, nor within the cooldown's duration of
/// the last (for buffered attempts, the moment from which they count back).
bool CanActivateAt(const GeneralCooldownData& data, DateTime now) {
    // Callers must have made sure that the config is there, and must have run ResetIfInNewSlot
    // first, or a count from an old slot may still stand.
    const CooldownConfig& config = *data.config;
    if (!data.state) {
        return true;
    }
    const CooldownState& state = *data.state;
    // Buffered attempts are not held to this count; for them the time test at the end decides
    // alone. Reserved activations count as used. A maximum below 1 sets no limit.
    if (!config.IsEmpty() && !config.IsUsingBufferedAttempts() && config.maxActivations >= 1 &&
        InSlotOfLastActivation(data, now) && state.GetNumActivationsAndReserved() >= config.maxActivations) {
        return false;
    }
    if (!config.HasDuration() || !state.lastActivatedOn) {
        return true;
    }
    // A new slot lifts the wait as well, unless the scheduler says that a running cooldown
    // outlasts the slot.
    if (data.resetScheduler != nullptr && !data.resetScheduler->skipResetCooldownForNewSlot &&
        !InSlotOfLastActivation(data, now)) {
        return true;
    }
    // The end is inclusive: a last activation at 10:00 with a duration of 30 minutes allows the
    // next from 10:30 exactly.
    return *state.lastActivatedOn + *config.duration <= now;
}

}  // namespace

bool PlayerChanges::CanActivate(const GameEventContext& context, const GeneralCooldownDto& cooldown,
                                std::string_view what) {
    // A cooldown without a config limits nothing. Activate gives the same answer and then records
    // no activation.
    if (!cooldown.cooldownConfig) {
        return true;
    }
    std::optional<GeneralCooldownData> data = ServerCooldown(cooldown, what);
    if (!data || !data->config) {
        return true;
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    // Works on the translated copy, so asking changes nothing in the stored cooldown.
    ResetIfInNewSlot(*data, now);
    return CanActivateAt(*data, now);
}

int PlayerChanges::ActivationsInUse(int64_t nowMs, const GeneralCooldownDto& cooldown, std::string_view what) {
    if (!cooldown.cooldownConfig) {
        return 0;
    }
    std::optional<GeneralCooldownData> data = ServerCooldown(cooldown, what);
    if (!data || !data->config || !data->state) {
        return 0;
    }
    const DateTime now = DateTime::FromUnixMilliseconds(nowMs);
    ResetIfInNewSlot(*data, now);
    const CooldownConfig& config = *data->config;
    // Buffered attempts are counted by how many have refilled by now, the others by the
    // activations recorded. With at most 5 and 2 left, 3 are in use.
    const int most = config.GetNumMaxActivations();
    const int left = config.IsUsingBufferedAttempts()
                         ? SchedulerAndCooldownManager::GetNumCurrentBufferedActivations(&*data->state, &config, now)
                         : most - data->state->GetNumActivationsAndReserved();
    // The result stays between 0 and the maximum even where more activations are recorded than the
    // config now allows. std::clamp needs its upper bound to be no lower than the lower one, hence
    // the max with 0.
    return std::clamp(most - left, 0, std::max(most, 0));
}

std::optional<GameEventOutcome> PlayerChanges::Activate(const GameEventContext& context, GeneralCooldownDto& cooldown,
                                                        std::string_view what) {
    if (!cooldown.cooldownConfig) {
        return std::nullopt;
    }
    std::optional<GeneralCooldownData> data = ServerCooldown(cooldown, what);
    if (!data || !data->config) {
        return std::nullopt;
    }
    const DateTime now = DateTime::FromUnixMilliseconds(context.nowMs);
    // The first activation finds no state, and one is made so that the steps below have something
    // to count on.
    if (!data->state) {
        data->state.emplace();
    }
    ResetIfInNewSlot(*data, now);
    // The reset and the test are those of CanActivate, so the two agree for the same moment. A
    // refusal returns before the cooldown is written, so even the reset for a new slot is not
    // stored then.
    if (!CanActivateAt(*data, now)) {
        return GameEventOutcome::Refuse(GameEventHandlers::kNotAllowed,
                                        fmt::format("{} has no start left until its cooldown is over", what));
    }
    CooldownState& state = *data->state;
    // The count of buffered attempts takes both moments as they are: on the back end's clock alike.
    state.Activate(SchedulerAndCooldownManager::GetActivationDateAfterActivation(state, data->config, now));
    // Replaces the whole stored state, which also saves the reset made above. The date goes back
    // to Unix milliseconds as text, the form that ServerCooldown reads.
    cooldown.cooldown = CooldownStateDto{
        .numActivations = state.numActivations,
        .numRestarts = state.numRestarts,
        .lastActivatedOn = state.lastActivatedOn ? std::to_string(state.lastActivatedOn->ToUnixMilliseconds()) : "",
    };
    return std::nullopt;
}

void PlayerChanges::ConsumeSpells(GameEventContext& context, const std::vector<SpellInGameEvent>& casts) {
    for (const SpellInGameEvent& cast : casts) {
        const ItemConfig* item = context.content->GetItem(cast.itemId, false);
        // The casts must have been checked before they come here. One that does not fit is an
        // error of the program and not of the player, so it throws and is not answered with a
        // refusal.
        if (item == nullptr || !item->heroSpell) {
            throw std::logic_error(fmt::format("The gate passed a cast of {}, which is no hero spell", cast.itemId));
        }
        // The slot's own spell, which the device casts without charges once the slot's are spent, spends one while
        // one is held.
        const std::vector<ItemAmountConfig> charge{ItemAmountConfig(item, item->heroSpell->consumptionAmount)};
        const bool slotsOwn = item == context.content->standardItems.GetSpell(item->heroSpell->slotType);
        // For any other spell Take is always tried, and its refusal throws. For the slot's own
        // spell Has is asked first: without a charge Take is skipped and the cast is free.
        if ((!slotsOwn || PlayerChanges::Has(*context.player.hero, charge)) &&
            PlayerChanges::Take(*context.player.hero, charge, "A spell")) {
            throw std::logic_error(fmt::format("The gate passed a cast of {}, of which no charge is held", item->id));
        }
        // The experience follows the level that the player's state holds, not the level named in
        // the cast. The spell is looked up for each cast, because AddAttunementXp may add spells
        // to this map.
        const HeroSpellStateDto* owned = context.player.hero->spells->spells.Find(item->id);
        const SpellLevelConfig* level = owned != nullptr ? item->heroSpell->GetSpellLevelConfig(owned->level) : nullptr;
        if (level != nullptr) {
            PlayerChanges::AddAttunementXp(context, level->usageAttunementXpGain);
        }
    }
}

std::vector<SpellInGameEvent> PlayerChanges::SpellsCast(const std::optional<LevelPlayDataDto>& report) {
    std::vector<SpellInGameEvent> casts;
    if (!report || !report->e) {
        return casts;
    }
    const std::string& events = *report->e;
    // The separator is part of the prefix, so a type whose number merely begins with the same
    // digits is not taken for a spell.
    const std::string spellType = fmt::format("{};", static_cast<int>(InGameEventType::SpellEvent));
    size_t start = 0;
    while (start < events.size()) {
        // For the last entry find gives npos, the largest size_t, and the min turns it into the
        // end of the text, so no closing bar is needed. `start` then passes the size and ends the
        // loop.
        const size_t end = std::min(events.find('|', start), events.size());
        const std::string_view entry(events.data() + start, end - start);
        start = end + 1;
        // "type;slot;item;level"
        if (!entry.starts_with(spellType)) {
            continue;
        }
        const size_t afterType = entry.find(';');
        const size_t afterSlot = entry.find(';', afterType + 1);
        // Without a second separator the entry names no item, and it is skipped without stopping
        // the rest.
        if (afterSlot == std::string_view::npos) {
            continue;
        }
        const size_t afterItem = entry.find(';', afterSlot + 1);
        SpellInGameEvent cast;
        // In an entry with slot 2, item "spark" and level 3 after the type, this takes "spark".
        // When the level is missing, afterItem is npos, the length becomes huge, and substr cuts
        // it at the end of the entry.
        cast.itemId = std::string(entry.substr(afterSlot + 1, afterItem - afterSlot - 1));
        // A slot that is no number becomes 0 and the cast is still listed, so its charge is still
        // counted by ConsumeSpells.
        cast.spellSlot = TryParse<int>(entry.substr(afterType + 1, afterSlot - afterType - 1)).value_or(0);
        if (afterItem != std::string_view::npos) {
            cast.spellLevel = TryParse<int>(entry.substr(afterItem + 1)).value_or(0);
        }
        casts.push_back(std::move(cast));
    }
    return casts;
}

}  // namespace grix
