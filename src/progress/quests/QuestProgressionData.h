#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace grix {

class Archive;
struct AQuestObjectiveConfig;

/// A quest is in exactly one of these; filters combine them. Failed is a started quest that ran out of time.
GRIX_FLAGS(QuestState, NotStarted = 1, InProgress = 2, Completed = 4, Claimed = 8, Failed = 16);

/// The counts of one objective.
struct QuestObjectiveProgress {
    int progress = 0;
    /// The item objectives count here instead, by item id.
    OrderedMap<std::string, int> progressById;
    /// When it lists any, only what happens in one of these live events counts.
    std::optional<std::vector<std::string>> liveEventIds;

    // These return the new count.
    int AddProgress(int value);
    int AddProgress(const std::string& itemId, int value);

    void LimitProgress(int max);
    int GetProgress(const std::string& itemId) const;
    int GetProgress(const std::vector<std::string>& itemIds) const;
    /// Adds up to the limit, and returns whether the count grew.
    bool Progress(int value, int max);
    /// An empty id stands for no live event.
    bool MatchLiveEvent(const std::string& liveEventId) const;

    void Describe(Archive& archive);
};

/// The saved state of one quest, or of all steps of a ladder that share it. The quest instances link to it, so everyone
/// holds it as `std::shared_ptr<QuestProgressionData>`.
struct QuestProgressionData {
    bool started = false;
    bool claimed = false;
    int timesClaimed = 0;
    /// By the server's clock.
    std::optional<DateTime> startedOn;
    /// By the client's clock.
    std::optional<DateTime> claimedOn;
    /// By objective index. Absent until the quest has been started; asking for an entry lengthens it.
    std::optional<std::vector<QuestObjectiveProgress>> objectivesProgress;

    /// Begins a new run with empty counts.
    void Start(DateTime startTime);
    /// Goes on after a claim, with the counts as they are.
    void Resume();
    void Claim(DateTime clientNow);

    /// Null without a list. Valid until the list grows.
    QuestObjectiveProgress* GetObjectiveProgress(int objectiveIndex);
    void SetObjectiveProgress(int objectiveIndex, QuestObjectiveProgress objectiveProgress);
    /// Those of the first objective that has such a list, or null.
    const std::vector<std::string>* GetObjectiveLiveEvents() const;

    // As those of QuestObjectiveProgress.
    int AddProgress(int objectiveIndex, int value);
    int AddProgress(int objectiveIndex, const std::string& itemId, int value);
    void LimitProgress(int objectiveIndex, int max);
    int GetProgress(int objectiveIndex);
    int GetProgress(int objectiveIndex, const std::string& itemId);
    int GetProgress(int objectiveIndex, const std::vector<std::string>& itemIds);
    /// Counts nothing when the objective is tied to other live events.
    bool Progress(const AQuestObjectiveConfig& objective, int value, int max, const std::string& liveEventId);

    void Describe(Archive& archive);

private:
    QuestObjectiveProgress& GetOrCreateObjectiveProgress(int objectiveIndex);
};

}  // namespace grix
