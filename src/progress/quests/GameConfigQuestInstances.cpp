/*
 * Builds the client's own quest instances from the loaded content and then picks out those that
 * the standard rules refer to. The first Init fills a map for lookup by id and a list for ordered
 * scans, both pointing at the same instance objects. The standard quests are resolved through that
 * map, so their Init has to run after it and again whenever the instances are rebuilt; otherwise
 * they keep pointing at the old ones.
 */
#include "progress/quests/GameConfigQuestInstances.h"

#include "content/GameConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {

// With `allowFake` the `clientInstantiated` check is skipped, but a null config still gives null.
// The instance shares ownership of its config.
QuestInstancePtr GameConfigQuestInstances::CreateQuestInstance(const std::shared_ptr<const QuestConfig>& quest,
                                                               bool allowFake) {
    if (quest == nullptr || (!allowFake && !quest->clientInstantiated)) {
        return nullptr;
    }
    auto instance = std::make_shared<QuestInstanceConfig>();
    instance->questId = quest->id;
    instance->questConfigId = quest->id;
    instance->questStateId = quest->id;
    instance->config = quest;
    return instance;
}

void GameConfigQuestInstances::Init(const GameConfig& gameConfig) {
    questInstances.clear();
    allQuestInstances.clear();
    for (const auto& [id, quest] : gameConfig.quests) {
        if (QuestInstancePtr instance = CreateQuestInstance(quest, false)) {
            // The map takes a copy of the pointer before the list takes the original by move; the
            // other way round, the map would store null.
            questInstances.insert_or_assign(instance->questId, instance);
            allQuestInstances.push_back(std::move(instance));
        }
    }
    // Runs once the list is complete. Changes made to the instances here are also seen through the
    // map, as both hold the same objects.
    QuestSequencesHelper::InitQuestSequences(allQuestInstances);
}

QuestInstancePtr GameConfigQuestInstances::GetQuestInstance(const std::string& questId) const {
    const QuestInstancePtr* found = questInstances.Find(questId);
    if (found == nullptr) {
        ZTLogger::LogWarning("Missing quest instance in gameconfig: {}", questId);
        return nullptr;
    }
    return *found;
}

// Scans the whole list. No match gives an empty list and, unlike the lookup by quest id, no
// warning.
QuestInstanceList GameConfigQuestInstances::GetQuestInstancesByStateId(const std::string& stateId) const {
    QuestInstanceList result;
    for (const QuestInstancePtr& instance : allQuestInstances) {
        if (instance->questStateId == stateId) {
            result.push_back(instance);
        }
    }
    return result;
}

void StandardQuestInstances::Init(const GameConfig& gameConfig,
                                  const GameConfigQuestInstances& gameConfigQuestInstances) {
    // A standard quest that the back end makes has no client instance: it is left out of these rules rather than
    // looked up, which would warn of it at every start.
    const auto lookUp = [&gameConfigQuestInstances](const std::shared_ptr<const QuestConfig>& config) {
        return config != nullptr && config->clientInstantiated ? gameConfigQuestInstances.GetQuestInstance(config->id)
                                                               : nullptr;
    };
    endOfWorldQuests.clear();
    dailyQuestTutorialQuest = lookUp(gameConfig.standardQuests.dailyQuestTutorialQuest);
    completeAllDailyQuestsQuest = lookUp(gameConfig.standardQuests.completeAllDailyQuestsQuest);
    for (const std::shared_ptr<const QuestConfig>& config : gameConfig.standardQuests.endOfWorldQuests) {
        // A null is kept in its place so that the index still matches the world: if the second of
        // three quests is made by the back end, the list is {first, null, third}.
        endOfWorldQuests.push_back(lookUp(config));
    }
}

bool StandardQuestInstances::IsCompleteAllDailyQuest(const QuestInstanceConfig& quest) const {
    // Compares ids rather than pointers, so an equal quest from another instance matches too.
    // Without a configured quest nothing matches.
    return completeAllDailyQuestsQuest != nullptr && quest.questId == completeAllDailyQuestsQuest->questId;
}

}  // namespace grix
