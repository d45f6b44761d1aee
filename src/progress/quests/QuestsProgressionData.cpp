// The quest record's data, its binding to the content, and the state and values of quests and objectives.

#include "progress/quests/QuestsProgressionData.h"

#include <algorithm>
#include <limits>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/store/Product.h"
#include "content/units/UnitTypeConfig.h"
#include "core/logging/GrixLogger.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

// Names the members that go through the archive. `claimingOnlineQuest` is not among them, and
// neither are the quest instances, which InitModel builds from the content and then ties to the
// `states` given here.
void QuestsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, states, otherPlayerQuests, seenQuests);
}

void QuestsProgressionData::OnLoad() {
    questsProgressUpdater.AttachTo(Root());
}

// Builds the quest instances from the content, then gives each one its record from `states`. The
// order matters: `standardQuests` is set up from the finished instances, and the records can only
// be handed out once the instances exist.
void QuestsProgressionData::InitModel() {
    // A new player's record is bound without having been loaded.
    questsProgressUpdater.AttachTo(Root());
    const GameConfig& gameConfig = Content();
    gameConfigQuestInstances.Init(gameConfig);
    standardQuests.Init(gameConfig, gameConfigQuestInstances);
    for (const QuestInstancePtr& instance : gameConfigQuestInstances.allQuestInstances) {
        const std::shared_ptr<QuestProgressionData>* state = states.Find(instance->questStateId);
        // A quest without a saved record gets null, which the rest of the code reads as not
        // started. Passing null also drops any record the instance held before.
        instance->SetProgress(state != nullptr ? *state : nullptr);
    }
}

// Forgets all progress but keeps the instances, which belong to the content rather than to the
// player.
void QuestsProgressionData::Reset(bool resetUnsynced) {
    states.clear();
    otherPlayerQuests.clear();
    // Instances hold their record by shared pointer, so clearing `states` alone would leave them
    // showing the old progress.
    for (const QuestInstancePtr& instance : gameConfigQuestInstances.allQuestInstances) {
        instance->SetProgress(nullptr);
    }
    // These two survive a plain reset and go only when the caller asks for unsynced data to be
    // dropped as well.
    if (resetUnsynced) {
        claimingOnlineQuest.clear();
        seenQuests.clear();
    }
}

void QuestsProgressionData::SetProgress(const std::string& questStateId,
                                        std::shared_ptr<QuestProgressionData> questProgress) {
    // Stored before the content check on purpose of order: if the content is not there yet, the
    // record still waits in `states`, where InitModel finds it by its id.
    states.insert_or_assign(questStateId, questProgress);
    if (!HasContent()) {
        GrixLogger::LogError(
            "QuestProgressionData doesnt have gameconfig when adding questProgress, a false assumption has been made!");
        return;
    }
    // Does not stop at the first match, because several instances can carry the same state id, as
    // the steps of a ladder with shared state do. They must all point at the one record.
    for (const QuestInstancePtr& instance : gameConfigQuestInstances.allQuestInstances) {
        if (instance->questStateId == questStateId) {
            instance->SetProgress(questProgress);
        }
    }
}

// Returns the instance's record, making an empty one on first use. The new record goes into both
// `states` and the instance as the same object, so a change made through the returned reference is
// seen in both places.
QuestProgressionData& QuestsProgressionData::GetOrCreateQuestProgress(QuestInstanceConfig& quest) {
    if (quest.progress == nullptr) {
        auto created = std::make_shared<QuestProgressionData>();
        states.insert_or_assign(quest.questStateId, created);
        quest.SetProgress(std::move(created));
    }
    return *quest.progress;
}

// State

QuestState QuestsProgressionData::GetState(const QuestInstanceConfig& quest, DateTime serverTime) const {
    if (quest.config == nullptr) {
        return QuestState::NotStarted;
    }
    return GetState(&quest, quest.progress.get(), *quest.config, serverTime);
}

// Tests run from strongest to weakest: claimed, then completed, then the schedule. `progress` and
// `config` are passed separately from `quest`, so a state can be worked out without an instance;
// with a null `quest` there is no schedule to check and an unfinished quest counts as in progress.
QuestState QuestsProgressionData::GetState(const QuestInstanceConfig* quest, QuestProgressionData* progress,
                                           const QuestConfig& config, DateTime serverTime) const {
    if (progress == nullptr) {
        return QuestState::NotStarted;
    }
    // Steps of a ladder with shared state have one record between them, so its claim count tells
    // which steps are done. With `timesClaimed` at 2, the steps with `sequenceIndex` 0 and 1 are
    // claimed and step 2 is still open.
    if (progress->claimed || (config.IsLadderQuestWithSharedState() && config.sequenceIndex < progress->timesClaimed)) {
        return QuestState::Claimed;
    }
    if (progress->started) {
        // Checked before availability, so a quest finished in time stays completed, and not
        // failed, after its time has run out.
        if (IsQuestObjectivesCompleted(progress, config)) {
            return QuestState::Completed;
        }
        if (quest == nullptr || quest->IsAvailableAtTime(serverTime)) {
            return QuestState::InProgress;
        }
        return QuestState::Failed;
    }
    return QuestState::NotStarted;
}

// `QuestState` is used as bit flags: the state matches when all its bits lie in the allowed set.
// No set given means that every state matches.
bool QuestsProgressionData::IsMatchingState(QuestState state, std::optional<QuestState> allowedStates) {
    return !allowedStates || (state & *allowedStates) == state;
}

// A completed quest stays active until it is claimed; a failed one does not.
bool QuestsProgressionData::IsQuestActive(const QuestInstanceConfig& quest, DateTime serverTime) const {
    const QuestState state = GetState(quest, serverTime);
    return state == QuestState::InProgress || state == QuestState::Completed;
}

// Null objectives are skipped, and a quest with no objectives counts as completed, since all_of
// holds for an empty list.
bool QuestsProgressionData::IsQuestObjectivesCompleted(QuestProgressionData* progress,
                                                       const QuestConfig& config) const {
    return std::ranges::all_of(config.objectives, [&](const std::shared_ptr<const AQuestObjectiveConfig>& objective) {
        return objective == nullptr || IsQuestObjectiveCompleted(progress, config, *objective);
    });
}

// Looks only at the started flag and the objectives. Unlike GetState, it ignores claims and the
// schedule, so it can be true for a quest that GetState reports as claimed.
bool QuestsProgressionData::IsQuestStartedAndObjectivesCompleted(const QuestInstanceConfig& quest) const {
    return quest.progress != nullptr && quest.config != nullptr && quest.progress->started &&
           IsQuestObjectivesCompleted(quest.progress.get(), *quest.config);
}

// Sums over the objectives

int QuestsProgressionData::GetProgressValue(const QuestInstanceConfig& quest, bool capToTarget) const {
    if (quest.progress == nullptr || !quest.progress->started || quest.config == nullptr) {
        return 0;
    }
    int sum = 0;
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : quest.config->objectives) {
        if (objective != nullptr) {
            // The cap applies to each objective before summing, so a surplus in one cannot hide a
            // gap in another. Values of 15 and 2 against targets of 10 each give 12 of 20 when
            // capped, but 17 when not.
            sum += GetQuestObjectiveProgressValue(quest, *objective, capToTarget);
        }
    }
    return sum;
}

int QuestsProgressionData::GetProgressTarget(const QuestInstanceConfig& quest) const {
    if (quest.config == nullptr) {
        return 0;
    }
    int sum = 0;
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : quest.config->objectives) {
        if (objective != nullptr) {
            sum += GetQuestObjectiveProgressTarget(quest, *objective);
        }
    }
    return sum;
}

int QuestsProgressionData::GetTimesClaimed(const QuestInstanceConfig* quest) {
    return quest != nullptr && quest->progress != nullptr ? quest->progress->timesClaimed : 0;
}

// For a repeatable quest the objective that is furthest behind decides; for others the answer is 1
// exactly while the state is completed, so a claimed quest gives 0.
int QuestsProgressionData::GetTimesClaimable(const QuestConfig& config, const QuestInstanceConfig& quest) const {
    if (quest.progress == nullptr || !quest.progress->started) {
        return 0;
    }
    if (!config.repeatable) {
        return GetState(&quest, quest.progress.get(), config, TimeManager::ServerTimeUtc()) == QuestState::Completed
                   ? 1
                   : 0;
    }
    if (config.objectives.empty()) {
        return 0;
    }
    // The maximum serves as a mark for "no objective seen". If the list holds nothing but nulls it
    // is still there at the end and becomes 0.
    int least = std::numeric_limits<int>::max();
    for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : config.objectives) {
        if (objective != nullptr) {
            least = std::min(least, GetTimesQuestObjectiveCompleted(quest.progress.get(), config, *objective));
        }
    }
    return least == std::numeric_limits<int>::max() ? 0 : std::max(least, 0);
}

// Objectives

int QuestsProgressionData::GetQuestObjectiveProgressValue(const QuestInstanceConfig& quest,
                                                          const AQuestObjectiveConfig& objective,
                                                          bool capToTarget) const {
    if (quest.config == nullptr) {
        return 0;
    }
    return GetQuestObjectiveProgressValue(quest.progress.get(), *quest.config, objective, capToTarget);
}

// Without a record the value is 0, even for objectives read from the player's state rather than
// from the record.
int QuestsProgressionData::GetQuestObjectiveProgressValue(QuestProgressionData* progress, const QuestConfig& config,
                                                          const AQuestObjectiveConfig& objective,
                                                          bool capToTarget) const {
    if (progress == nullptr) {
        return 0;
    }
    const int value = GetUncappedObjectiveValue(*progress, objective);
    return capToTarget ? std::min(value, GetQuestObjectiveProgressTarget(progress, config, objective)) : value;
}

// Finds where the value lives by the objective's kind. Hero, attunement, collection, ability,
// spell, other-player and daily objectives are read live from elsewhere, so they can change
// without the quest's record being touched; item objectives are summed from per-item counts, and
// the remaining kinds use the count stored under `objectiveIndex`.
int QuestsProgressionData::GetUncappedObjectiveValue(QuestProgressionData& progress,
                                                     const AQuestObjectiveConfig& objective) const {
    if (objective.As<HeroLevelQuestObjectiveConfig>() != nullptr) {
        return Root().hero.level;
    }
    if (objective.As<AttunementLevelQuestObjectiveConfig>() != nullptr) {
        return Root().heroSpells.attunementLevel;
    }
    if (objective.As<AItemQuestObjectiveConfig>() != nullptr) {
        return GetItemObjectiveProgressValue(&progress, objective);
    }
    if (const auto* collection = objective.As<CollectionQuestObjectiveConfig>()) {
        return Root().units.GetCollectionRequirementProgress(&collection->collectionRequirements);
    }
    if (const auto* ability = objective.As<UnitAbilityLevelObjectiveConfig>()) {
        return Root().units.GetAbilityLevel(ability->unit, ability->abilityType);
    }
    if (const auto* spellLevel = objective.As<SpellLevelObjectiveConfig>()) {
        const SpellProgressionData* spell = Root().heroSpells.GetSpell(spellLevel->spellItem);
        return spell != nullptr ? spell->level : 0;
    }
    if (const auto* otherPlayers = objective.As<OtherPlayersQuestObjectiveConfig>()) {
        if (otherPlayers->completedQuest == nullptr) {
            return 0;
        }
        const OtherPlayerQuestProgress* record = GetOtherPlayerQuestProgress(*otherPlayers->completedQuest);
        return record != nullptr ? record->GetNumValidPlayers() : 0;
    }
    if (objective.As<DailyQuestsObjectiveConfig>() != nullptr) {
        return GetNumCompletedDailyQuests();
    }
    const QuestObjectiveProgress* entry = progress.GetObjectiveProgress(objective.objectiveIndex);
    return entry != nullptr ? entry->progress : 0;
}

int QuestsProgressionData::GetItemObjectiveProgressValue(QuestProgressionData* progress,
                                                         const AQuestObjectiveConfig& objective) const {
    if (progress == nullptr) {
        return 0;
    }
    const QuestObjectiveProgress* entry = progress->GetObjectiveProgress(objective.objectiveIndex);
    if (entry == nullptr) {
        return 0;
    }
    int sum = 0;
    // Counts are kept per item id and filtered on reading, so the sum follows what the objective
    // accepts now. Ids that the content no longer knows add nothing.
    for (const auto& [itemId, count] : entry->progressById) {
        const ItemConfig* item = Content().GetItem(itemId, false);
        if (item != nullptr && AcceptsItem(objective, *item)) {
            sum += count;
        }
    }
    return sum;
}

int QuestsProgressionData::GetQuestObjectiveProgressTarget(const QuestInstanceConfig& quest,
                                                           const AQuestObjectiveConfig& objective) const {
    if (quest.config == nullptr) {
        return objective.targetValue;
    }
    return GetQuestObjectiveProgressTarget(quest.progress.get(), *quest.config, objective);
}

// For a repeatable quest the target grows with each claim, as the count runs on from one round to
// the next. With a `targetValue` of 10 and two claims made, the target is 30, so a count of 25 is
// not yet enough.
int QuestsProgressionData::GetQuestObjectiveProgressTarget(const QuestProgressionData* progress,
                                                           const QuestConfig& config,
                                                           const AQuestObjectiveConfig& objective) const {
    // The target is the number of daily quests that count at this moment, and `targetValue` is
    // ignored. It can move: four claimed of four is complete, but if a fifth becomes active the
    // objective is open again.
    if (objective.As<DailyQuestsObjectiveConfig>() != nullptr) {
        return GetNumAvailableDailyQuests();
    }
    const int multiplier = progress != nullptr && config.repeatable ? progress->timesClaimed + 1 : 1;
    return objective.targetValue * multiplier;
}

int QuestsProgressionData::GetTimesQuestObjectiveCompleted(const QuestInstanceConfig& quest,
                                                           const AQuestObjectiveConfig& objective) const {
    if (quest.config == nullptr) {
        return 0;
    }
    return GetTimesQuestObjectiveCompleted(quest.progress.get(), *quest.config, objective);
}

int QuestsProgressionData::GetTimesQuestObjectiveCompleted(QuestProgressionData* progress, const QuestConfig& config,
                                                           const AQuestObjectiveConfig& objective) const {
    const int target = GetQuestObjectiveProgressTarget(progress, config, objective);
    // Guards the division. It also means that an objective with a target of 0 is never completed,
    // for instance the daily one while no daily quest counts.
    if (target == 0) {
        return 0;
    }
    // The value is capped at the target, so with a positive target the quotient does not pass 1:
    // 25 of 30 gives 0, while 30 or 70 of 30 gives 1.
    const int value = GetQuestObjectiveProgressValue(progress, config, objective, true);
    // In single precision, as the server counts it.
    return static_cast<int>(std::floor(static_cast<float>(value) / static_cast<float>(target)));
}

bool QuestsProgressionData::IsQuestObjectiveCompleted(const QuestInstanceConfig& quest,
                                                      const AQuestObjectiveConfig& objective) const {
    return GetTimesQuestObjectiveCompleted(quest, objective) > 0;
}

bool QuestsProgressionData::IsQuestObjectiveCompleted(QuestProgressionData* progress, const QuestConfig& config,
                                                      const AQuestObjectiveConfig& objective) const {
    return GetTimesQuestObjectiveCompleted(progress, config, objective) > 0;
}

// Acceptance

bool QuestsProgressionData::AcceptsItem(const AQuestObjectiveConfig& objective, const ItemConfig& item) {
    const auto* itemObjective = objective.As<AItemQuestObjectiveConfig>();
    if (itemObjective == nullptr) {
        return false;
    }
    if (!itemObjective->items.empty()) {
        return std::ranges::any_of(itemObjective->items, [&item](const ItemConfig* listed) {
            return listed != nullptr && listed->id == item.id;
        });
    }
    if (itemObjective->filters) {
        return itemObjective->filters->Match(item.allTags);
    }
    return false;
}

bool QuestsProgressionData::AcceptsProduct(const PurchaseProductsQuestObjectiveConfig& objective,
                                           const Product& product) {
    if (!objective.products.empty()) {
        return std::ranges::any_of(objective.products, [&product](const std::shared_ptr<const Product>& listed) {
            // Compared by address, unlike items, so `product` must be the very object the content
            // holds; an equal copy would not match.
            return listed.get() == &product;
        });
    }
    if (objective.filters) {
        return objective.filters->Match(product.allTags);
    }
    return false;
}

// A requirement that names a single unit is matched by unit asset alone, without regard to rank.
// Any other requirement is tested with the player's current rank of the unit, so the answer can
// change as the unit is upgraded.
bool QuestsProgressionData::AcceptsUnit(const CollectionQuestObjectiveConfig& objective,
                                        const UnitTypeConfig& unit) const {
    const LineupFiltersConfig& requirements = objective.collectionRequirements;
    if (requirements.IsSingleUnitFilter()) {
        const UnitTypeConfig* filterUnit = requirements.GetSingleUnitFilterUnit();
        return filterUnit != nullptr && filterUnit->GetUnitAsset() == unit.GetUnitAsset();
    }
    return requirements.MatchesAllFilters(&unit, Root().units.GetUnitRank(&unit));
}

// Narrower than the set of kinds that GetUncappedObjectiveValue reads from outside the quest's
// record: ability-level, spell-level and other-player objectives give false here.
bool QuestsProgressionData::IsObjectivePlayerStateBased(const AQuestObjectiveConfig* objective) {
    return objective != nullptr && (objective->As<HeroLevelQuestObjectiveConfig>() != nullptr ||
                                    objective->As<CollectionQuestObjectiveConfig>() != nullptr ||
                                    objective->As<DailyQuestsObjectiveConfig>() != nullptr ||
                                    objective->As<AttunementLevelQuestObjectiveConfig>() != nullptr);
}

// The daily chest

bool QuestsProgressionData::IsDailyQuestActive(const QuestInstanceConfig& quest) const {
    if (quest.config == nullptr || !quest.config->IsDailyQuest()) {
        return false;
    }
    // A quest that was started or claimed goes on counting even when it is no longer in schedule.
    // Otherwise the total for the daily chest would shrink as the player worked through the
    // quests.
    if ((quest.progress != nullptr && quest.progress->started) || IsClaimedInThisSchedulerSlot(quest) ||
        IsClaimedSinceDailyChestQuestStarted(quest)) {
        return true;
    }
    return IsInSchedule(quest) && IsQuestUnlocked(quest, false);
}

// Leaves out the quest that asks for all daily quests to be done, which would otherwise have to
// wait for itself.
bool QuestsProgressionData::CountQuestForCompleteAllDailyQuestsQuest(const QuestInstanceConfig& quest) const {
    return quest.config != nullptr && quest.config->IsDailyQuest() && !standardQuests.IsCompleteAllDailyQuest(quest) &&
           IsDailyQuestActive(quest);
}

int QuestsProgressionData::GetNumAvailableDailyQuests() const {
    int count = 0;
    for (const QuestInstancePtr& quest : GetAllQuests(QuestType::Daily)) {
        if (CountQuestForCompleteAllDailyQuestsQuest(*quest)) {
            ++count;
        }
    }
    return count;
}

int QuestsProgressionData::GetNumCompletedDailyQuests() const {
    int count = 0;
    for (const QuestInstancePtr& quest : GetAllQuests(QuestType::Daily)) {
        // Only claimed quests count; one whose objectives are met but whose reward has not been
        // taken does not.
        if (quest->progress != nullptr && quest->progress->claimed &&
            CountQuestForCompleteAllDailyQuestsQuest(*quest)) {
            ++count;
        }
    }
    return count;
}

// Both numbers pass through the same filter, and the minimum keeps `completed` from ever exceeding
// `max`. With no daily quest active both are 0, so a caller that divides by `max` must allow for
// that.
QuestsProgressionData::DailyQuestChestProgress QuestsProgressionData::GetDailyQuestChestProgress() const {
    const int available = GetNumAvailableDailyQuests();
    return {.completed = std::min(GetNumCompletedDailyQuests(), available), .max = available};
}

}  // namespace grix
