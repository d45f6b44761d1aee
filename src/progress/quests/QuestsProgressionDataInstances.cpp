// The quest instances of the client and of the live events: lookups, listings and objective signatures.

#include <typeinfo>

#include "base/Strings.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"

namespace grix {

// Finds quest instances in two sources, the client's own table and the live events, with the
// client's asked first. The listings all end in UpdateQuests, which applies one filter to both
// sources and appends the matches. The forms without allocations refill mutable members, so even
// these const calls write to the object and change lists handed out earlier. The signatures at the
// end reduce an objective to a text, which AreObjectivesEqual compares along with the target and
// the dynamic type.
const std::vector<std::shared_ptr<const QuestConfig>>& QuestsProgressionData::GetAllQuestConfigs() const {
    // The list is copied into the member on each call, so a reference from an earlier call sees
    // the new contents, and its iterators may no longer be valid.
    allQuestConfigsScratch = Content().allQuests;
    return allQuestConfigsScratch;
}

std::shared_ptr<const QuestConfig> QuestsProgressionData::GetQuestConfig(const std::string& questConfigId) const {
    if (questConfigId.empty()) {
        return nullptr;
    }
    return Content().GetQuest(questConfigId);
}

QuestInstancePtr QuestsProgressionData::GetQuestInstance(const QuestConfig* config,
                                                         const std::string& questInstanceId) const {
    if (config == nullptr) {
        return nullptr;
    }
    // Client instances are keyed by the config id, so the instance id is ignored in this branch.
    if (config->clientInstantiated) {
        const QuestInstancePtr* found = gameConfigQuestInstances.questInstances.Find(config->id);
        return found != nullptr ? *found : nullptr;
    }
    // A config id does not identify an instance that the server made, so without an instance id
    // the search ends with a warning.
    if (questInstanceId.empty()) {
        GrixLogger::LogWarning("Can't find server-instantiated quest instance by config id: {}", config->id);
        return nullptr;
    }
    return Root().liveEvents.GetQuestInstance(questInstanceId);
}

QuestInstancePtr QuestsProgressionData::GetQuestInstance(const std::string& questInstanceId) const {
    // The client's table wins if both sources hold the same id; the live events are asked only on
    // a miss.
    if (const QuestInstancePtr* found = gameConfigQuestInstances.questInstances.Find(questInstanceId)) {
        return *found;
    }
    return Root().liveEvents.GetQuestInstance(questInstanceId);
}

QuestInstanceList QuestsProgressionData::GetQuestInstancesByStateId(const std::string& questStateId) const {
    QuestInstanceList instances = gameConfigQuestInstances.GetQuestInstancesByStateId(questStateId);
    // The two sources are not merged. One client instance with this state id is enough to leave
    // the live events out, and if neither has any, the empty list is returned.
    if (instances.empty()) {
        if (auto fromLiveEvents = Root().liveEvents.GetQuestInstancesByStateId(questStateId)) {
            return std::move(*fromLiveEvents);
        }
    }
    return instances;
}

QuestInstancePtr QuestsProgressionData::RefreshQuestInstance(const QuestInstancePtr& quest) const {
    // The old pointer serves only for its id, so the result may be the same object, a newer one,
    // or null if the id is gone.
    return quest != nullptr ? GetQuestInstance(quest->questId) : nullptr;
}

QuestInstancePtr QuestsProgressionData::ValidateAndRefreshQuestInstance(const QuestInstancePtr& quest,
                                                                        std::string_view logHint) const {
    if (quest == nullptr) {
        return nullptr;
    }
    QuestInstancePtr current = GetQuestInstance(quest->questId);
    // Identity is compared, not the id: a new object with the same id means that the caller held
    // an outdated one.
    if (current == quest) {
        return current;
    }
    GrixLogger::LogError("{} for old quest instance {}", logHint, quest->questId);
    if (current == nullptr) {
        return nullptr;
    }
    // The current instance may itself hang on a live event that is no longer the registered one.
    // That is only logged, and the instance is still returned. Instances without a living parent
    // skip the check.
    if (const std::shared_ptr<LiveEventProgressionData> parent = current->parentLiveEvent.lock()) {
        if (Root().liveEvents.GetLiveEvent(parent->liveEventId, false) != parent) {
            GrixLogger::LogError("{} for old live event instance", logHint);
        }
    }
    return current;
}

// Listings

void QuestsProgressionData::UpdateQuests(QuestInstanceList& result, std::optional<QuestType> questType,
                                         std::optional<QuestState> questState, const std::string& displayLocation,
                                         DateTime serverTime) const {
    // An unset type or state and an empty display location each let every quest through. The state
    // is computed only when it is asked for and the type already fits.
    const auto matches = [&](const QuestInstancePtr& quest) {
        if (quest == nullptr || quest->config == nullptr) {
            return false;
        }
        if (questType && quest->config->type != *questType) {
            return false;
        }
        // The wanted state may combine several, as activeStates does, so a plain equality test
        // would not do.
        if (questState && !IsMatchingState(GetState(*quest, serverTime), questState)) {
            return false;
        }
        return displayLocation.empty() || quest->config->IsVisibleIn(displayLocation);
    };
    // Nothing is cleared first, so a caller that reuses a list must empty it. Client instances
    // come before those of the live events.
    for (const QuestInstancePtr& quest : gameConfigQuestInstances.allQuestInstances) {
        if (matches(quest)) {
            result.push_back(quest);
        }
    }
    for (const std::shared_ptr<LiveEventProgressionData>& liveEvent : Root().liveEvents.liveEvents) {
        if (liveEvent == nullptr || !liveEvent->quests) {
            continue;
        }
        for (const auto& [questId, quest] : liveEvent->quests->quests) {
            if (matches(quest)) {
                result.push_back(quest);
            }
        }
    }
}

QuestInstanceList QuestsProgressionData::GetAllQuests(std::optional<QuestType> questType,
                                                      std::optional<QuestState> questState) const {
    QuestInstanceList result;
    GetAllQuests(result, questType, questState);
    return result;
}

void QuestsProgressionData::GetAllQuests(QuestInstanceList& result, std::optional<QuestType> questType,
                                         std::optional<QuestState> questState) const {
    // The time is left to its default, so states are judged at the present server time.
    UpdateQuests(result, questType, questState, {});
}

void QuestsProgressionData::GetAllQuestsForDisplayLocation(QuestInstanceList& result,
                                                           const std::string& displayLocation) const {
    UpdateQuests(result, std::nullopt, std::nullopt, displayLocation);
}

QuestInstanceList QuestsProgressionData::GetActiveQuests(DateTime serverTime) const {
    QuestInstanceList result;
    // The caller's time reaches each state check, so the whole list is judged at one moment.
    UpdateQuests(result, std::nullopt, activeStates, {}, serverTime);
    return result;
}

QuestInstanceList QuestsProgressionData::GetActiveQuestsByConfig(const QuestConfig& config) const {
    QuestInstanceList result;
    // This walks the shared scratch list, so the loop body must not request the active quests
    // again. Matches go to a list of their own, which later calls leave alone. Entries need no
    // null check, since UpdateQuests drops null quests.
    for (const QuestInstancePtr& quest : GetActiveQuestsNoAllocations()) {
        if (quest->questConfigId == config.id) {
            result.push_back(quest);
        }
    }
    return result;
}

QuestInstanceList QuestsProgressionData::GetDailyQuestsInProgress(DateTime serverTime) const {
    QuestInstanceList result;
    // Only InProgress is asked for, so a daily quest that is completed but not yet claimed is left
    // out, unlike in GetActiveQuests.
    UpdateQuests(result, QuestType::Daily, QuestState::InProgress, {}, serverTime);
    return result;
}

const QuestInstanceList& QuestsProgressionData::GetAllQuestsNoAllocations() const {
    // UpdateQuests appends, so without the clear a second call over 5 quests would return 10
    // entries.
    allQuestsScratch.clear();
    UpdateQuests(allQuestsScratch, std::nullopt, std::nullopt, {});
    return allQuestsScratch;
}

const QuestInstanceList& QuestsProgressionData::GetActiveQuestsNoAllocations(std::optional<QuestType> questType) const {
    // Active, finished and all quests each have their own list, so asking for one leaves the
    // others intact. Asking for active quests of another type does replace the earlier result.
    activeQuestsScratch.clear();
    UpdateQuests(activeQuestsScratch, questType, activeStates, {});
    return activeQuestsScratch;
}

const QuestInstanceList& QuestsProgressionData::GetFinishedQuestsNoAllocations(
    std::optional<QuestType> questType) const {
    finishedQuestsScratch.clear();
    // A Completed quest still waits for its claim and counts as active. Only Claimed and Failed
    // ones are listed here.
    UpdateQuests(finishedQuestsScratch, questType, finishedStates, {});
    return finishedQuestsScratch;
}

// Signatures

namespace {

std::string TextOf(const std::optional<FiltersConfig>& filters) {
    return filters ? filters->ToString() : std::string();
}

template <class Range, class Projection>
std::string IdsOf(const Range& items, Projection project) {
    // The ids keep their config order, so the same items listed in another order give a different
    // signature.
    return Join(items, ",", project);
}

std::string PlaySignature(const PlayQuestObjectiveConfig& play) {
    // The first rule that applies wins: live event encounters, then filters, then locations.
    if (play.hasLiveEventEncounters) {
        return "SPECIAL";
    }
    if (play.encounterFilters) {
        return play.encounterFilters->ToString();
    }
    const auto locationId = [](const LocationConfig* location) { return location != nullptr ? location->id : ""; };
    std::string text = IdsOf(play.locations, locationId);
    // Locations a and b with c excluded give "a,b, NOT c". With only c and d excluded the text is
    // "NOT c,d", and with no locations at all it is "ANY".
    if (!play.excludedLocations.empty()) {
        if (!text.empty()) {
            text += ", ";
        }
        text += "NOT " + IdsOf(play.excludedLocations, locationId);
    }
    return text.empty() ? "ANY" : text;
}

}  // namespace

std::optional<std::string> QuestsProgressionData::GetObjectiveSignature(const AQuestObjectiveConfig* objective) {
    if (objective == nullptr) {
        GrixLogger::LogWarning("Unknown quest objective type ");
        return "?";
    }
    // These kinds add no detail, so two of them are equal when type and target agree, as with two
    // daily quest objectives that both ask for 3.
    if (objective->As<UpgradeUnitQuestObjectiveConfig>() || objective->As<DailyQuestsObjectiveConfig>() ||
        objective->As<RaidQuestObjectiveConfig>() || objective->As<HeroLevelQuestObjectiveConfig>() ||
        objective->As<AttunementLevelQuestObjectiveConfig>() || objective->As<AttunementXpQuestObjectiveConfig>() ||
        objective->As<CrusadeSacrificeQuestObjectiveConfig>() || objective->As<CrusadeRescueQuestObjectiveConfig>()) {
        return std::string();
    }
    if (const auto* damage = objective->As<LevelDamageQuestObjectiveConfig>()) {
        // Nothing is not the same as an empty text: the two compare as different, while two damage
        // objectives without filters compare as equal.
        if (!damage->encounterFilters) {
            return std::nullopt;
        }
        return damage->encounterFilters->ToString();
    }
    if (const auto* otherPlayers = objective->As<OtherPlayersQuestObjectiveConfig>()) {
        return otherPlayers->completedQuest != nullptr ? otherPlayers->completedQuest->id : std::string();
    }
    if (const auto* kill = objective->As<KillUnitQuestObjectiveConfig>()) {
        return IdsOf(kill->units, [](const UnitTypeConfig* unit) { return unit != nullptr ? unit->id : ""; });
    }
    if (const auto* purchase = objective->As<PurchaseProductsQuestObjectiveConfig>()) {
        // Listed products take precedence, and the filters count only when the list is empty. With
        // neither, the text is "?".
        if (!purchase->products.empty()) {
            return IdsOf(purchase->products, [](const std::shared_ptr<const Product>& product) {
                return product != nullptr ? product->productId : "";
            });
        }
        return purchase->filters ? purchase->filters->ToString() : "?";
    }
    // One branch serves the item objectives together. Their signatures can therefore coincide
    // between kinds, and the type check in AreObjectivesEqual keeps those apart.
    if (const auto* item = objective->As<AItemQuestObjectiveConfig>()) {
        if (!item->items.empty()) {
            return IdsOf(item->items, [](const ItemConfig* listed) { return listed != nullptr ? listed->id : ""; });
        }
        return item->filters ? item->filters->ToString() : "?";
    }
    if (const auto* reward = objective->As<ObtainRewardQuestObjectiveConfig>()) {
        return TextOf(reward->filters);
    }
    if (const auto* collection = objective->As<CollectionQuestObjectiveConfig>()) {
        // The debug text takes part in equality here, so a change to its wording changes the
        // signature.
        return Trim(collection->collectionRequirements.GetDebugText());
    }
    if (const auto* play = objective->As<PlayQuestObjectiveConfig>()) {
        return PlaySignature(*play);
    }
    if (const auto* ability = objective->As<UnitAbilityLevelObjectiveConfig>()) {
        return TextOf(ability->unitFilters);
    }
    if (const auto* spell = objective->As<UseSpellQuestObjectiveConfig>()) {
        if (spell->hasLiveEventEncounters) {
            return "SPECIAL";
        }
        if (spell->encounterFilters) {
            return spell->encounterFilters->ToString();
        }
        return spell->spellFilters ? spell->spellFilters->ToString() : "?";
    }
    // A new objective kind needs a branch above. Without one, each of its objectives gets "?" and
    // a warning, and any two with the same target count as equal.
    GrixLogger::LogWarning("Unknown quest objective type {}", typeid(*objective).name());
    return "?";
}

bool QuestsProgressionData::AreObjectivesEqual(const AQuestObjectiveConfig& objective1,
                                               const AQuestObjectiveConfig& objective2) {
    // On these references typeid gives the dynamic type if the class is polymorphic. The
    // signatures come last, so their texts are built only when target and type agree: targets of 5
    // and 10 end the comparison at once.
    return objective1.targetValue == objective2.targetValue && typeid(objective1) == typeid(objective2) &&
           GetObjectiveSignature(&objective1) == GetObjectiveSignature(&objective2);
}

}  // namespace grix
