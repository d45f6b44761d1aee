#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Event.h"
#include "progress/ProgressRecord.h"
#include "progress/quests/GameConfigQuestInstances.h"

namespace grix {

struct Encounter;
struct EncounterEndData;
struct SpellInGameEvent;

struct RewardResult;

/// Turns what happens in the game into the progress of quest objectives. Owned by QuestsProgressionData.
///
/// An objective whose value is read from the player's state, such as the hero's level, has no count of its own; for
/// those it only announces that the value may have changed.
struct QuestsProgressUpdater : ProgressRecord {
    /// An objective has advanced, or may have.
    Event<const QuestInstancePtr&, const AQuestObjectiveConfig&> onQuestProgress;

    /// Starts listening to the other records. Once for the run.
    void Init();

    /// Counts the play, level-damage and use-spell objectives of the quests that were active when the battle began.
    void OnEncounterCompleted(const std::shared_ptr<Encounter>& encounter, const EncounterEndData& encounterEndData,
                              bool raid);
    /// The same for a raid, then the raid objectives.
    void OnLocationRaided(const std::shared_ptr<Encounter>& encounter);

    /// How often the battle used each spell, by item id.
    static OrderedMap<std::string, int> GetSpellUsages(const std::vector<SpellInGameEvent>& spellEvents);
    /// The uses of the spells that the objective's spell filters accept.
    static int GetMatchedSpellUsageCount(const EncounterEndData& encounterEndData,
                                         const UseSpellQuestObjectiveConfig& objective);
    /// The objective of `questConfig` in the same place and of the same kind, or null.
    static const AQuestObjectiveConfig* GetMatchingObjectiveInLadder(const QuestConfig& questConfig,
                                                                     const AQuestObjectiveConfig& objective);

    // What no record announces; the logic of the feature calls these.
    void OnUnitUpgraded();
    void OnProductPurchased(const Product& product, int amount);

    /// Adds to the objective's count, up to `max`. Announces it and returns true when the count grew.
    bool ProgressQuest(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective, int value, int max,
                       const std::string& liveEventId);
    void NotifyQuestProgress(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective) const;
    /// For every instance of the quest that is in progress.
    void NotifyQuestProgress(const QuestConfig& questConfig, const AQuestObjectiveConfig& objective) const;

    /// Where the objective's count stops. The steps of a ladder all count up to the target of its last step.
    static int GetObjectiveMaxProgressValue(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective);
    /// Whether the objective's count last grew here from a value that already stood at its own quest's target: a step
    /// of a ladder counts on for the steps after it, which is no progress of the step itself.
    bool IsCountingPastTarget(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective) const;

private:
    template <class Kind>
    struct ActiveObjective {
        QuestInstancePtr quest;
        const Kind* objective = nullptr;
    };

    /// Whether a happening counts for the objective. Without one, it counts for all.
    template <class Kind>
    using ObjectiveChecker = std::function<bool(const Kind&)>;
    /// How much a happening adds to the objective.
    template <class Kind>
    using ObjectiveProgressCounter = std::function<int(const Kind&)>;

    void OnHeroLevelUp(int level);
    void OnAttunementLevelUp();
    void OnAttunementXp(int experienceDelta);
    void OnSpellLevelUp(const ItemConfig* spell, int level);
    void OnUnitAbilityLevelUp(const UnitTypeConfig* unit, UnitAbility ability, int newAbilityLevel);
    void OnPreUnitAdded(const UnitTypeConfig* unit, bool isLocal);
    void OnUnitAdded(const UnitTypeConfig* unit, bool isLocal);
    void OnPreUnitChanged(const UnitTypeConfig* unit);
    void OnUnitChanged(const UnitTypeConfig* unit);
    void OnUnitSacrificed();
    void OnUnitRescued();
    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime createdOnServerTime);
    void OnItemConsumed(const ItemConfig* item, int amount, DateTime serverTime);
    void OnRewardAdded(const std::shared_ptr<RewardResult>& rewardResult);
    void OnQuestClaimed(const QuestInstancePtr& quest);

    template <class Kind>
    std::vector<ActiveObjective<Kind>> GetActiveQuestObjectives(DateTime serverTime,
                                                                const ObjectiveChecker<Kind>& checker) const;
    template <class Kind>
    void AnnounceObjectives(const ObjectiveChecker<Kind>& checker = {}) const;
    template <class Kind>
    void ProgressSimpleObjectives(int amount, const ObjectiveChecker<Kind>& checker = {});
    template <class Kind>
    void ProgressSimpleObjectives(int amount, DateTime serverTime, const std::string& liveEventId,
                                  const ObjectiveChecker<Kind>& checker);
    template <class Kind>
    void ProgressSimpleObjectives(DateTime serverTime, const std::string& liveEventId,
                                  const ObjectiveProgressCounter<Kind>& progressCounter,
                                  const ObjectiveChecker<Kind>& checker);
    template <class Kind>
    void ProgressItemObjectives(const ItemConfig& item, int amount, DateTime serverTime);
    bool ProgressItemObjective(const QuestInstancePtr& quest, const AQuestObjectiveConfig& objective,
                               const ItemConfig& item, int amount, DateTime serverTime);

    std::vector<ActiveObjective<CollectionQuestObjectiveConfig>> GetCollectionObjectives(
        const UnitTypeConfig* unit) const;
    void SavePreviousValue(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective, int value);
    int GetPreviousValue(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective) const;

    /// The values of the collection objectives just before a unit changed, by quest and objective.
    OrderedMap<std::string, int> previousProgressValues;
    /// For each objective counted here, by quest and objective, whether its last growth began at its own target.
    OrderedMap<std::string, bool> countingPastTarget;
    void NoteGrowthFrom(const QuestInstanceConfig& quest, const AQuestObjectiveConfig& objective, int before);
};

}  // namespace grix
