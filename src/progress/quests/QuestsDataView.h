#pragma once

#include <functional>
#include <string>

#include "base/Enum.h"
#include "progress/ProgressRecord.h"
#include "progress/quests/GameConfigQuestInstances.h"
#include "progress/quests/QuestProgressionData.h"

namespace grix {

struct QuestSequence;
struct QuestsProgressionData;
struct UnitTypeConfig;

/// What a quest screen shows of a quest's state.
GRIX_FLAGS(QuestDisplayState, None = 0, NotStarted = 1, InProgress = 2, Completed = 4, Claimed = 8, Failed = 16,
           ProductLocked = 32, Teased = 64, GenericLocked = 128);

/// The read-only view of the quests that every quest screen uses: display states, visibility, the one quest that
/// stands for a chain or ladder, sorting, red dots and claimable ladder steps. Changes no quest. Owned by
/// UserProgressionData, bound to its quests on load; it has nothing to save.
struct QuestsDataView : ProgressRecord {
    using Sort = std::function<void(QuestInstanceList&)>;

    void Describe(Archive& archive);
    void OnLoad(QuestsProgressionData& quests);
    /// Late in every frame: the story quests are listed anew next time.
    void Update() { allStoryQuestsCacheValid = false; }

    QuestDisplayState GetQuestDisplayState(const QuestInstanceConfig& quest) const;
    QuestDisplayState GetQuestDisplayState(const QuestInstanceConfig& quest, QuestState state) const;

    bool IsQuestVisible(const QuestInstanceConfig& quest, bool hideCompletedQuests) const;
    bool IsQuestVisible(const QuestInstanceConfig& quest, QuestState state, bool hideCompletedQuests) const;
    bool IsHiddenLadderIndex(const QuestInstanceConfig& quest) const;
    bool IsHiddenChainIndex(const QuestInstanceConfig& quest) const;

    /// The quest that stands for the quest's chain or ladder: the first open one, else the last claimed, else the
    /// first.
    QuestInstancePtr GetVisibleQuestInSequence(const QuestInstanceConfig& quest) const;
    /// Its chain when it has one or is in no ladder, else its ladder.
    const QuestSequence& GetQuestInSequence(const QuestInstanceConfig& quest) const;
    QuestInstancePtr GetLatestActionableQuestInSequence(const QuestSequence& sequence) const;
    QuestInstancePtr GetLastClaimedQuestInSequence(const QuestSequence& sequence) const;

    /// Appends the visible quests of the location, sorted by `sort` and then, if asked, by priority.
    void GetVisibleQuestsForDisplayLocation(QuestInstanceList& result, const std::string& displayLocation,
                                            bool hideCompletedQuests, const Sort& sort, bool sortByPriority) const;
    void RemoveInvisibleQuests(QuestInstanceList& quests, bool hideCompletedQuests) const;
    void SortQuestsByState(QuestInstanceList& quests) const;
    /// Most points first.
    void SortQuestsByPoints(QuestInstanceList& quests) const;
    void SortQuestsByPriority(QuestInstanceList& quests, const std::string& displayLocation) const;

    /// Valid until the next call.
    const QuestInstanceList& GetAllVisibleQuests(QuestType questType, std::optional<QuestState> questState = {});
    QuestInstancePtr GetVisibleQuestForUnitProfileMenu(const UnitTypeConfig& unit);
    bool IsVisibleQuestForCreature(const QuestInstanceConfig& quest, const UnitTypeConfig& unit) const;
    static bool IsQuestForCreature(const QuestInstanceConfig& quest, const UnitTypeConfig& unit);

    bool IsShowingRedDot(const QuestInstanceConfig& quest, bool& completed) const;
    static bool IsNotificationVisible(QuestDisplayState displayState);
    int GetLiveEventPoints(const QuestInstanceConfig& quest, bool& hasLiveEvent) const;
    /// How many steps of the quest's ladder are completed; more than one when one stretch of progress did several.
    int GetNumClaimableInLadder(const QuestInstanceConfig& quest, bool& hasMoreToClaim) const;

private:
    static constexpr const char* kHideIfObjectiveCantBeCompleted = "HideIfObjectiveCantBeCompleted";

    bool IsTeased(const QuestInstanceConfig& quest) const;
    bool IsInsideTimes(const QuestInstanceConfig& quest) const;
    const QuestsProgressionData& Quests() const;

    QuestsProgressionData* questsProgressionData = nullptr;
    QuestInstanceList allQuests;
    QuestInstanceList allQuestsFiltered;
    QuestInstanceList allStoryQuestsCache;
    bool allStoryQuestsCacheValid = false;
};

}  // namespace grix
