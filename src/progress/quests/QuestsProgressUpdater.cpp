/*
 * Turns game events into quest progress. Handlers, some subscribed in Init and others called
 * directly, gather the active objectives of one type that pass a filter, then either add to the
 * stored counts or just announce through onQuestProgress that a value may have changed. Stored
 * counts go through ProgressQuest or, for items, ProgressItemObjective, which cap the count, note
 * where the growth began and then raise the event. Two maps keyed by quest and objective hold that
 * note and the values saved ahead of unit changes, so a "pre" event has to come before its
 * matching change event.
 */
#include "progress/quests/QuestsProgressUpdater.h"

#include <fmt/format.h>

#include "base/Strings.h"
#include "battle/modes/EncounterEndData.h"
#include "content/items/ItemConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "content/store/ProductExtension.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "progress/UserProgressionData.h"
#include "progress/crusades/CrusadesProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"

namespace grix {

namespace {

// Quest "abc" with objective 2 gives "abc_2". The id is that of the quest, not of its shared
// state, so the steps of one ladder keep separate entries in both maps.
std::string GetQuestObjectiveId(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective) {
    return fmt::format("{}_{}", quest.questId, objective.objectiveIndex);
}

// Absent filters match nothing. An objective type for which no filter should mean "accept
// everything" has to test for that itself, as the damage objectives in OnEncounterCompleted do.
bool MatchesTags(const std::optional<FiltersConfig>& filters, const std::vector<std::string>& tags) {
    return filters && filters->Match(tags);
}

}  // namespace

// Binds the handlers to the parts of the root, which must already exist. The item events are
// static members of ItemProgressionData, so they are reached through the class and not through the
// root. The two crusade handlers go through lambdas because they do not use the unit.
void QuestsProgressUpdater::Init() {
    UserProgressionData& root = Root();
    root.hero.OnHeroLevelUp.Subscribe(this, &QuestsProgressUpdater::OnHeroLevelUp);
    root.heroSpells.onAttunementLevelUp.Subscribe(this, &QuestsProgressUpdater::OnAttunementLevelUp);
    root.heroSpells.onAttunementXp.Subscribe(this, &QuestsProgressUpdater::OnAttunementXp);
    root.heroSpells.onSpellLevelUp.Subscribe(this, &QuestsProgressUpdater::OnSpellLevelUp);
    root.units.onUnitAbilityUpgraded.Subscribe(this, &QuestsProgressUpdater::OnUnitAbilityLevelUp);
    root.units.onPreUnitAdded.Subscribe(this, &QuestsProgressUpdater::OnPreUnitAdded);
    root.units.onUnitAdded.Subscribe(this, &QuestsProgressUpdater::OnUnitAdded);
    root.units.onPreUnitChanged.Subscribe(this, &QuestsProgressUpdater::OnPreUnitChanged);
    root.units.onUnitChanged.Subscribe(this, &QuestsProgressUpdater::OnUnitChanged);
    root.crusades.onUnitSacrificed.Subscribe(this, [this](const UnitTypeConfig*) { OnUnitSacrificed(); });
    root.crusades.onUnitRescued.Subscribe(this, [this](const UnitTypeConfig*) { OnUnitRescued(); });
    ItemProgressionData::onItemAdded.Subscribe(this, &QuestsProgressUpdater::OnItemAdded);
    ItemProgressionData::onItemConsumed.Subscribe(this, &QuestsProgressUpdater::OnItemConsumed);
    root.inbox.onRewardAdded.Subscribe(this, &QuestsProgressUpdater::OnRewardAdded);
    root.quests.onQuestClaimed.Subscribe(this, &QuestsProgressUpdater::OnQuestClaimed);
}

// Active objectives

template <class Kind>
std::vector<QuestsProgressUpdater::ActiveObjective<Kind>> QuestsProgressUpdater::GetActiveQuestObjectives(
    DateTime serverTime, const ObjectiveChecker<Kind>& checker) const {
    // Builds the full list before the caller acts on it, so event listeners that start or finish
    // quests do not disturb the caller's loop. Each entry pairs the quest with a plain pointer to
    // an objective owned by the quest's config. An empty checker accepts every objective of the
    // kind.
    std::vector<ActiveObjective<Kind>> active;
    for (const QuestInstancePtr& quest : Root().quests.GetActiveQuests(serverTime)) {
        for (const std::shared_ptr<const AQuestObjectiveConfig>& objective : quest->config->objectives) {
            const Kind* ofKind = objective != nullptr ? objective->As<Kind>() : nullptr;
            if (ofKind != nullptr && (!checker || checker(*ofKind))) {
                active.push_back({quest, ofKind});
            }
        }
    }
    return active;
}

// Finds the counterpart of an objective in another step of the ladder. The index and the exact
// runtime type must both agree, so an objective of another kind at the same index is no match.
const AQuestObjectiveConfig* QuestsProgressUpdater::GetMatchingObjectiveInLadder(
    const QuestConfig& questConfig, const AQuestObjectiveConfig& objective) {
    for (const std::shared_ptr<const AQuestObjectiveConfig>& candidate : questConfig.objectives) {
        const AQuestObjectiveConfig* matching = candidate.get();
        if (matching != nullptr && matching->objectiveIndex == objective.objectiveIndex &&
            typeid(*matching) == typeid(objective)) {
            return matching;
        }
    }
    return nullptr;
}

// Uses of "a", "b" and "a" again give a = 2 and b = 1, so the caller has to run its filter just
// once per distinct spell.
OrderedMap<std::string, int> QuestsProgressUpdater::GetSpellUsages(const std::vector<SpellInGameEvent>& spellEvents) {
    OrderedMap<std::string, int> usages;
    for (const SpellInGameEvent& spellEvent : spellEvents) {
        usages[spellEvent.itemId] += 1;
    }
    return usages;
}

// The filter sees the item id as the only tag. With a filter that accepts just "a", the uses a, b,
// a count as 2; an objective without filters counts 0.
int QuestsProgressUpdater::GetMatchedSpellUsageCount(const EncounterEndData& encounterEndData,
                                                     const UseSpellQuestObjectiveConfig& objective) {
    int count = 0;
    for (const auto& [itemId, uses] : GetSpellUsages(encounterEndData.spellInGameEvents)) {
        if (MatchesTags(objective.spellFilters, {itemId})) {
            count += uses;
        }
    }
    return count;
}

// All steps of a ladder count in one record, so the cap is the target of the last step rather than
// of the current one. With steps of 10, 25 and 50, a count of 8 that gains 20 is stored as 28 and
// carries over to the second and third step; a cap of 10 would lose the surplus. Quests outside
// ladders use their own target.
int QuestsProgressUpdater::GetObjectiveMaxProgressValue(const QuestInstanceConfig& quest,
                                                        const AQuestObjectiveConfig& objective) {
    if (quest.config == nullptr || !quest.config->IsLadderQuest()) {
        return objective.targetValue;
    }
    const std::shared_ptr<const QuestConfig> last =
        quest.config->sequence != nullptr ? quest.config->sequence->GetLastQuest() : nullptr;
    if (const AQuestObjectiveConfig* matching =
            last != nullptr ? GetMatchingObjectiveInLadder(*last, objective) : nullptr) {
        return matching->targetValue;
    }
    // Without a counterpart in the last step, the cap falls back to this step's own target, so
    // progress past it is not kept.
    GrixLogger::LogWarning("Last ladder quest [{}] doesn't have objective matching objective {} in [{}]",
                           last != nullptr ? last->id : std::string(), objective.objectiveIndex, quest.config->id);
    return objective.targetValue;
}

// Creates the quest's record if there is none yet. Returns whether the count grew, which is false
// when it already stood at the cap or when the objective is tied to other live events. In those
// cases no event is raised.
bool QuestsProgressUpdater::ProgressQuest(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                          int value, int max, const std::string& liveEventId) {
    QuestProgressionData& record = Root().quests.GetOrCreateQuestProgress(*quest);
    // Has to be read before Progress, which overwrites the count.
    const int before = record.GetProgress(objective.objectiveIndex);
    const bool advanced = record.Progress(objective, value, max, liveEventId);
    if (advanced) {
        // Noted before the event is raised, so that a listener asking IsCountingPastTarget gets
        // the answer for this very growth.
        NoteGrowthFrom(*quest, objective, before);
        onQuestProgress(quest, objective);
    }
    return advanced;
}

// Compares the count before the growth with the quest's target. With a target of 10, going from 8
// to 28 notes false, since it started below, and going from 12 to 15 notes true. A later growth
// replaces the note.
void QuestsProgressUpdater::NoteGrowthFrom(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective,
                                           int before) {
    countingPastTarget.insert_or_assign(GetQuestObjectiveId(quest, objective),
                                        before >= Root().quests.GetQuestObjectiveProgressTarget(quest, objective));
}

// Tells about the latest noted growth only, and is false when none has been noted.
bool QuestsProgressUpdater::IsCountingPastTarget(const QuestInstanceConfig& quest,
                                                 const AQuestObjectiveConfig& objective) const {
    const bool* past = countingPastTarget.Find(GetQuestObjectiveId(quest, objective));
    return past != nullptr && *past;
}

// Announces without touching counts or the growth note, so IsCountingPastTarget keeps its earlier
// answer.
void QuestsProgressUpdater::NotifyQuestProgress(const QuestInstancePtr& quest,
                                                const AQuestObjectiveConfig& objective) const {
    onQuestProgress(quest, objective);
}

// Reaches the active quests built from this config, and passes over those not in progress, such as
// ones already completed.
void QuestsProgressUpdater::NotifyQuestProgress(const QuestConfig& questConfig,
                                                const AQuestObjectiveConfig& objective) const {
    const QuestsProgressionData& quests = Root().quests;
    for (const QuestInstancePtr& quest : quests.GetActiveQuestsByConfig(questConfig)) {
        if (quests.GetState(*quest) == QuestState::InProgress) {
            onQuestProgress(quest, objective);
        }
    }
}

template <class Kind>
void QuestsProgressUpdater::AnnounceObjectives(const ObjectiveChecker<Kind>& checker) const {
    // Adds and saves nothing: listeners are told to look at these objectives again. Used where the
    // handler has no amount to store.
    for (const ActiveObjective<Kind>& active : GetActiveQuestObjectives<Kind>(TimeManager::ServerTimeUtc(), checker)) {
        onQuestProgress(active.quest, *active.objective);
    }
}

// Simple objectives

template <class Kind>
void QuestsProgressUpdater::ProgressSimpleObjectives(int amount, const ObjectiveChecker<Kind>& checker) {
    // Takes the current server time and an empty live event id, which stands for progress made
    // outside any live event.
    ProgressSimpleObjectives<Kind>(amount, TimeManager::ServerTimeUtc(), {}, checker);
}

template <class Kind>
void QuestsProgressUpdater::ProgressSimpleObjectives(int amount, DateTime serverTime, const std::string& liveEventId,
                                                     const ObjectiveChecker<Kind>& checker) {
    // Adds the same amount to every matching objective. The time decides which quests count as
    // active, so a caller can pass the moment when something began instead of the present. A save
    // is requested as soon as one objective matched, even if its count was already at the cap.
    bool handled = false;
    for (const ActiveObjective<Kind>& active : GetActiveQuestObjectives<Kind>(serverTime, checker)) {
        ProgressQuest(active.quest, *active.objective, amount,
                      GetObjectiveMaxProgressValue(*active.quest, *active.objective), liveEventId);
        handled = true;
    }
    if (handled) {
        Root().SaveAfterFrame();
    }
}

template <class Kind>
void QuestsProgressUpdater::ProgressSimpleObjectives(DateTime serverTime, const std::string& liveEventId,
                                                     const ObjectiveProgressCounter<Kind>& progressCounter,
                                                     const ObjectiveChecker<Kind>& checker) {
    // Here each objective gets its own amount from the counter, and a save is requested only if
    // some count really grew. Without a counter nothing is progressed.
    bool advanced = false;
    for (const ActiveObjective<Kind>& active : GetActiveQuestObjectives<Kind>(serverTime, checker)) {
        if (!progressCounter) {
            continue;
        }
        // The call stands left of the "or" so that it runs for every objective. The other way
        // round, the first success would skip all that follow.
        advanced = ProgressQuest(active.quest, *active.objective, progressCounter(*active.objective),
                                 GetObjectiveMaxProgressValue(*active.quest, *active.objective), liveEventId) ||
                   advanced;
    }
    if (advanced) {
        Root().SaveAfterFrame();
    }
}

// Item objectives

template <class Kind>
void QuestsProgressUpdater::ProgressItemObjectives(const ItemConfig& item, int amount, DateTime serverTime) {
    bool changed = false;
    for (const ActiveObjective<Kind>& active : GetActiveQuestObjectives<Kind>(serverTime, {})) {
        // As above, the call comes first so that one success does not keep the remaining
        // objectives from being progressed.
        changed = ProgressItemObjective(active.quest, *active.objective, item, amount, serverTime) || changed;
    }
    if (changed) {
        Root().SaveAfterFrame();
    }
}

// Counts per item id and reads the total back through the quests. Unlike ProgressQuest it never
// creates a record: a quest without one, or without a start time, is left alone. An item that
// arrives at the very moment of the start still counts.
bool QuestsProgressUpdater::ProgressItemObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                                                  const ItemConfig& item, int amount, DateTime serverTime) {
    QuestsProgressionData& quests = Root().quests;
    QuestProgressionData* progress = quest->progress.get();
    // What was gained before the quest started does not count.
    if (!QuestsProgressionData::AcceptsItem(objective, item) || progress == nullptr || !progress->startedOn ||
        *progress->startedOn > serverTime) {
        return false;
    }
    const int limit = GetObjectiveMaxProgressValue(*quest, objective);
    const int before = std::min(limit, quests.GetQuestObjectiveProgressValue(*quest, objective, false));
    // Only the room left below the limit is added. With a limit of 10, a count of 8 and an amount
    // of 5, add is 2 and the count ends at 10; at the limit it is 0.
    const int add = std::min(amount, limit - before);
    progress->AddProgress(objective.objectiveIndex, item.id, add);
    // A count stored past the limit (as an older state may hold) stands at the limit.
    const int after = std::min(limit, quests.GetQuestObjectiveProgressValue(*quest, objective, false));
    // The total is read back rather than assumed. A mismatch is logged, and the values actually
    // read still decide below whether there was progress.
    if (before + add != after) {
        GrixLogger::LogError("Value not progressed as expected: {} != {} for {} and {}", after, before + add, item.id,
                             quest->questStateId);
    }
    // Covers the case in which nothing was added because the limit was already reached, so no
    // event is raised and no save is requested for it.
    if (before >= after) {
        return false;
    }
    GrixLogger::LogDevDebug("[Quest] Progress {} for item {} with amount {}", quest->questStateId, item.id, amount);
    // The same order as in ProgressQuest: first the note, then the event whose listeners may ask
    // for it.
    NoteGrowthFrom(*quest, objective, before);
    onQuestProgress(quest, objective);
    return true;
}

// Handlers

void QuestsProgressUpdater::OnHeroLevelUp(int level) {
    // Objectives with a target below the new level are left out. On reaching level 10, targets of
    // 10 and 20 are announced and a target of 5 is not.
    AnnounceObjectives<HeroLevelQuestObjectiveConfig>(
        [level](const HeroLevelQuestObjectiveConfig& objective) { return objective.targetValue >= level; });
}

void QuestsProgressUpdater::OnAttunementLevelUp() {
    // The event carries no level, so it is read from the hero's spells, which must have been
    // updated before the event is raised.
    const int attunementLevel = Root().heroSpells.attunementLevel;
    AnnounceObjectives<AttunementLevelQuestObjectiveConfig>(
        [attunementLevel](const AttunementLevelQuestObjectiveConfig& objective) {
            return objective.targetValue >= attunementLevel;
        });
}

void QuestsProgressUpdater::OnAttunementXp(int experienceDelta) {
    // Experience is a gain, not a total, so it is added to the stored count as it comes.
    ProgressSimpleObjectives<AttunementXpQuestObjectiveConfig>(experienceDelta);
}

void QuestsProgressUpdater::OnSpellLevelUp(const ItemConfig* spell, int level) {
    if (spell == nullptr) {
        return;
    }
    const std::vector<std::string>& tags = spell->allTags;
    ProgressSimpleObjectives<SpellLevelObjectiveConfig>(level, [&tags](const SpellLevelObjectiveConfig& objective) {
        return MatchesTags(objective.spellFilters, tags);
    });
}

void QuestsProgressUpdater::OnUnitAbilityLevelUp(const UnitTypeConfig* unit, UnitAbility ability, int newAbilityLevel) {
    if (unit == nullptr) {
        return;
    }
    // Announces objectives for this very unit, compared by id, and this ability whose target is at
    // least the new level. With a new level of 3, targets of 3 and 5 are announced and 2 is not.
    AnnounceObjectives<UnitAbilityLevelObjectiveConfig>([&](const UnitAbilityLevelObjectiveConfig& objective) {
        return objective.unit != nullptr && objective.unit->id == unit->id && objective.abilityType == ability &&
               objective.targetValue >= newAbilityLevel;
    });
}

// Shared by the handlers before and after a change, so both pick objectives by the same rule. A
// null unit gives an empty list, which is why those handlers need no check of their own.
std::vector<QuestsProgressUpdater::ActiveObjective<CollectionQuestObjectiveConfig>>
QuestsProgressUpdater::GetCollectionObjectives(const UnitTypeConfig* unit) const {
    if (unit == nullptr) {
        return {};
    }
    const QuestsProgressionData& quests = Root().quests;
    return GetActiveQuestObjectives<CollectionQuestObjectiveConfig>(
        TimeManager::ServerTimeUtc(),
        [&](const CollectionQuestObjectiveConfig& objective) { return quests.AcceptsUnit(objective, *unit); });
}

// Local additions are skipped here and in OnUnitAdded alike. The two must agree, or the later
// handler would compare with a value that was never saved or is out of date.
void QuestsProgressUpdater::OnPreUnitAdded(const UnitTypeConfig* unit, bool isLocal) {
    if (!isLocal) {
        OnPreUnitChanged(unit);
    }
}

void QuestsProgressUpdater::OnUnitAdded(const UnitTypeConfig* unit, bool isLocal) {
    if (!isLocal) {
        OnUnitChanged(unit);
    }
}

// First half of a pair: remembers each objective's value while the collection is still unchanged.
// OnUnitChanged needs it to tell growth from a change that does not matter to the quest.
void QuestsProgressUpdater::OnPreUnitChanged(const UnitTypeConfig* unit) {
    const QuestsProgressionData& quests = Root().quests;
    for (const auto& active : GetCollectionObjectives(unit)) {
        SavePreviousValue(*active.quest, *active.objective,
                          quests.GetQuestObjectiveProgressValue(*active.quest, *active.objective, true));
    }
}

// Second half of the pair. Nothing is stored as progress; the value is worked out again and
// announced if it grew. Going from 4 to 5 raises the event, while staying at 5 or dropping does
// not.
void QuestsProgressUpdater::OnUnitChanged(const UnitTypeConfig* unit) {
    const QuestsProgressionData& quests = Root().quests;
    for (const auto& active : GetCollectionObjectives(unit)) {
        const int current = quests.GetQuestObjectiveProgressValue(*active.quest, *active.objective, true);
        if (GetPreviousValue(*active.quest, *active.objective) < current) {
            onQuestProgress(active.quest, *active.objective);
        }
    }
}

void QuestsProgressUpdater::OnUnitSacrificed() {
    ProgressSimpleObjectives<CrusadeSacrificeQuestObjectiveConfig>(1);
}

void QuestsProgressUpdater::OnUnitRescued() {
    ProgressSimpleObjectives<CrusadeRescueQuestObjectiveConfig>(1);
}

void QuestsProgressUpdater::OnItemAdded(const ItemConfig* item, int amount, bool /*isCheat*/,
                                        DateTime createdOnServerTime) {
    if (item != nullptr) {
        // The creation time is passed on instead of the present, so an item that existed before
        // the quest started is not counted when its event arrives later.
        ProgressItemObjectives<ObtainItemQuestObjectiveConfig>(*item, amount, createdOnServerTime);
    }
}

void QuestsProgressUpdater::OnItemConsumed(const ItemConfig* item, int amount, DateTime serverTime) {
    if (item != nullptr) {
        // The time of use decides both which quests are active and whether the use came after the
        // quest's start.
        ProgressItemObjectives<ConsumeItemQuestObjectiveConfig>(*item, amount, serverTime);
    }
}

void QuestsProgressUpdater::OnRewardAdded(const std::shared_ptr<RewardResult>& rewardResult) {
    // Static so that the reference below stays valid when there is no result; the log line then
    // prints an empty tag list before the handler returns.
    static const std::vector<std::string> noTags;
    const std::vector<std::string>& tags = rewardResult != nullptr ? rewardResult->allTags : noTags;
    GrixLogger::LogDevDebug("[Quest] Progress ObtainReward quests with tags [{}]", Join(tags, ","));
    if (rewardResult == nullptr) {
        return;
    }
    // The amount added is the one from before merging. Objectives are matched on all tags of the
    // result, and one without filters matches none.
    ProgressSimpleObjectives<ObtainRewardQuestObjectiveConfig>(
        rewardResult->amountBeforeMerge,
        [&tags](const ObtainRewardQuestObjectiveConfig& objective) { return MatchesTags(objective.filters, tags); });
}

// Claiming a quest can move the objectives that ask for finished daily quests. They are merely
// announced, since no count is added here, and only if the claimed quest is one that counts for
// them.
void QuestsProgressUpdater::OnQuestClaimed(const QuestInstancePtr& quest) {
    if (quest != nullptr && Root().quests.CountQuestForCompleteAllDailyQuestsQuest(*quest)) {
        AnnounceObjectives<DailyQuestsObjectiveConfig>();
    }
}

// Feeds three kinds of objectives from one finished encounter: plays, damage and spell uses.
// Without an encounter or its location there is nothing to match against, so nothing is counted.
void QuestsProgressUpdater::OnEncounterCompleted(const std::shared_ptr<Encounter>& encounter,
                                                 const EncounterEndData& encounterEndData, bool raid) {
    if (encounter == nullptr || encounter->location == nullptr) {
        return;
    }
    const LocationConfig& location = *encounter->location;
    const std::vector<std::string>& tags = encounter->GetTags();
    const std::vector<std::string> lineupTags = encounter->GetTagsFromLineup();
    // Quests are chosen by when the battle started, not by when it ended. A quest that ran out
    // during the battle can still be found, and one that became active during it is not.
    const DateTime startTime = encounterEndData.startServerTime;
    // One play is added per encounter. Tags, lineup, index, victory, quitting and raiding all go
    // into the objective's own test, so a lost battle is left for that test to judge.
    ProgressSimpleObjectives<PlayQuestObjectiveConfig>(
        1, startTime, encounter->liveEventId, [&](const PlayQuestObjectiveConfig& objective) {
            return objective.IsRelevantEncounterCompletion(location, tags, lineupTags, encounter->encounterIndex,
                                                           encounterEndData.victory, encounterEndData.quit, raid);
        });
    // The damage dealt is the amount. Here an objective without encounter filters accepts every
    // encounter, unlike those tested with MatchesTags.
    ProgressSimpleObjectives<LevelDamageQuestObjectiveConfig>(
        encounterEndData.damageDealt, startTime, encounter->liveEventId,
        [&](const LevelDamageQuestObjectiveConfig& objective) {
            return !objective.encounterFilters || objective.encounterFilters->Match(tags);
        });
    // The last argument chooses the objectives that fit the encounter, the one before it counts
    // their matching spells. An encounter that fits but had no matching spell adds 0 and so causes
    // no event and no save.
    ProgressSimpleObjectives<UseSpellQuestObjectiveConfig>(
        startTime, encounter->liveEventId,
        [&](const UseSpellQuestObjectiveConfig& objective) {
            return GetMatchedSpellUsageCount(encounterEndData, objective);
        },
        [&](const UseSpellQuestObjectiveConfig& objective) {
            return objective.IsRelevantEncounterCompletion(location, tags, encounter->encounterIndex);
        });
}

void QuestsProgressUpdater::OnLocationRaided(const std::shared_ptr<Encounter>& encounter) {
    const DummyEncounterEndData endData(std::string(), true, false);
    OnEncounterCompleted(encounter, endData, true);
    ProgressSimpleObjectives<RaidQuestObjectiveConfig>(1, TimeManager::ServerTimeUtc(), {}, {});
}

// Receives no unit, so every active upgrade objective gains 1 whichever unit was upgraded. For
// ladders the count may run on to the target of the last step.
void QuestsProgressUpdater::OnUnitUpgraded() {
    for (const auto& active :
         GetActiveQuestObjectives<UpgradeUnitQuestObjectiveConfig>(TimeManager::ServerTimeUtc(), {})) {
        ProgressQuest(active.quest, *active.objective, 1,
                      GetObjectiveMaxProgressValue(*active.quest, *active.objective), {});
    }
}

// Purchases made through a live event carry its id, so objectives tied to that event can count
// them; other products pass an empty id. Buying 3 adds 3, up to the cap.
void QuestsProgressUpdater::OnProductPurchased(const Product& product, int amount) {
    const std::shared_ptr<LiveEventProgressionData> liveEvent = ProductExtension::GetLiveEvent(product);
    const std::string liveEventId = liveEvent != nullptr ? liveEvent->liveEventId : std::string();
    ProgressSimpleObjectives<PurchaseProductsQuestObjectiveConfig>(
        amount, TimeManager::ServerTimeUtc(), liveEventId,
        [&product](const PurchaseProductsQuestObjectiveConfig& objective) {
            return QuestsProgressionData::AcceptsProduct(objective, product);
        });
}

// Replaces any value saved earlier. Entries are not removed after use, so a comparison is
// meaningful only right after a fresh save.
void QuestsProgressUpdater::SavePreviousValue(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective,
                                              int value) {
    previousProgressValues.insert_or_assign(GetQuestObjectiveId(quest, objective), value);
}

// A quest that became active between the two events has no saved value. The current value is
// returned then, which OnUnitChanged sees as no growth, so a warning is logged and no progress is
// announced.
int QuestsProgressUpdater::GetPreviousValue(const QuestInstanceConfig& quest,
                                            const AQuestObjectiveConfig& objective) const {
    const std::string id = GetQuestObjectiveId(quest, objective);
    if (const int* stored = previousProgressValues.Find(id)) {
        return *stored;
    }
    GrixLogger::LogWarning("No previous progress saved for quest {}", id);
    return Root().quests.GetQuestObjectiveProgressValue(quest, objective, true);
}

}  // namespace grix
