/*
 * Keeps the player's live events: binds them to the content, adds, plays, claims and removes them.
 * Loaded events and those from AddLiveEvents pass through the same per-event InitModel, which
 * refuses an event it can't bind. Binding also registers products and encounters in two tables
 * shared by all events, so an event that leaves the list must leave those tables as well, through
 * DropBindings or RemoveLiveEvent. CreateEncounter builds what a battle plays from the bound data,
 * and results come back through the completion methods and UpdateBestRunOnBoss.
 */
#include "progress/events/LiveEventsProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "battle/definitions/UnitStatModifier.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/items/ItemConfig.h"
#include "content/lineups/LineupRestriction.h"
#include "content/loot/LootResult.h"
#include "content/loot/UnitLootNodeOverrides.h"
#include "content/modes/TreasureHuntsConfig.h"
#include "content/parser/FilterReaders.h"
#include "content/parser/RewardReaders.h"
#include "content/parser/UnitReaders.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "content/world/EncounterConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/ZTLogger.h"
#include "core/time/TimeManager.h"
#include "progress/ParameterUtil.h"
#include "progress/UserProgressionData.h"
#include "progress/caves/TreasureHuntsProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/TreasureHuntEncounter.h"
#include "progress/events/MetaEvent.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/guild/GuildChallengeProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/herochallenge/HeroChallengeProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScorePoolsProgressionData.h"
#include "progress/small/HighScoreProgressionData.h"
#include "progress/store/StoreProgressionData.h"

namespace grix {

void LiveEventsProgressionData::Describe(Archive& archive) {
    // The product table and the encounter cache are not saved; InitModel clears and refills them
    // from the events.
    GRIX_FIELDS(archive, liveEvents, liveEventPreviews, unitModifiers, unitExhaustionConfigs, tracked);
}

// Loading, binding and adding

void LiveEventsProgressionData::OnLoad() {
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        liveEvent->OnLoad(Root());
    }
    // Once every event is in place, so that the order of the list does not matter.
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        LinkToParent(liveEvent);
    }
}

// A parent that can't be found is logged, and the event then stays without one. Add links an event
// just once, on arrival, so in one batch a parent has to stand before its children.
void LiveEventsProgressionData::LinkToParent(const std::shared_ptr<LiveEventProgressionData>& liveEvent) {
    if (liveEvent->parentLiveEventId.empty()) {
        return;
    }
    if (const std::shared_ptr<LiveEventProgressionData> parent = GetLiveEvent(liveEvent->parentLiveEventId, true)) {
        parent->AddChild(liveEvent);
    }
}

// Binds the whole list again and throws out the events that fail. The shared tables are emptied
// first, because binding refills them and leftover encounters would be reported as duplicates.
void LiveEventsProgressionData::InitModel(const Universe* universe) {
    liveEventProducts.Clear();
    liveEventEncounterCache.clear();
    // The index moves on only when an event stays. If the second of three events fails, the erase
    // shifts the third to index 1, and it is the next one bound.
    for (size_t index = 0; index < liveEvents.size();) {
        const std::shared_ptr<LiveEventProgressionData> liveEvent = liveEvents[index];
        if (InitModel(liveEvent, universe)) {
            ++index;
            continue;
        }
        // The binding has said why.
        DropBindings(*liveEvent);
        liveEvents.erase(liveEvents.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Runs after the failed events are gone, so that their ids are forgotten too and
    // TrackLiveEventReceived reports them as new again.
    CleanOutTracked();
}

// Takes back what a failed binding has put into the shared tables. It is needed because InitModel
// carries on after a failure and may have registered products and encounters by the time it
// returns false.
void LiveEventsProgressionData::DropBindings(LiveEventProgressionData& liveEvent) {
    RemoveLiveEventProducts(liveEvent);
    RemoveLiveEventEncounters(&liveEvent);
}

// Connects one event to the content and fills its caches. Most failures are gathered in a flag
// instead of ending the method, so a single pass logs all that is wrong with an event. It can run
// more than once on the same event, so derived fields are reset or overwritten. The caller must
// call DropBindings when the result is false.
bool LiveEventsProgressionData::InitModel(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                          const Universe* universe) {
    const GameConfig& gameConfig = Content();
    LiveEventProgressionData& event = *liveEvent;
    event.OnLoad(Root());

    if (event.overrides) {
        event.overrides->unitRankCostRewardsCache = Get(event.overrides->unitRankCostRewards);
    }
    // The universe may be null; the meta event is then looked up without a live event
    // configuration.
    event.metaEvent = MetaEvents::GetCreatureEvent(
        event, gameConfig, universe != nullptr ? universe->liveEventConfiguration : nullptr, unitModifiers);
    // Cleared first, so that binding again without a modifier in the data doesn't leave the
    // earlier one in force.
    event.rewardModifier.reset();
    if (event.rewardModifierDto) {
        event.rewardModifier = GameConfigParser::GetRewardModifier(gameConfig, *event.rewardModifierDto);
    }
    // The event takes a copy, so later changes to the map don't reach it. When nothing is found
    // the field is emptied, which lets GetUnitExhaustionConfig fall back to a parent's config.
    const UnitExhaustionConfig* exhaustion = unitExhaustionConfigs.Find(event.exhaustedUnitsConfigId);
    event.unitExhaustionConfig = exhaustion != nullptr ? std::optional(*exhaustion) : std::nullopt;

    event.availabilityLockConfig = gameConfig.ParseUnlockCriteria(event.availabilityLock, event.liveEventId, true);
    // This combination is only reported; it doesn't make the event invalid.
    if (event.availabilityLockConfig && event.type == LiveEventType::Bounty &&
        event.availabilityLockConfig->simpleCollectionRequirements &&
        static_cast<int>(event.availabilityLockConfig->simpleCollectionRequirements->rarity) >= 1) {
        ZTLogger::LogError("NOT SUPPORTED: Bounty event with rarity availability lock: {}", event.liveEventConfigId);
    }

    if (event.products) {
        event.products->InitModel(liveEvent, gameConfig, liveEventProducts);
    }
    // An event without quests counts as valid here.
    bool valid = event.quests ? event.quests->InitModel(liveEvent, gameConfig) : true;
    if (event.productsConfig) {
        // The call stands before "&& valid" on purpose, here and in the steps below: the other way
        // round, an earlier failure would short-circuit the call and leave this part unbound and
        // its errors unlogged.
        valid = event.productsConfig->InitModel(event, Root().hero.level) && valid;
    }
    if (event.festival) {
        valid = event.festival->InitModel(gameConfig, liveEvent) && valid;
    }
    if (event.guildChallenge != nullptr) {
        valid = event.guildChallenge->InitModel(event, gameConfig) && valid;
    }
    if (event.meta) {
        valid = event.meta->InitModel(gameConfig) && valid;
    }
    for (ScoreRewardsProgressionData& lane : event.scoreRewardLanes) {
        valid = lane.InitModel(gameConfig, event.liveEventId) && valid;
    }
    if (event.heroChallenge != nullptr) {
        event.heroChallenge->InitModel(gameConfig, event.parameters);
    }

    event.location = event.locationId.empty() ? nullptr : gameConfig.GetLocation(event.locationId, true);
    // A hero challenge can do without a location but needs its own exhaustion config with all
    // three ids filled in. The test reads the event's own field, so a config inherited from a
    // parent is not enough. Other events need a location unless they are seasons.
    if (event.heroChallenge != nullptr) {
        const std::optional<UnitExhaustionConfig>& pools = event.unitExhaustionConfig;
        if (!pools || pools->unitCooldownPoolId.empty() || pools->unitPurchasePoolId.empty() ||
            pools->unitCooldownPoolConfigId.empty()) {
            ZTLogger::LogWarning("Hero challenge event does not have cooldownPoolIds set. Removing.{}",
                                 event.liveEventId);
            valid = false;
        }
    } else if (event.location == nullptr && event.type != LiveEventType::Season) {
        ZTLogger::LogError("Failed to find location {} for live event {}", event.locationId, event.liveEventId);
        valid = false;
    }

    if (event.type == LiveEventType::TreasureCaves) {
        if (event.treasureCavesEvent) {
            const std::string itemId = ParameterUtil::GetParameter(event.parameters, "collect_item").value_or("");
            // A missing parameter leads to a failed lookup just as an unknown item does. Either
            // fails the event, since CompleteTreasureCavesEventEncounter counts loot by this item.
            event.treasureCavesEvent->collectItem = gameConfig.GetItem(itemId, false);
            if (event.treasureCavesEvent->collectItem == nullptr) {
                ZTLogger::LogError("Failed to find collect_item {} for live event {}", itemId, event.liveEventId);
                valid = false;
            }
        } else {
            ZTLogger::LogError("TreasureCaves event missing treasureCavesEvent {}", event.liveEventId);
            valid = false;
        }
    }

    event.isBattlePassEvent = ParameterUtil::GetBoolParameter(event.parameters, "battlepass_event", false);
    // Emptied at each binding, so the popup assets are present only while the event passes the
    // quest season test below.
    event.battlePassConfig.reset();
    if (IsQuestSeasonEvent(event)) {
        event.battlePassConfig = BattlePassConfig{
            .vipPopupPromoAsset =
                ParameterUtil::GetParameter(event.parameters, "battlepass_vip_popup_promo_asset_id").value_or(""),
            .endPopupPromoAsset =
                ParameterUtil::GetParameter(event.parameters, "battlepass_end_popup_promo_asset_id").value_or(""),
        };
    }

    // A hero challenge's matches live in its bouts; its encounters are never bound.
    if (event.heroChallenge != nullptr) {
        return valid;
    }
    // Binds the encounters in list order. The index stored in each is its position in this list,
    // the same number that CreateEncounter and CompleteLiveEventEncounter take, so the order must
    // not change afterwards.
    for (size_t i = 0; i < event.encounters.size(); ++i) {
        const std::shared_ptr<LiveEventEncounterProgressionData>& encounter = event.encounters[i];
        // A null entry fails the event, but the loop goes on so that the remaining encounters
        // still report their own errors.
        if (encounter == nullptr) {
            valid = false;
            continue;
        }
        // Without a universe each level is null, so an event that has encounters to bind fails at
        // the level test further down.
        encounter->level = universe != nullptr ? universe->GetLevel(encounter->levelId, false) : nullptr;
        encounter->ownerLiveEvent = liveEvent;
        encounter->encounterIndex = static_cast<int>(i);
        encounter->reward = GameConfigParser::GetReward(gameConfig, encounter->rewardConfig,
                                                        fmt::format("{} {}", event.liveEventId, encounter->levelId));
        if (encounter->completeEncounterReward) {
            encounter->completeEncounterReward->cachedReward = GameConfigParser::GetReward(
                gameConfig, encounter->completeEncounterReward->reward,
                fmt::format("Complete encounter reward {} {}", event.liveEventId, encounter->levelId));
        }
        // The modifiers are resolved against the list shared by all live events, so that list has
        // to be filled before binding starts.
        encounter->unitModifiersCache = GameConfigParser::GetUnitModifiers(
            gameConfig, encounter->unitModifierIds, unitModifiers,
            fmt::format("LiveEvent:{}, encounter: {}", event.liveEventId, encounter->encounterId));
        encounter->lineupRestrictionsCache = GameConfigParser::GetLineupFilters(
            gameConfig, encounter->lineupRestrictions, fmt::format("{} {}", event.liveEventId, encounter->levelId));
        encounter->unitLootNodeOverridesCache = GetUnitLootNodeOverrides(encounter->encounterOverrides);
        encounter->startEncounterProductCache = gameConfig.GetProduct(encounter->startEncounterProductId, false);
        encounter->playPassProductCache = gameConfig.GetProduct(encounter->playPassProductId, false);
        // The lock is parsed once here, under the encounter's id; the event has a lock of its own,
        // parsed above under the event's id.
        encounter->availabilityLockConfig =
            gameConfig.ParseUnlockCriteria(encounter->availabilityLock, encounter->encounterId, true);
        if (encounter->festivalEventEncounterData) {
            valid = encounter->festivalEventEncounterData->InitModel(gameConfig, event.liveEventConfigId) && valid;
        }

        if (encounter->level == nullptr) {
            ZTLogger::LogError("Failed to find level {} for live event {}", encounter->levelId, event.liveEventId);
            valid = false;
        }
        // Only an encounter that carries bounty data needs a progress id, whatever the type of the
        // event.
        if (encounter->bounty && encounter->bounty->bountyProgressId.empty()) {
            ZTLogger::LogError("Bounty Event is missing bountyProgressId for live event {}", event.liveEventId);
            valid = false;
        }
        // Cached even if this encounter has just failed. The caller drops the whole event in that
        // case and clears the entry again.
        AddToLiveEventEncounterCache(encounter);
    }
    return valid;
}

// Adds a batch and sends each notice at most once, after the last event is in place. The result is
// false only for a missing list; true does not mean that any event was added.
bool LiveEventsProgressionData::AddLiveEvents(const LiveEvents* addLiveEvents, const Universe* universe,
                                              bool ignoreExisting) {
    if (addLiveEvents == nullptr) {
        return false;
    }

    bool hasNewProducts = false;
    bool guildChallengesChanged = false;
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : *addLiveEvents) {
        if (liveEvent == nullptr) {
            continue;
        }
        if (const std::shared_ptr<LiveEventProgressionData> existing =
                GetLiveEventProgressionData(liveEvent->liveEventId)) {
            // An event that is already here is never replaced; it only gains quests it doesn't
            // have yet. That happens whether or not ignoreExisting is set, as the flag just
            // silences the error.
            AddNewQuestsToLiveEvent(existing.get(), liveEvent.get());
            if (!ignoreExisting) {
                ZTLogger::LogError("Trying to add multiple live events with same id: {}", liveEvent->liveEventId);
            }
            continue;
        }
        // An event that can't be bound is skipped, and the rest of the batch still goes in.
        if (!Add(liveEvent, universe)) {
            continue;
        }
        // The store is told only about products that can be bought now: the event must be started
        // and available to play, not merely present.
        if (liveEvent->products && !liveEvent->products->configs.empty() && liveEvent->IsActiveAndStarted() &&
            liveEvent->IsAvailableToPlay()) {
            hasNewProducts = true;
        }
        if (liveEvent->guildChallenge != nullptr) {
            guildChallengesChanged = true;
        }
    }

    if (hasNewProducts) {
        Root().store.NotifyNewProducts();
    }
    if (guildChallengesChanged) {
        onGuildChallengeStateChanged();
    }
    // Raised even when each event was already known, since those may have gained quests.
    onLiveEventsUpdated();
    return true;
}

// The event enters the list only after it has bound, so lookups never find one that failed. Its
// preview goes last, once the real event can take its place.
bool LiveEventsProgressionData::Add(const std::shared_ptr<LiveEventProgressionData>& liveEvent,
                                    const Universe* universe) {
    if (!InitModel(liveEvent, universe)) {
        ZTLogger::LogError("Failed to add live event: {}", liveEvent->liveEventId);
        DropBindings(*liveEvent);
        return false;
    }

    LinkToParent(liveEvent);
    liveEvents.push_back(liveEvent);
    if (RemoveLiveEventPreview(liveEvent->liveEventId)) {
        ZTLogger::LogDebug("Removed live event preview for new live event {}", liveEvent->liveEventId);
    }
    return true;
}

// Does nothing unless both events have quests. States go first, because an instance is bound to
// the state that is in the map when it arrives.
void LiveEventsProgressionData::AddNewQuestsToLiveEvent(LiveEventProgressionData* existingLiveEvent,
                                                        const LiveEventProgressionData* liveEvent) {
    if (existingLiveEvent == nullptr || liveEvent == nullptr || !existingLiveEvent->quests || !liveEvent->quests) {
        return;
    }
    existingLiveEvent->AddNewQuestStates(liveEvent->quests->states);
    existingLiveEvent->AddNewQuestInstances(Content(), liveEvent->quests->quests);
}

// Keeps at most one preview for an id, and none for an event that is already here. The second case
// is expected and only a debug message; a repeated preview is an error.
void LiveEventsProgressionData::Add(const LiveEventPreviewProgressionData& liveEventPreview) {
    if (GetLiveEventProgressionData(liveEventPreview.liveEventId) != nullptr) {
        ZTLogger::LogDebug("Trying to add live event preview for existing live event {}", liveEventPreview.liveEventId);
        return;
    }
    if (GetLiveEventPreview(liveEventPreview.liveEventId) != nullptr) {
        ZTLogger::LogError("Trying to add live event preview for already existing live event preview {}",
                           liveEventPreview.liveEventId);
        return;
    }
    liveEventPreviews.push_back(liveEventPreview);
}

// The pointer leads into the preview list and goes stale as soon as a preview is added or removed.
const LiveEventPreviewProgressionData* LiveEventsProgressionData::GetLiveEventPreview(
    std::string_view liveEventId) const {
    const auto found = std::ranges::find(liveEventPreviews, liveEventId, &LiveEventPreviewProgressionData::liveEventId);
    return found != liveEventPreviews.end() ? &*found : nullptr;
}

bool LiveEventsProgressionData::RemoveLiveEventPreview(std::string_view liveEventId) {
    const auto found = std::ranges::find(liveEventPreviews, liveEventId, &LiveEventPreviewProgressionData::liveEventId);
    if (found == liveEventPreviews.end()) {
        return false;
    }
    liveEventPreviews.erase(found);
    return true;
}

// An encounter without an id is left out, as nothing could look it up. On a repeated id the later
// encounter takes the entry and the clash is logged.
void LiveEventsProgressionData::AddToLiveEventEncounterCache(
    const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
    if (encounter == nullptr || encounter->encounterId.empty()) {
        return;
    }
    if (liveEventEncounterCache.contains(encounter->encounterId)) {
        ZTLogger::LogError("Adding duplicate encounter to encounter cache: {}", encounter->encounterId);
    }
    liveEventEncounterCache[encounter->encounterId] = encounter;
}

void LiveEventsProgressionData::RemoveFromLiveEventEncountersCache(
    const std::shared_ptr<LiveEventEncounterProgressionData>& encounter) {
    if (encounter == nullptr || encounter->encounterId.empty()) {
        return;
    }
    const std::shared_ptr<LiveEventEncounterProgressionData>* cached =
        liveEventEncounterCache.Find(encounter->encounterId);
    if (cached == nullptr) {
        // Also reached when the encounter was never cached, for instance after its entry had been
        // taken out once before.
        ZTLogger::LogError("Failed to remove live event encounter from cache: {}", encounter->encounterId);
    } else if (*cached != encounter) {
        ZTLogger::LogError("Failed to remove live event encounter from cache, not same instance: {}",
                           encounter->encounterId);
    } else {
        // Erased only when the entry holds this very instance. If two events share an encounter
        // id, the later one owns the entry, and removing the earlier event must not take it away.
        liveEventEncounterCache.erase(encounter->encounterId);
    }
}

void LiveEventsProgressionData::RemoveLiveEventEncounters(const LiveEventProgressionData* liveEvent) {
    if (liveEvent == nullptr) {
        return;
    }
    for (const std::shared_ptr<LiveEventEncounterProgressionData>& encounter : liveEvent->encounters) {
        RemoveFromLiveEventEncountersCache(encounter);
    }
}

// Returns null when the encounter overrides nothing. Unknown loot nodes are logged and left out,
// so a unit whose nodes are all unknown still gets an entry, with an empty list.
std::shared_ptr<const UnitLootNodeOverrides> LiveEventsProgressionData::GetUnitLootNodeOverrides(
    const std::optional<EncounterOverridesConfigDto>& encounterOverrides) const {
    if (!encounterOverrides || encounterOverrides->unitOverrides.empty()) {
        return nullptr;
    }

    auto overrides = std::make_shared<UnitLootNodeOverrides>();
    for (const auto& [unitId, unitOverride] : encounterOverrides->unitOverrides) {
        std::vector<const LootNode*> lootNodes;
        for (const std::string& lootNodeId : unitOverride.lootNodeIds) {
            if (const LootNode* node = Content().GetLootNode(lootNodeId)) {
                lootNodes.push_back(node);
            } else {
                ZTLogger::LogError("LootNode not found, id: {}", lootNodeId);
            }
        }
        overrides->unitLootNodeOverrides[unitId] = std::move(lootNodes);
    }
    return overrides;
}

// Always returns a map, an empty one for empty input; the optional matches the cache field that
// receives it.
std::optional<OrderedMap<std::string, UnitRankCostReward>> LiveEventsProgressionData::Get(
    const OrderedMap<std::string, UnitRankCostRewardDto>& unitRankCostRewardsDto) {
    OrderedMap<std::string, UnitRankCostReward> converted;
    for (const auto& [unitId, dto] : unitRankCostRewardsDto) {
        converted[unitId] = GameConfigParser::GetUnitRankCostReward(dto);
    }
    return converted;
}

// True only the first time an id is seen, so a caller can react to an event's arrival once. The id
// is kept until CleanOutTracked finds that its event is gone.
bool LiveEventsProgressionData::TrackLiveEventReceived(std::string_view liveEventId) {
    if (std::ranges::find(tracked, liveEventId) != tracked.end()) {
        return false;
    }
    tracked.emplace_back(liveEventId);
    return true;
}

// Drops all event data and the configs it is bound with. The ids of received events are the one
// thing that survives, unless the caller asks for unsynced values to go as well.
void LiveEventsProgressionData::Reset(bool resetUnsyncedValues) {
    if (resetUnsyncedValues) {
        tracked.clear();
    }
    liveEvents.clear();
    liveEventPreviews.clear();
    liveEventProducts.Clear();
    liveEventEncounterCache.clear();
    unitModifiers.clear();
    unitExhaustionConfigs.clear();
}

// Encounters

void LiveEventsProgressionData::OnStartEncounter(const Encounter& encounter, DateTime clientNow,
                                                 bool activateStartEncounterCooldown,
                                                 const StartEncounterInfoDto* startEncounterInfo,
                                                 const std::vector<std::string>& buffIds,
                                                 const std::string& gameRoundId, bool cheat) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(encounter.liveEventId);
    if (liveEvent == nullptr) {
        // An encounter with an empty event id belongs to no live event and is passed over
        // silently. Only an id that leads nowhere is an error.
        if (!encounter.liveEventId.empty()) {
            ZTLogger::LogError("Missing live event: {}", encounter.liveEventId);
        }
        return;
    }
    liveEvent->OnStartEncounter(encounter, clientNow, activateStartEncounterCooldown, startEncounterInfo, buffIds,
                                gameRoundId, cheat);
}

void LiveEventsProgressionData::CompleteLiveEventEncounter(std::string_view liveEventId, int encounterIndex,
                                                           bool victory, int enemyHpLeft, int damageDealt, int score) {
    if (const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(liveEventId)) {
        liveEvent->CompleteEncounter(encounterIndex, victory, enemyHpLeft, damageDealt, score);
    }
}

// Builds a fresh encounter from the event's stored one. It reads the caches that InitModel filled,
// so the event must be bound first. An event without a location, such as a hero challenge may be,
// gives null, and so does an index with no encounter behind it.
std::shared_ptr<Encounter> LiveEventsProgressionData::CreateEncounter(const LiveEventProgressionData* liveEvent,
                                                                      int encounterIndex) const {
    if (liveEvent == nullptr || liveEvent->location == nullptr) {
        return nullptr;
    }
    const LiveEventEncounterProgressionData* source = liveEvent->GetEncounter(encounterIndex);
    if (source == nullptr) {
        return nullptr;
    }

    const GameConfig& gameConfig = Content();
    const LocationConfig& location = *liveEvent->location;
    auto encounter = std::make_shared<Encounter>();
    encounter->location = &location;
    encounter->level = source->level;
    encounter->encounterIndex = encounterIndex;
    encounter->persistedEnemyHp = source->persistentHp;
    encounter->reward = source->reward;
    encounter->noLootOnFail = source->noLootOnFail;
    encounter->enemyLevel = source->GetEnemyLevel(Root().hero.level, location);

    encounter->enemyMaxHp = source->enemyHp;
    // Falls back to the hit points of the location's first encounter. With 0 of its own and 500
    // there, the enemy gets 500. An encounter with persistent hit points never borrows them, so
    // its value stays as it is stored.
    if (encounter->enemyMaxHp < 1 && !source->persistentHp) {
        if (const std::shared_ptr<const EncounterConfig> first = LocationConfigExtension::GetEncounter(location, 0)) {
            encounter->enemyMaxHp = first->enemyHp;
        }
    }

    const std::string logHint = fmt::format("{} {}", liveEvent->liveEventId, source->levelId);
    encounter->totalEnergyCost = location.GetLiveEventEncounterEnergyCost(source->energyCost);
    encounter->simpleLineupRestriction = LineupRestriction::Create(source->lineupRestrictionsCache, logHint);
    encounter->lineupRestriction = source->lineupRestrictionsCache;
    encounter->equippedSpellsFilters = GameConfigParser::GetFilters(gameConfig, source->equippedSpellsFilters);
    encounter->unitModifiers = source->unitModifiersCache;
    encounter->playerUnitStatModifiers = UnitStatModifierFactory::GetUnitStatModifiers(encounter->unitModifiers);
    encounter->liveEventId = liveEvent->liveEventId;
    encounter->liveEventType = liveEvent->type;
    // Copied into its own object, so the encounter doesn't depend on the event staying in the
    // list.
    encounter->maxLoot = source->maxLoot ? std::make_shared<const MaxLootConfigDto>(*source->maxLoot) : nullptr;
    encounter->unitLootNodeOverrides = source->unitLootNodeOverridesCache;
    encounter->rarity = source->rarity;
    encounter->encounterName = source->encounterName;
    encounter->prePostGameVisualOverrideId = source->prePostGameVisualOverrideId;
    // Reads the simple restriction created above, so it has to come after that line.
    encounter->hasAutoPick = encounter->simpleLineupRestriction.HasRestrictionsForSaving();
    // Scaling needs the level to look the power up in; an encounter whose level is not loaded keeps its own.
    if (source->power >= 1 && encounter->level != nullptr) {
        encounter->ScaleToPower(source->power);
    }
    // Tested after the scaling, because that may still change the value. A 0 that is left, for
    // example when the location has no first encounter either, becomes -1.
    if (encounter->enemyMaxHp == 0) {
        encounter->enemyMaxHp = -1;
    }
    // Comes at the end because the treasure hunt replaces the reward and the enemy's hit points
    // set above. A hunt that Validate refuses is treated like an ordinary encounter.
    if (source->treasureHunt && Validate(*source->treasureHunt)) {
        SetUpTreasureHunt(*encounter, *source->treasureHunt);
    } else if (location.type == LocationType::RainbowEvent) {
        encounter->collectionLockId = FtueProgressionData::GetRainbowEventRarityLockStep(encounter->rarity);
    }
    return encounter;
}

// Turns an ordinary encounter into a treasure hunt. Call it only after Validate has accepted the
// hunt: the first score item is read and the score target is divided with no further test. Missing
// optional ids are passed on as empty strings.
void LiveEventsProgressionData::SetUpTreasureHunt(Encounter& encounter, const TreasureHuntEncounterData& hunt) const {
    const GameConfig& gameConfig = Content();
    const std::string progressId = hunt.treasureHuntProgressId.value_or(std::string());
    const HighScoreDto* highScore = Root().highScore.GetHighScore(hunt.highScoreId.value_or(std::string()));
    // The current tier's reward takes the place of the encounter's own. If the tier has none, the
    // reward is cleared; an encounter that had no reward doesn't gain one here.
    if (encounter.reward != nullptr) {
        const RewardConfigDto* tierReward = hunt.GetCurrentTierReward();
        encounter.reward = tierReward != nullptr
                               ? GameConfigParser::GetReward(gameConfig, *tierReward, "treasure hunt tier up reward")
                               : nullptr;
    }

    auto treasureHunt = std::make_shared<TreasureHuntEncounter>();
    treasureHunt->scoreItem = gameConfig.GetItem(hunt.scoreItemIds->front(), false);
    treasureHunt->gnomeLevel = hunt.tier;
    treasureHunt->loseAfterTurns = gameConfig.treasureHunts->endAfterTurns;
    treasureHunt->highestTier = hunt.highestTier;
    // A hunt without a recorded high score starts from 0.
    treasureHunt->highestScore = highScore != nullptr ? highScore->score : 0;
    treasureHunt->treasureHuntProgressId = progressId;
    treasureHunt->numTiersDecreasedWhenTierDown = hunt.numTiersDecreasedWhenTierDown;
    treasureHunt->highScoreId = hunt.highScoreId.value_or(std::string());
    treasureHunt->numLossesForTierDown = hunt.numLossesForTierDown;
    treasureHunt->treasureHuntConfigId = hunt.treasureHuntConfigId.value_or(std::string());
    treasureHunt->tiers = hunt.tiers.value_or(std::vector<TreasureHuntTierDto>());
    treasureHunt->highestClaimedTier = hunt.highestClaimedTier;
    // The run of losses is kept in the player's treasure hunt record, not in the event, and is
    // looked up by the progress id.
    treasureHunt->numConsecutiveLosses = Root().treasureHunt.GetNumConsecutiveLosses(progressId);
    encounter.treasureHuntEncounter = treasureHunt;

    TreasureHuntBattleConfig& battleConfig = *treasureHunt->battleConfig;
    // Validate has ruled out a factor of 0.
    battleConfig.targetScore = hunt.GetScoreTarget() / hunt.lootToScoreFactor;
    battleConfig.SetLootUnit(gameConfig.GetUnit(hunt.lootUnitId.value_or(std::string()), true));
    battleConfig.scoreItemId = treasureHunt->scoreItem != nullptr ? treasureHunt->scoreItem->id : std::string();

    if (encounter.level != nullptr) {
        encounter.ScaleToPower(hunt.GetEncounterPower());
    }
    // Must follow the scaling, so that the enemy's hit points equal the target score exactly. A
    // score target of 1000 with a factor of 10 makes both 100.
    encounter.enemyMaxHp = battleConfig.targetScore;
    encounter.collectionLockId = FtueProgressionData::GetTreasureEventRarityLockStep(encounter.rarity);
}

void LiveEventsProgressionData::OnCompleteBountyEventEncounter(std::string_view liveEventId) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(liveEventId);
    // Looks at the state of all encounters, so the last one has to be marked complete before this
    // is called. Until then the completion time stays untouched.
    if (liveEvent != nullptr && liveEvent->IsAllEncountersCompleted()) {
        liveEvent->completedOn = TimeManager::ServerTimeUtc();
    }
}

// Only an encounter with bounty data that belongs to a live event can be unlocked here; any other
// gives false. The event itself decides by the encounter's index.
bool LiveEventsProgressionData::IsEncounterUnlocked(const Encounter& encounter) const {
    if (encounter.bounty == nullptr || encounter.liveEventId.empty()) {
        return false;
    }
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(encounter.liveEventId);
    return liveEvent != nullptr && liveEvent->IsEncounterUnlocked(encounter.encounterIndex);
}

// Adds the number of collect items in the loot to the event's count. Without loot, or for an event
// with no treasure caves state, nothing happens.
void LiveEventsProgressionData::CompleteTreasureCavesEventEncounter(std::string_view liveEventId,
                                                                    const LootResult* enemiesKilledLoot) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = GetLiveEventProgressionData(liveEventId);
    if (liveEvent == nullptr || enemiesKilledLoot == nullptr || !liveEvent->treasureCavesEvent) {
        return;
    }
    TreasureCavesLiveEventState& state = *liveEvent->treasureCavesEvent;
    state.AddCollected(enemiesKilledLoot->CountItem(state.collectItem));
}

namespace {

/// A boss index from a battle's result; one beyond any event's bosses is refused.
constexpr int kMaxBosses = 64;

// Makes sure that the list has a slot for this boss. Index 3 on an empty list grows it to four
// entries, all 0, while -1 and 64 are refused and leave it unchanged. The upper bound keeps a
// stray index from blowing up the list.
bool PadBestRuns(LiveEventProgressionData& liveEvent, int bossIndex) {
    if (bossIndex < 0 || bossIndex >= kMaxBosses) {
        return false;
    }
    if (static_cast<int>(liveEvent.bestRunOnEncounter.size()) <= bossIndex) {
        liveEvent.bestRunOnEncounter.resize(static_cast<size_t>(bossIndex) + 1, 0);
    }
    return true;
}

/// A claim's refusal, unless its caller has logged it before.
template <typename... Arguments>
void LogRefusal(bool log, ZTLogType logType, fmt::format_string<const Arguments&...> format,
                const Arguments&... arguments) {
    if (log) {
        // The format arguments only refer to the values passed in, which is fine because they are
        // used up before this call returns.
        ZTLogger::LogFormatted(logType, {}, format, fmt::make_format_args(arguments...));
    }
}

}  // namespace

// Reading can lengthen the list, which is why the event isn't const. A boss not fought yet gives
// 0, the same as a refused index.
int LiveEventsProgressionData::GetBestRunOnBoss(LiveEventProgressionData* liveEvent, int bossIndex) const {
    if (liveEvent == nullptr || !PadBestRuns(*liveEvent, bossIndex)) {
        return 0;
    }
    return liveEvent->bestRunOnEncounter[bossIndex];
}

void LiveEventsProgressionData::UpdateBestRunOnBoss(LiveEventProgressionData* liveEvent, int bossIndex,
                                                    int damageDealt) {
    if (liveEvent == nullptr || !PadBestRuns(*liveEvent, bossIndex)) {
        return;
    }
    // Saves only when the record is beaten; an equal or lower result changes nothing.
    if (damageDealt > liveEvent->bestRunOnEncounter[bossIndex]) {
        liveEvent->bestRunOnEncounter[bossIndex] = damageDealt;
        Root().SaveNow(true);
    }
}

// Removal, clean-out and claim

bool LiveEventsProgressionData::CanRemoveLiveEvent(const LiveEventProgressionData* liveEvent, bool canRemoveChild) {
    if (liveEvent == nullptr) {
        return false;
    }
    // A child is meant to go with its parent, so removing it alone needs canRemoveChild. An event
    // that never had a parent and one whose parent is gone look the same here, and both may be
    // removed.
    if (!liveEvent->parent.expired() && !canRemoveChild) {
        ZTLogger::LogError("Can't remove child live event: {}", liveEvent->liveEventId);
        return false;
    }
    return true;
}

bool LiveEventsProgressionData::RemoveLiveEvent(const LiveEventProgressionData* liveEvent, bool canRemoveChild) {
    if (!CanRemoveLiveEvent(liveEvent, canRemoveChild)) {
        return false;
    }
    // The id is copied: the event may go with its removal.
    const std::string liveEventId = liveEvent->liveEventId;
    // Only a top-level removal is logged; the children are covered by the count in their parent's
    // message.
    return RemoveLiveEvent(liveEventId, liveEvent->parent.expired());
}

// Undoes the event's registrations while it still holds its products and encounters, then takes it
// off the list and removes its children. Returns false if no event has this id, so a second
// removal does no harm.
bool LiveEventsProgressionData::RemoveLiveEvent(std::string_view liveEventId, bool log) {
    const auto found = std::ranges::find_if(liveEvents, [&](const std::shared_ptr<LiveEventProgressionData>& event) {
        return event->liveEventId == liveEventId;
    });
    if (found == liveEvents.end()) {
        return false;
    }

    // Kept alive until its children are gone too.
    const std::shared_ptr<LiveEventProgressionData> liveEvent = *found;
    if (log) {
        const std::string children =
            liveEvent->children.empty() ? "" : fmt::format(" with {} children", liveEvent->children.size());
        ZTLogger::LogDebug("Removing live event with id: {}{}", liveEventId, children);
    }
    RemoveLiveEventProducts(*liveEvent);
    RemoveLiveEventEncounters(liveEvent.get());
    ResetLiveEventScorePools(*liveEvent);
    liveEvent->OnRemove();
    // Has to come before the children are removed: they are erased from the same list, which would
    // invalidate this iterator.
    liveEvents.erase(found);
    RemoveChildLiveEvents(*liveEvent);
    return true;
}

void LiveEventsProgressionData::RemoveChildLiveEvents(const LiveEventProgressionData& liveEvent) {
    // A copy: the removals change the parent's links.
    const LiveEvents children = liveEvent.children;
    for (const std::shared_ptr<LiveEventProgressionData>& child : children) {
        // Goes back through the full removal, so a child's own children, products, encounters and
        // score pools are dealt with as well.
        RemoveLiveEvent(child.get(), true);
    }
}

void LiveEventsProgressionData::RemoveLiveEventProducts(LiveEventProgressionData& liveEvent) {
    if (liveEvent.products) {
        liveEvent.products->RemoveAllProducts();
    }
}

// Resets the pools listed by score points id and then the event's own pool, which is held in a
// separate field.
void LiveEventsProgressionData::ResetLiveEventScorePools(const LiveEventProgressionData& liveEvent) {
    ScorePoolsProgressionData& pools = Root().scorePools;
    for (const auto& [scorePointsId, scorePoolId] : liveEvent.scorePools) {
        pools.ResetScorePool(scorePoolId);
    }
    pools.ResetScorePool(liveEvent.scorePoolId);
}

// Collects the events first and removes them afterwards, because a removal erases from the list
// being walked.
void LiveEventsProgressionData::CleanOutOldLiveEvents(DateTime serverNow) {
    liveEventsToRemove.clear();
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEvents) {
        if (liveEvent->IsLiveEventEligibleForRemoval(serverNow)) {
            liveEventsToRemove.push_back(liveEvent);
        }
    }
    if (liveEventsToRemove.empty()) {
        return;
    }

    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : liveEventsToRemove) {
        // The collecting list keeps each event alive, so the pointer stays valid even if the event
        // has already gone along with its parent. A child whose parent still exists is refused
        // here.
        RemoveLiveEvent(liveEvent.get(), false);
    }
    // One save for the whole batch, and none at all when nothing was old enough.
    Root().SaveNow(true);
    liveEventsToRemove.clear();
}

void LiveEventsProgressionData::CleanOutTracked() {
    std::erase_if(tracked, [this](const std::string& id) { return GetLiveEventProgressionData(id) == nullptr; });
}

bool LiveEventsProgressionData::EndsWithAClaim(LiveEventType type) {
    return type == LiveEventType::Season || type == LiveEventType::Bout || type == LiveEventType::GuildChallenge;
}

// Runs through the conditions in turn and returns false at the first that fails. Nothing on the
// event is changed until all of them hold, so a refused claim can be tried again later.
bool LiveEventsProgressionData::Claim(LiveEventProgressionData* liveEvent, DateTime serverNow, bool logRefusals) {
    if (liveEvent == nullptr) {
        return false;
    }
    const std::string& id = liveEvent->liveEventId;
    if (!EndsWithAClaim(liveEvent->type)) {
        LogRefusal(logRefusals, ZTLogType::Error, "Can't claim live event of type {} for {}", EnumName(liveEvent->type),
                   id);
        return false;
    }
    if (liveEvent->claimed) {
        LogRefusal(logRefusals, ZTLogType::Error, "Trying to claim a claimed live event {}", id);
        return false;
    }
    // A single leftover unit of the event's currency is enough to block the claim.
    if (Root().items.GetAmountOf(liveEvent->currencyItemId) >= 1) {
        LogRefusal(logRefusals, ZTLogType::Error, "Trying to claim live event while event currency is not 0 for {}",
                   id);
        return false;
    }
    if (const HeroChallengeProgressionData* heroChallenge = liveEvent->heroChallenge.get()) {
        if (!heroChallenge->HasJoined()) {
            LogRefusal(logRefusals, ZTLogType::Error, "Can't claim hero challenge that was not joined for {}", id);
            return false;
        }
        // Without a lane there is no reward to wait for, and no highest tier to reach before the end.
        const ScoreRewardsProgressionData* lane = liveEvent->GetScoreRewards();
        if (lane != nullptr && lane->HasClaimableRewards()) {
            LogRefusal(logRefusals, ZTLogType::Error,
                       "Failed to claim end of hero challenge event, has claimable rewards {}", id);
            return false;
        }
        // A joined hero challenge can be claimed before its end, but only if the score has reached
        // the highest tier and, by the test above, its rewards have been collected. Without a lane
        // the player has to wait for the end.
        if (!liveEvent->HasEnded(serverNow) &&
            (lane == nullptr || !lane->HasReachedHighestTier(heroChallenge->score.points))) {
            LogRefusal(logRefusals, ZTLogType::Error,
                       "Failed to claim end of event: end time has not passed or all score reward tiers have not been "
                       "reached {}",
                       id);
            return false;
        }
    }
    // A guild challenge has to be over and its reward collected. This refusal is silent, whatever
    // logRefusals says.
    if (liveEvent->guildChallenge != nullptr &&
        (liveEvent->guildChallenge->HasUnclaimedReward() || !liveEvent->HasEnded(serverNow))) {
        return false;
    }
    if (liveEvent->HasUnclaimedQuests()) {
        LogRefusal(logRefusals, ZTLogType::Warning, "Can't claim live event - it still has unclaimed quests {}", id);
        return false;
    }
    if (liveEvent->HasUnclaimedRewards()) {
        LogRefusal(logRefusals, ZTLogType::Warning, "Can't claim live event - it still has unclaimed rewards {}", id);
        return false;
    }

    // Set before the removal, since the event may stay: one claimed before its end remains in the
    // list, and this flag then blocks a second claim.
    liveEvent->claimed = true;
    // Kept alive for the save, which the removal may outlast.
    const std::shared_ptr<LiveEventProgressionData> keep = liveEvent->shared_from_this();
    // Asks the server clock afresh instead of using serverNow. The removal refuses a child whose
    // parent still exists; such an event stays, marked as claimed.
    if (liveEvent->HasEnded(TimeManager::ServerTimeUtc())) {
        RemoveLiveEvent(liveEvent, false);
    }
    Root().SaveNow(true);
    return true;
}

// Lookups

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetLiveEvent(std::string_view liveEventId,
                                                                                  bool required) const {
    // An empty id means that no event is wanted, so it gives null without an error even when
    // required is set.
    if (liveEventId.empty()) {
        return nullptr;
    }
    std::shared_ptr<LiveEventProgressionData> found = GetLiveEventProgressionData(liveEventId);
    // The flag only decides about the log entry; the caller still has to handle null.
    if (found == nullptr && required) {
        ZTLogger::LogError("Failed to find live event: {}", liveEventId);
    }
    return found;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetLiveEventProgressionData(
    std::string_view liveEventId) const {
    const auto found = std::ranges::find_if(liveEvents, [&](const std::shared_ptr<LiveEventProgressionData>& event) {
        return event->liveEventId == liveEventId;
    });
    return found != liveEvents.end() ? *found : nullptr;
}

// No list of ids gives an empty optional, while an empty list gives an empty result. Unknown ids
// are logged and left out, so positions in the result needn't match those in the input.
std::optional<LiveEventsProgressionData::LiveEvents> LiveEventsProgressionData::GetLiveEvents(
    const std::vector<std::string>* childLiveEventIds) const {
    if (childLiveEventIds == nullptr) {
        return std::nullopt;
    }
    LiveEvents found;
    for (const std::string& id : *childLiveEventIds) {
        if (std::shared_ptr<LiveEventProgressionData> event = GetLiveEvent(id, true)) {
            found.push_back(std::move(event));
        }
    }
    return found;
}

// The result is a list of its own, so a caller can remove events while walking through it.
LiveEventsProgressionData::LiveEvents LiveEventsProgressionData::GetLiveEvents(LiveEventType liveEventType) const {
    LiveEvents found;
    std::ranges::copy_if(liveEvents, std::back_inserter(found),
                         [liveEventType](const auto& event) { return event->type == liveEventType; });
    return found;
}

// If several events share a config id, the first in the list is returned.
std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetLiveEventByEventConfigId(
    std::string_view liveEventConfigId) const {
    const auto found = std::ranges::find_if(
        liveEvents, [&](const auto& event) { return event->liveEventConfigId == liveEventConfigId; });
    return found != liveEvents.end() ? *found : nullptr;
}

std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetLiveEventByGuildChallengeId(
    std::string_view guildChallengeId) const {
    // Refused up front, or an empty id would match a guild challenge whose own id is empty.
    if (guildChallengeId.empty()) {
        return nullptr;
    }
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) {
        return event->guildChallenge != nullptr && event->guildChallenge->guildChallengeId == guildChallengeId;
    });
    return found != liveEvents.end() ? *found : nullptr;
}

// Compares addresses, not ids, so the location must come from the same content that the events
// were bound to.
std::shared_ptr<LiveEventProgressionData> LiveEventsProgressionData::GetLiveEventOnLocation(
    const LocationConfig* location) const {
    const auto found = std::ranges::find_if(liveEvents, [&](const auto& event) { return event->location == location; });
    return found != liveEvents.end() ? *found : nullptr;
}

// Tests whether this very object is in the list. An older copy of an event is invalid even if
// another with the same id is present, which catches pointers held across a reload. A null event
// is logged regardless of printErrorWhenInvalid.
bool LiveEventsProgressionData::IsValidInstance(const LiveEventProgressionData* liveEvent, std::string_view logHint,
                                                bool printErrorWhenInvalid) const {
    if (liveEvent == nullptr) {
        ZTLogger::LogError("{} Invalid LiveEvent instance null", logHint);
        return false;
    }
    if (std::ranges::any_of(liveEvents, [liveEvent](const auto& event) { return event.get() == liveEvent; })) {
        return true;
    }
    if (printErrorWhenInvalid) {
        ZTLogger::LogError("{} Invalid LiveEvent instance for {}", logHint, liveEvent->liveEventId);
    }
    return false;
}

}  // namespace grix
