// What running live events do to creatures: boosts, promotions, rank costs, and the collection locks of events.

#include <algorithm>

#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/time/TimeManager.h"
#include "progress/LockProgression.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

// Judges events by the server time at the moment of the call, so two calls can differ when an
// event starts or ends in between.
std::vector<UnitModifierConfig> LiveEventsProgressionData::GetActiveUnitModifiers(const UnitTypeConfig& unit,
                                                                                  int unitRank) const {
    return GetUnitModifiers(GetActiveLiveEvents(TimeManager::ServerTimeUtc()), &unit, unitRank);
}

// Keeps event order, then modifier order inside an event, and merges nothing: two events with one
// matching modifier each yield two entries. A null unit gives an empty list.
std::vector<UnitModifierConfig> LiveEventsProgressionData::GetUnitModifiers(const LiveEvents& liveEvents,
                                                                            const UnitTypeConfig* unit, int unitRank) {
    std::vector<UnitModifierConfig> modifiers;
    if (unit == nullptr) {
        return modifiers;
    }
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        // MetaEvents::GetCreatureEvent returns null for events that are not of type Season, so
        // metaEvent has to be tested before its modifiers are read.
        if (event->metaEvent == nullptr) {
            continue;
        }
        for (const UnitModifierConfig& modifier : event->metaEvent->unitModifiers) {
            if (modifier.Match(*unit, unitRank)) {
                modifiers.push_back(modifier);
            }
        }
    }
    return modifiers;
}

// Goes by the units that the modifiers name; unlike GetActiveUnitModifiers it takes no rank into
// account.
bool LiveEventsProgressionData::IsCreatureSeasonalBoosted(const UnitTypeConfig& unit) const {
    for (const std::shared_ptr<LiveEventProgressionData>& event : GetActiveLiveEventsForType(LiveEventType::Season)) {
        if (event->metaEvent == nullptr) {
            continue;
        }
        const std::vector<const UnitTypeConfig*> boosted = event->metaEvent->GetBoostedCreatures();
        // Compares addresses, not ids: unit has to be the very config object the modifiers point
        // to, and a copy of it would not be found.
        if (std::ranges::find(boosted, &unit) != boosted.end()) {
            return true;
        }
    }
    return false;
}

std::vector<const UnitTypeConfig*> LiveEventsProgressionData::GetAllCurrentlyBoostedCreatures() const {
    std::vector<const UnitTypeConfig*> creatures;
    for (const std::shared_ptr<LiveEventProgressionData>& event : GetActiveLiveEventsForType(LiveEventType::Season)) {
        if (event->metaEvent == nullptr) {
            continue;
        }
        for (const UnitTypeConfig* creature : event->metaEvent->GetBoostedCreatures()) {
            // GetBoostedCreatures keeps repeats, and two events can name the same creature. Only
            // the first occurrence is kept, so events with A, B and B, C give A, B, C.
            if (std::ranges::find(creatures, creature) == creatures.end()) {
                creatures.push_back(creature);
            }
        }
    }
    return creatures;
}

// Stops at the first active meta event that promotes the creature's id or has it among its
// festival's new creatures. Both out parameters are written on every path: false leaves them null,
// while true sets festivalEvent to the matching event, even one without a festival, and
// seasonalItem to that event's currency item.
bool LiveEventsProgressionData::IsCreatureNewSeasonalPromo(
    const UnitTypeConfig& unit, const ItemConfig*& seasonalItem,
    std::shared_ptr<LiveEventProgressionData>& festivalEvent) const {
    seasonalItem = nullptr;
    for (const std::shared_ptr<LiveEventProgressionData>& event : GetActiveMetaEvents()) {
        // Reads metaEvent without a null test, so the loop depends on GetActiveMetaEvents yielding
        // only events that have one.
        const bool promoted =
            std::ranges::find(event->metaEvent->promoCreatureIds, unit.id) != event->metaEvent->promoCreatureIds.end();
        const bool isNew = event->festival &&
                           std::ranges::any_of(event->festival->newCreatures,
                                               [&](const UnitTypeConfig* creature) { return creature->id == unit.id; });
        if (promoted || isNew) {
            seasonalItem = event->metaEvent->currencyItem;
            festivalEvent = event;
            return true;
        }
    }
    festivalEvent = nullptr;
    return false;
}

// The first active meta event with a modifier for this creature and rank decides; later ones are
// not compared. Zero means that no boost applies, MaxValue that the event has no active time slot
// and so no known end. A slot ending at 18:00 with a server time of 15:30 gives two and a half
// hours.
TimeSpan LiveEventsProgressionData::GetTimeUntilCreatureBoostEnds(const UnitTypeConfig& unitType, int unitRank) const {
    for (const std::shared_ptr<LiveEventProgressionData>& event : GetActiveMetaEvents()) {
        if (event->metaEvent->unitModifiers.empty() || !event->metaEvent->Match(unitType, unitRank)) {
            continue;
        }
        if (!event->activeTimeSlot) {
            return TimeSpan::MaxValue();
        }
        return event->activeTimeSlot->end - TimeManager::ServerTimeUtc();
    }
    return TimeSpan::Zero();
}

// Walks the full liveEvents list, so it has to test activity itself. The first running event whose
// cache holds the unit's id wins, which makes list order settle overlaps.
const UnitRankCostReward* LiveEventsProgressionData::GetUnitRankCostReward(const UnitTypeConfig* unit) const {
    if (unit == nullptr) {
        return nullptr;
    }
    // Read once so that the events are all judged against the same instant.
    const DateTime serverNow = TimeManager::ServerTimeUtc();
    for (const std::shared_ptr<LiveEventProgressionData>& event : liveEvents) {
        if (!event->overrides || !event->overrides->unitRankCostRewardsCache || !event->IsActiveAndStarted(serverNow)) {
            continue;
        }
        if (const UnitRankCostReward* found = event->overrides->unitRankCostRewardsCache->Find(unit->id)) {
            return found;
        }
    }
    return nullptr;
}

// Encounters must exist because GetLiveEventCollectionLockId takes the rarity from the first one.
// The other lock methods build on this test, so a null event counts as having no lock.
bool LiveEventsProgressionData::HasLiveEventCollectionLock(const LiveEventProgressionData* liveEvent) {
    return liveEvent != nullptr && liveEvent->availabilityLockConfig &&
           liveEvent->availabilityLockConfig->collectionRequirements && !liveEvent->encounters.empty();
}

// None has two meanings: the event has no collection lock, or it has one but is neither a rainbow
// nor a treasure hunt event.
FtueStep LiveEventsProgressionData::GetLiveEventCollectionLockId(const LiveEventProgressionData* liveEvent) {
    if (!HasLiveEventCollectionLock(liveEvent)) {
        return FtueStep::None;
    }
    const Rarity rarity = liveEvent->encounters.front()->rarity;
    if (liveEvent->IsRainbow()) {
        return FtueProgressionData::GetRainbowEventRarityLockStep(rarity);
    }
    if (liveEvent->IsTreasureHunt()) {
        return FtueProgressionData::GetTreasureEventRarityLockStep(rarity);
    }
    return FtueStep::None;
}

// Not the opposite of IsLiveEventCollectionLockLocked: an event without a collection lock gives
// false from both.
bool LiveEventsProgressionData::IsLiveEventCollectionLockUnlocked(const LiveEventProgressionData* liveEvent) const {
    return HasLiveEventCollectionLock(liveEvent) &&
           LockProgression::IsCollectionLockUnlocked(Root(), GetLiveEventCollectionLockId(liveEvent));
}

bool LiveEventsProgressionData::IsLiveEventCollectionLockLocked(const LiveEventProgressionData* liveEvent) const {
    return HasLiveEventCollectionLock(liveEvent) &&
           !LockProgression::IsCollectionLockUnlocked(Root(), GetLiveEventCollectionLockId(liveEvent));
}

// The locked test must come first, since it establishes that the event, its lock config and the
// requirements exist before they are dereferenced.
bool LiveEventsProgressionData::IsLiveEventCollectionLockUnlockable(const LiveEventProgressionData* liveEvent) const {
    return IsLiveEventCollectionLockLocked(liveEvent) &&
           Root().units.HasReachedCollectionRequirement(&*liveEvent->availabilityLockConfig->collectionRequirements);
}

// For a locked event, either this or IsLiveEventCollectionLockUnlockable is true, depending on
// whether the collection requirement is reached. Without a closed lock both are false.
bool LiveEventsProgressionData::IsLiveEventBlockedByNonUnlockableCollectionLock(
    const LiveEventProgressionData* liveEvent) const {
    return IsLiveEventCollectionLockLocked(liveEvent) && !IsLiveEventCollectionLockUnlockable(liveEvent);
}

}  // namespace grix
