/*
 * Keeps a player's progress on one quest: its started and claimed state, plus one entry of
 * counters per objective. Calls on the quest find the objective's entry by index and pass the work
 * on to it. Plain adds and reads do nothing or give 0 until the objective list exists, which
 * starting the quest ensures, whereas the capped Progress creates the list itself. An entry holds
 * a single total and separate counts per item id, and neither feeds the other.
 */
#include "progress/quests/QuestProgressionData.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/quests/QuestObjectiveConfigs.h"

namespace grix {

int QuestObjectiveProgress::AddProgress(int value) {
    progress += value;
    return progress;
}

// An item not seen before starts from 0. These counts are not touched by LimitProgress, which caps
// the single total only.
int QuestObjectiveProgress::AddProgress(const std::string& itemId, int value) {
    int& count = progressById[itemId];
    count += value;
    return count;
}

void QuestObjectiveProgress::LimitProgress(int max) {
    progress = std::min(progress, max);
}

int QuestObjectiveProgress::GetProgress(const std::string& itemId) const {
    return progressById.GetOr(itemId, 0);
}

int QuestObjectiveProgress::GetProgress(const std::vector<std::string>& itemIds) const {
    int sum = 0;
    for (const std::string& itemId : itemIds) {
        sum += GetProgress(itemId);
    }
    return sum;
}

// Tells whether the capped total really rose. With a max of 10, adding 5 to 8 gives 10 and true;
// adding 5 again stays at 10 and gives false.
bool QuestObjectiveProgress::Progress(int value, int max) {
    const int before = progress;
    AddProgress(value);
    LimitProgress(max);
    return progress > before;
}

// An entry without live event ids accepts progress from anywhere, even with an empty id. Once it
// lists some, the given id must be among them.
bool QuestObjectiveProgress::MatchLiveEvent(const std::string& liveEventId) const {
    if (!liveEventIds || liveEventIds->empty()) {
        return true;
    }
    return !liveEventId.empty() && std::ranges::find(*liveEventIds, liveEventId) != liveEventIds->end();
}

void QuestObjectiveProgress::Describe(Archive& archive) {
    GRIX_FIELDS(archive, progress, progressById, liveEventIds);
}

// Begins a fresh run: old objective progress is dropped and an empty list put in its place.
// `timesClaimed` is kept, as it counts across runs.
void QuestProgressionData::Start(DateTime startTime) {
    started = true;
    claimed = false;
    claimedOn.reset();
    objectivesProgress.emplace();
    startedOn = startTime;
}

// Unlike Start, keeps the objective progress and both dates, so the quest goes on from where it
// stood.
void QuestProgressionData::Resume() {
    started = true;
    claimed = false;
}

// Objective progress is left as it is until the next Start.
void QuestProgressionData::Claim(DateTime clientNow) {
    claimed = true;
    started = false;
    claimedOn = clientNow;
    timesClaimed += 1;
}

// Null before the list exists or for a negative index. Otherwise a missing entry is created, so
// even the GetProgress calls can grow the list and are not const.
QuestObjectiveProgress* QuestProgressionData::GetObjectiveProgress(int objectiveIndex) {
    if (!objectivesProgress || objectiveIndex < 0) {
        return nullptr;
    }
    return &GetOrCreateObjectiveProgress(objectiveIndex);
}

QuestObjectiveProgress& QuestProgressionData::GetOrCreateObjectiveProgress(int objectiveIndex) {
    if (!objectivesProgress) {
        objectivesProgress.emplace();
    }
    const auto needed = static_cast<size_t>(std::max(objectiveIndex, 0)) + 1;
    // Grows only, filling the gap with default entries: index 2 on an empty list makes three.
    // Growing may move the entries, so a pointer or reference obtained earlier should not be kept
    // across calls. A negative index is treated as 0.
    if (objectivesProgress->size() < needed) {
        objectivesProgress->resize(needed);
    }
    return (*objectivesProgress)[static_cast<size_t>(std::max(objectiveIndex, 0))];
}

void QuestProgressionData::SetObjectiveProgress(int objectiveIndex, QuestObjectiveProgress objectiveProgress) {
    GetOrCreateObjectiveProgress(objectiveIndex) = std::move(objectiveProgress);
}

// The first entry that has a list speaks for the whole quest, even if that list is empty. The
// pointer leads into this object's own storage.
const std::vector<std::string>* QuestProgressionData::GetObjectiveLiveEvents() const {
    if (!objectivesProgress) {
        return nullptr;
    }
    for (const QuestObjectiveProgress& entry : *objectivesProgress) {
        if (entry.liveEventIds) {
            return &*entry.liveEventIds;
        }
    }
    return nullptr;
}

int QuestProgressionData::AddProgress(int objectiveIndex, int value) {
    QuestObjectiveProgress* entry = GetObjectiveProgress(objectiveIndex);
    return entry != nullptr ? entry->AddProgress(value) : 0;
}

int QuestProgressionData::AddProgress(int objectiveIndex, const std::string& itemId, int value) {
    QuestObjectiveProgress* entry = GetObjectiveProgress(objectiveIndex);
    return entry != nullptr ? entry->AddProgress(itemId, value) : 0;
}

void QuestProgressionData::LimitProgress(int objectiveIndex, int max) {
    if (QuestObjectiveProgress* entry = GetObjectiveProgress(objectiveIndex)) {
        entry->LimitProgress(max);
    }
}

int QuestProgressionData::GetProgress(int objectiveIndex) {
    const QuestObjectiveProgress* entry = GetObjectiveProgress(objectiveIndex);
    return entry != nullptr ? entry->progress : 0;
}

int QuestProgressionData::GetProgress(int objectiveIndex, const std::string& itemId) {
    const QuestObjectiveProgress* entry = GetObjectiveProgress(objectiveIndex);
    return entry != nullptr ? entry->GetProgress(itemId) : 0;
}

int QuestProgressionData::GetProgress(int objectiveIndex, const std::vector<std::string>& itemIds) {
    const QuestObjectiveProgress* entry = GetObjectiveProgress(objectiveIndex);
    return entry != nullptr ? entry->GetProgress(itemIds) : 0;
}

bool QuestProgressionData::Progress(const AQuestObjectiveConfig& objective, int value, int max,
                                    const std::string& liveEventId) {
    QuestObjectiveProgress& entry = GetOrCreateObjectiveProgress(objective.objectiveIndex);
    // Checked before anything is added, so progress from a live event that doesn't match leaves
    // the total unchanged, though the entry may just have been created.
    if (!entry.MatchLiveEvent(liveEventId)) {
        return false;
    }
    return entry.Progress(value, max);
}

void QuestProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, started, claimed, timesClaimed, startedOn, claimedOn, objectivesProgress);
}

}  // namespace grix
