#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/quests/QuestConfig.h"

namespace grix {

struct LiveEventProgressionData;
struct QuestInstanceConfig;
struct QuestProgressionData;

/// An instance's place among the instances of its ladder or chain.
struct QuestSequence {
    QuestSequenceType type = QuestSequenceType::Ladder;
    bool isInitialized = false;
    int index = 0;

    /// One slot per quest of the sequence, empty where a quest has no instance.
    std::vector<std::weak_ptr<QuestInstanceConfig>> sequence;

    int displayIndex() const { return index + 1; }
    int count() const { return static_cast<int>(sequence.size()); }

    /// Null for an empty slot and outside the sequence.
    std::shared_ptr<QuestInstanceConfig> GetQuest(int slot) const;

    void Init(QuestSequenceType sequenceType, std::vector<std::weak_ptr<QuestInstanceConfig>> slots, int ownIndex);
};

/// A quest as offered to the player, by the server, the client or a live event. A sync can replace it, so everyone
/// holds it as `std::shared_ptr<QuestInstanceConfig>`.
struct QuestInstanceConfig {
    std::string questId;
    std::string questConfigId;
    std::string questStateId;
    std::string questGroupInstanceId;
    std::optional<DateTime> startsOn;
    std::optional<DateTime> endsOn;
    std::optional<LockInstanceConfig> availabilityLock;

    // Links made while running; they are not saved.
    std::shared_ptr<const QuestConfig> config;
    std::shared_ptr<QuestProgressionData> progress;
    std::weak_ptr<LiveEventProgressionData> parentLiveEvent;
    QuestSequence chain;
    QuestSequence ladder;

    bool isPartOfLadder() const { return ladder.isInitialized; }
    bool isPartOfChain() const { return chain.isInitialized; }
    bool isPartOfSequence() const { return isPartOfLadder() || isPartOfChain(); }
    int GetSequenceIndex() const;

    /// Links a live event's instance to its state, its event and its config. False when the content lacks the quest.
    bool InitLiveEventModel(std::shared_ptr<QuestProgressionData> questProgress,
                            std::weak_ptr<LiveEventProgressionData> liveEvent, const GameConfig& gameConfig);
    void SetProgress(std::shared_ptr<QuestProgressionData> questProgress) { progress = std::move(questProgress); }

    /// From `startsOn` up to, but not at, `endsOn`.
    bool IsAvailableAtTime(DateTime serverTime) const;
    std::string ToString() const;

    void Describe(Archive& archive);
};

/// Links the instances of each sequence to one another. Linking again replaces the earlier links.
namespace QuestSequencesHelper {

using QuestInstances = std::vector<std::shared_ptr<QuestInstanceConfig>>;

void InitQuestSequences(const QuestInstances& questInstances);
void InitQuestChains(const QuestInstances& questInstances);
void InitQuestLadders(const QuestInstances& questInstances);
void InitSequences(const QuestInstances& questInstances, QuestSequenceType sequenceType);
bool IsValidQuestForSequenceType(const QuestInstanceConfig& quest, QuestSequenceType type);

/// The sequence's id, with the group instance's when there is one. Empty without a sequence.
std::string GetQuestSequenceId(const QuestInstanceConfig& quest);

}  // namespace QuestSequencesHelper

}  // namespace grix
