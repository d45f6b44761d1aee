/*
 * Ties the quests offered to the player to their content, and ties the instances of one ladder or
 * chain to one another. InitSequences groups instances by sequence and group instance, then gives
 * each member a copy of the group's slots and its own index. It reads the sequence through the
 * instance's config, so the config must be linked before the sequences are. The links between
 * instances are weak, because each instance is in its own slot list and shared pointers would keep
 * the whole group alive.
 */
#include "content/quests/QuestInstanceConfig.h"

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "core/collections/ListExtensions.h"

namespace grix {

std::shared_ptr<QuestInstanceConfig> QuestSequence::GetQuest(int slot) const {
    return Get(sequence, slot).lock();
}

void QuestSequence::Init(QuestSequenceType sequenceType, std::vector<std::weak_ptr<QuestInstanceConfig>> slots,
                         int ownIndex) {
    type = sequenceType;
    sequence = std::move(slots);
    index = ownIndex;
    isInitialized = true;
}

// 0 is both the first place and the answer outside a sequence; isPartOfSequence tells them apart.
int QuestInstanceConfig::GetSequenceIndex() const {
    if (isPartOfChain()) {
        return chain.index;
    }
    return isPartOfLadder() ? ladder.index : 0;
}

// Progress and event are linked even when the result is false; only the config is then null.
bool QuestInstanceConfig::InitLiveEventModel(std::shared_ptr<QuestProgressionData> questProgress,
                                             std::weak_ptr<LiveEventProgressionData> liveEvent,
                                             const GameConfig& gameConfig) {
    progress = std::move(questProgress);
    parentLiveEvent = std::move(liveEvent);
    config = gameConfig.GetQuest(questConfigId);
    return config != nullptr;
}

// A missing bound is open. With a start of 10:00 and an end of 12:00, 10:00 is inside and 12:00 is
// not.
bool QuestInstanceConfig::IsAvailableAtTime(DateTime serverTime) const {
    return (!startsOn || *startsOn <= serverTime) && (!endsOn || serverTime < *endsOn);
}

std::string QuestInstanceConfig::ToString() const {
    return fmt::format("questConfigId: {} questId: {}", questConfigId, questId);
}

void QuestInstanceConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, questId, questConfigId, questStateId, questGroupInstanceId, startsOn, endsOn,
                availabilityLock);
}

namespace QuestSequencesHelper {

void InitQuestSequences(const QuestInstances& questInstances) {
    InitQuestChains(questInstances);
    InitQuestLadders(questInstances);
}

void InitQuestChains(const QuestInstances& questInstances) {
    InitSequences(questInstances, QuestSequenceType::Chain);
}

void InitQuestLadders(const QuestInstances& questInstances) {
    InitSequences(questInstances, QuestSequenceType::Ladder);
}

// Takes a first pass to fill the slots and a second to hand them out, so that every copy is
// complete. For a sequence of three quests with instances of the first and last, both get three
// slots with the middle one empty, and indexes 0 and 2. The list must hold no null instance.
void InitSequences(const QuestInstances& questInstances, QuestSequenceType sequenceType) {
    // The sequence is part of the key because ids joined with "-" can collide, and the slots must fit the sequence.
    using GroupKey = std::pair<const QuestSequenceConfig*, std::string>;
    OrderedMap<GroupKey, std::vector<std::weak_ptr<QuestInstanceConfig>>> groups;
    for (const std::shared_ptr<QuestInstanceConfig>& quest : questInstances) {
        if (!IsValidQuestForSequenceType(*quest, sequenceType)) {
            continue;
        }
        const QuestSequenceConfig* sequence = quest->config->sequence;
        auto& slots = groups[{sequence, quest->questGroupInstanceId}];
        // Instances in one group share a sequence, so later calls keep the size and the slots
        // already filled.
        slots.resize(sequence->questConfigs.size());
        // A second instance of the same quest in a group takes over the slot. An index outside the
        // sequence throws.
        slots.at(quest->config->sequenceIndex) = quest;
    }

    for (const auto& [key, slots] : groups) {
        for (int index = 0; index < std::ssize(slots); ++index) {
            if (const std::shared_ptr<QuestInstanceConfig> quest = slots[index].lock()) {
                QuestSequence& place = sequenceType == QuestSequenceType::Chain ? quest->chain : quest->ladder;
                place.Init(sequenceType, slots, index);
            }
        }
    }
}

bool IsValidQuestForSequenceType(const QuestInstanceConfig& quest, QuestSequenceType type) {
    return quest.config != nullptr && quest.config->sequence != nullptr && quest.config->sequence->sequenceType == type;
}

// Sequence "a" with group "b" gives "a-b"; without a group it stays "a".
std::string GetQuestSequenceId(const QuestInstanceConfig& quest) {
    if (quest.config == nullptr || quest.config->sequence == nullptr) {
        return {};
    }
    const std::string& sequenceId = quest.config->sequence->id;
    return quest.questGroupInstanceId.empty() ? sequenceId : sequenceId + "-" + quest.questGroupInstanceId;
}

}  // namespace QuestSequencesHelper

}  // namespace grix
