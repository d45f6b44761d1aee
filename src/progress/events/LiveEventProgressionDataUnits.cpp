// Units that rest after playing in a live event, and the play passes that let them play again.

#include <algorithm>
#include <array>

#include "content/GameConfig.h"
#include "content/items/ItemAmountConfig.h"
#include "content/schedules/SchedulerConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/cooldowns/CooldownPoolsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"

namespace grix {

// Climbs from this event through its parents and stops at the first config found, so a child's own
// config hides its parent's and a child without one inherits. An expired parent link ends the
// climb. The result points into the event that holds the config, so don't keep it across a
// rebinding or removal of that event.
const UnitExhaustionConfig* LiveEventProgressionData::GetUnitExhaustionConfig() const {
    for (const LiveEventProgressionData* event = this; event != nullptr; event = event->parent.lock().get()) {
        if (event->unitExhaustionConfig) {
            return &*event->unitExhaustionConfig;
        }
    }
    return nullptr;
}

bool LiveEventProgressionData::HasUnitCooldownPool() const {
    const UnitExhaustionConfig* config = GetUnitExhaustionConfig();
    return config != nullptr && !config->unitCooldownPoolId.empty();
}

bool LiveEventProgressionData::HasUnitPurchasePool() const {
    const UnitExhaustionConfig* config = GetUnitExhaustionConfig();
    return config != nullptr && !config->unitPurchasePoolId.empty();
}

// Null stands for "units don't rest here": no config on the event or above it, no pool id in it,
// or an event that has no user progression yet. The queries below each turn that null into their
// own neutral answer, such as not exhausted, ready now or a cost of 0.
CooldownPoolProgressionData* LiveEventProgressionData::GetUnitCooldownPool() const {
    const UnitExhaustionConfig* config = GetUnitExhaustionConfig();
    if (config == nullptr || config->unitCooldownPoolId.empty() || userProgressionData == nullptr) {
        return nullptr;
    }
    return userProgressionData->cooldownPools.GetOrCreatePool(config->unitCooldownPoolId,
                                                              config->unitCooldownPoolConfigId);
}

CooldownPoolProgressionData* LiveEventProgressionData::GetUnitPurchaseCooldownPool() const {
    const UnitExhaustionConfig* config = GetUnitExhaustionConfig();
    if (config == nullptr || config->unitPurchasePoolId.empty() || userProgressionData == nullptr) {
        return nullptr;
    }
    // The purchase pool's id serves as its config id too, while the cooldown pool above names its
    // config separately.
    return userProgressionData->cooldownPools.GetOrCreatePool(config->unitPurchasePoolId, config->unitPurchasePoolId);
}

// Records one play for each listed unit. A unit that the cooldown pool still accepts uses up an
// activation there; otherwise the play is counted in the purchase pool, from which GetPlayPassCost
// takes the step of the next price. An id listed twice is handled twice, the second time against
// the pool as the first left it.
void LiveEventProgressionData::ExhaustUnits(const std::vector<std::string>& unitIds) {
    if (unitIds.empty()) {
        return;
    }

    // Read once, so that all the units of one match start to rest at the same moment.
    const DateTime clientNow = TimeManager::CurrentClientTimeUtc();
    for (const std::string& unitId : unitIds) {
        CooldownPoolProgressionData* pool = GetUnitCooldownPool();
        if (pool == nullptr) {
            continue;
        }
        // Cooldowns count by the client's clock; the pool's test is asked at the same moment.
        if (pool->CanActivate(unitId, clientNow)) {
            pool->ActivateCooldown(unitId, clientNow);
        } else if (CooldownPoolProgressionData* purchases = GetUnitPurchaseCooldownPool()) {
            // A paid play of a unit that rests already.
            purchases->ActivateCooldown(unitId, clientNow);
        }
    }
}

// An empty optional means there is no pool at all; an empty list means there is a pool, but no
// unit is resting in it.
std::optional<std::vector<std::string>> LiveEventProgressionData::GetExhaustedUnitsNow() const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    if (pool == nullptr) {
        return std::nullopt;
    }
    return pool->GetIdsOnCooldown(TimeManager::ServerTimeUtc());
}

bool LiveEventProgressionData::IsUnitExhausted(std::string_view unitId) const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    return pool != nullptr && !pool->CanActivate(unitId, TimeManager::ServerTimeUtc());
}

// Null entries are passed over, and an empty list gives false.
bool LiveEventProgressionData::IsAnyUnitExhausted(const std::vector<const UnitTypeConfig*>& units) const {
    return std::ranges::any_of(
        units, [this](const UnitTypeConfig* unit) { return unit != nullptr && IsUnitExhausted(unit->id); });
}

TimeUntilTimerReady LiveEventProgressionData::GetRemainingUnitExhaustTime(std::string_view unitId) const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    if (pool == nullptr) {
        return TimeUntilTimerReady::ReadyNow();
    }
    return pool->GetTimeUntilCooldownEnds(unitId, TimeManager::ServerTimeUtc());
}

// The limit belongs to the pool, so the unit makes no difference. Without a pool, or with a pool
// whose cooldown has no duration, the answer is a single attempt.
int LiveEventProgressionData::GetMaxCreatureAttempts([[maybe_unused]] std::string_view unitId) const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    if (pool == nullptr || !pool->cooldownConfig.HasDuration()) {
        return 1;
    }
    return pool->cooldownConfig.maxActivations;
}

int LiveEventProgressionData::GetCreatureAttemptsLeft(std::string_view unitId) const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    if (pool == nullptr || !pool->cooldownConfig.HasDuration()) {
        return 1;
    }
    // With 3 activations allowed and 1 used, 2 are left. The early return above must match the one
    // in GetMaxCreatureAttempts, or the two numbers would disagree for a pool without a duration.
    return GetMaxCreatureAttempts(unitId) - pool->GetNumActivations(unitId, TimeManager::ServerTimeUtc());
}

bool LiveEventProgressionData::HasGlobalCreatureAttemptsResetTime() const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    return pool != nullptr && pool->cooldownResetScheduler != nullptr;
}

// Gives the time left in the scheduler's current slot, paired with the length of the whole slot.
// Two zeros mean that there is no shared reset; ask HasGlobalCreatureAttemptsResetTime first to
// tell the cases apart.
TimeUntilTimerReady LiveEventProgressionData::GetGlobalCreatureAttemptsResetTime() const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    if (pool == nullptr || pool->cooldownResetScheduler == nullptr) {
        return {TimeSpan::Zero(), TimeSpan::Zero()};
    }
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    return {pool->cooldownResetScheduler->GetTimeLeftInSlot(serverNow), pool->cooldownResetScheduler->GetSlotLength()};
}

// Costs nothing while the cooldown pool still accepts the unit. After that the price depends on
// the unit's rarity and on how many paid plays the purchase pool has counted.
int LiveEventProgressionData::GetPlayPassCost(const UnitTypeConfig& unit, DateTime serverNow) const {
    const CooldownPoolProgressionData* pool = GetUnitCooldownPool();
    if (pool == nullptr || pool->CanActivate(unit.id, serverNow)) {
        return 0;
    }

    // Without a pool of paid plays every paid play counts as the first.
    const CooldownPoolProgressionData* purchases = GetUnitPurchaseCooldownPool();
    const int paidPlays = purchases != nullptr ? purchases->GetNumActivations(unit.id, serverNow) : 0;
    const UnitExhaustionConfig* config = GetUnitExhaustionConfig();
    // An event with no prices at all lets rested units play for 0 without a word; a price table
    // that lacks just this unit's rarity is logged as an error.
    if (config == nullptr || config->unitRefreshStaggeringCosts.empty()) {
        return 0;
    }

    const std::vector<int>* costs = config->unitRefreshStaggeringCosts.Find(unit.rarity);
    if (costs == nullptr || costs->empty()) {
        ZTLogger::LogError("No play pass staggering cost found for unit: {} (with rarity: {})", unit.id,
                           EnumName(unit.rarity));
        return 0;
    }
    // With costs of 10, 20 and 40, no paid plays give 10, one gives 20, two give 40, and five
    // still give 40, because the index stops at the last entry. The lower bound comes before the
    // cast, since a negative count would turn into a huge index and pick the highest step.
    return (*costs)[std::min<size_t>(static_cast<size_t>(std::max(paidPlays, 0)), costs->size() - 1)];
}

// Nothing is activated between the units, so a unit listed twice is charged twice at the same
// price.
int LiveEventProgressionData::GetPlayPassCostForUnits(const std::vector<const UnitTypeConfig*>& units,
                                                      DateTime serverNow) const {
    int total = 0;
    for (const UnitTypeConfig* unit : units) {
        if (unit != nullptr) {
            total += GetPlayPassCost(*unit, serverNow);
        }
    }
    return total;
}

ItemAmountConfig LiveEventProgressionData::GetPlayWithExhaustedUnitCost(const UnitTypeConfig& unit,
                                                                        const ItemConfig* playPassItem) const {
    return ItemAmountConfig(playPassItem, GetPlayPassCost(unit, TimeManager::ServerTimeUtc()));
}

// Takes the unit that is ready soonest for each element, then the latest of those four times. If
// red units need 5 and 2 minutes, yellow 3, green 1 and purple 4, the soonest times are 2, 3, 1
// and 4, and the answer is 4 minutes.
TimeSpan LiveEventProgressionData::GetTimeUntilOneLineupIsAvailable(const std::vector<std::string>& exhaustedUnits,
                                                                    const GameConfig& gameConfig) const {
    constexpr std::array kElements = {UnitElement::RED, UnitElement::YELLOW, UnitElement::GREEN, UnitElement::PURPLE};
    std::array<TimeSpan, kElements.size()> untilFree;
    untilFree.fill(TimeSpan::MaxValue());

    for (const std::string& unitId : exhaustedUnits) {
        const UnitTypeConfig* unit = gameConfig.GetUnit(unitId, false);
        if (unit == nullptr) {
            continue;
        }
        const auto element = std::ranges::find(kElements, unit->element);
        // A unit whose element is not among the four is counted in slot 0, together with red.
        const size_t slot = element != kElements.end() ? static_cast<size_t>(element - kElements.begin()) : 0;
        untilFree[slot] = std::min(untilFree[slot], GetRemainingUnitExhaustTime(unitId).timeLeft);
    }
    return std::max(TimeSpan::Zero(), *std::ranges::max_element(untilFree));
}

const UnitTypeConfig* LiveEventProgressionData::GetUnitInLineup(const GameConfig& gameConfig,
                                                                UnitElement element) const {
    if (heroChallenge != nullptr) {
        return heroChallenge->GetUnitInLineup(element);
    }
    const std::string unitId = lineup.GetUnitInLineup(element);
    return unitId.empty() ? nullptr : gameConfig.GetUnit(unitId);
}

// Looks first at the hero challenge, or at the saved lineup when there is none. If that gives no
// spell, the slot's standard spell steps in, but only once the player has unlocked it.
const ItemConfig* LiveEventProgressionData::GetSpellInLineup(const GameConfig& gameConfig, SpellSlotType slotType,
                                                             const UserProgressionData& userProgression) const {
    const ItemConfig* spell = nullptr;
    if (heroChallenge != nullptr) {
        spell = heroChallenge->GetSpellInLineup(slotType);
    } else if (const std::string spellId = lineup.GetSpellInLineup(slotType); !spellId.empty()) {
        spell = gameConfig.GetItem(spellId);
    }
    if (spell != nullptr) {
        return spell;
    }
    const ItemConfig* standardSpell = gameConfig.standardItems.GetSpell(slotType);
    return standardSpell != nullptr && userProgression.heroSpells.IsUnlocked(standardSpell) ? standardSpell : nullptr;
}

}  // namespace grix
