/*
 * Ties a live event's quest instances to the progress states they share. Both sit in maps joined
 * by the quest state id: InitModel binds a whole event, and the two AddNew methods merge in later
 * arrivals. States have to be merged before instances, because Bind hands a quest whatever state
 * the map holds at that moment. Whenever quests are bound, the sequences are rebuilt over the full
 * set, not just the new ones.
 */
#include "progress/events/LiveEventQuestsProgressionData.h"

#include "base/Archive.h"
#include "core/logging/GrixLogger.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/quests/QuestProgressionData.h"

namespace grix {

void LiveEventQuestsProgressionData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, quests);
    GRIX_FIELDS(archive, states);
    GRIX_FIELDS(archive, numClaimedQuests, seenQuests);
}

bool LiveEventQuestsProgressionData::InitModel(const std::shared_ptr<LiveEventProgressionData>& parentLiveEvent,
                                               const GameConfig& gameConfig) {
    bool valid = true;
    // Goes on after a failure, so that each quest gets its chance to bind and to report. One
    // failure still makes the whole result false, and the sequences are then left unbuilt.
    for (const auto& [id, quest] : quests) {
        if (quest == nullptr || !Bind(*quest, parentLiveEvent, gameConfig)) {
            valid = false;
        }
    }
    if (valid) {
        RebuildSequences();
    }
    return valid;
}

void LiveEventQuestsProgressionData::AddNewQuestStates(
    const OrderedMap<std::string, std::shared_ptr<QuestProgressionData>>& newStates) {
    for (const auto& [stateId, state] : newStates) {
        if (!states.contains(stateId)) {
            SetProgress(stateId, state);
        }
    }
}

void LiveEventQuestsProgressionData::AddNewQuestInstances(
    const std::shared_ptr<LiveEventProgressionData>& parentLiveEvent, const GameConfig& gameConfig,
    const OrderedMap<std::string, std::shared_ptr<QuestInstanceConfig>>& newQuests) {
    int added = 0;
    for (const auto& [questId, quest] : newQuests) {
        if (quests.contains(questId)) {
            continue;
        }
        // Unlike in InitModel, a quest that fails here is only left out; the others still go in.
        if (quest == nullptr || !Bind(*quest, parentLiveEvent, gameConfig)) {
            GrixLogger::LogError("Failed to add quest {} to live event: {}", questId,
                                 parentLiveEvent != nullptr ? parentLiveEvent->liveEventId : "");
            continue;
        }
        quests[questId] = quest;
        ++added;
    }
    // Done once after the loop, since each rebuild walks all the quests.
    if (added > 0) {
        RebuildSequences();
    }
}

void LiveEventQuestsProgressionData::SetProgress(const std::string& questStateId,
                                                 std::shared_ptr<QuestProgressionData> state) {
    for (const auto& [id, quest] : quests) {
        if (quest != nullptr && quest->questStateId == questStateId) {
            quest->SetProgress(state);
        }
    }
    // Comes last because the move empties the pointer that the loop above hands to each matching
    // quest.
    states[questStateId] = std::move(state);
}

std::shared_ptr<QuestProgressionData> LiveEventQuestsProgressionData::GetQuestProgress(
    std::string_view questStateId) const {
    return states.GetOr(questStateId);
}

std::shared_ptr<QuestInstanceConfig> LiveEventQuestsProgressionData::GetQuestInstance(std::string_view questId) const {
    return quests.GetOr(questId);
}

std::vector<std::shared_ptr<QuestInstanceConfig>> LiveEventQuestsProgressionData::GetQuestInstancesByStateId(
    std::string_view stateId) const {
    std::vector<std::shared_ptr<QuestInstanceConfig>> found;
    for (const auto& [id, quest] : quests) {
        // A quest without a state id matches nothing, even when the caller asks with an empty id.
        if (quest != nullptr && !quest->questStateId.empty() && quest->questStateId == stateId) {
            found.push_back(quest);
        }
    }
    return found;
}

bool LiveEventQuestsProgressionData::Bind(QuestInstanceConfig& quest,
                                          const std::shared_ptr<LiveEventProgressionData>& parentLiveEvent,
                                          const GameConfig& gameConfig) const {
    // A quest whose state isn't in the map is bound all the same, with the fallback of GetOr in
    // place of a state.
    return quest.InitLiveEventModel(states.GetOr(quest.questStateId), parentLiveEvent, gameConfig);
}

void LiveEventQuestsProgressionData::RebuildSequences() const {
    QuestSequencesHelper::QuestInstances instances;
    instances.reserve(quests.size());
    for (const auto& [id, quest] : quests) {
        if (quest != nullptr) {
            instances.push_back(quest);
        }
    }
    QuestSequencesHelper::InitQuestSequences(instances);
}

}  // namespace grix
