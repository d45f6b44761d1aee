#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/quests/QuestInstanceConfig.h"

namespace grix {

class Archive;
class GameConfig;
struct LiveEventProgressionData;
struct AQuestObjectiveConfig;
struct QuestProgressionData;

/// The quests that a live event brings, the player's progress on them and what the player has seen of them. Saved
/// inside the event; the player's quest record answers its questions about event quests through this.
struct LiveEventQuestsProgressionData {
    /// By quest id.
    OrderedMap<std::string, std::shared_ptr<QuestInstanceConfig>> quests;
    /// By quest state id; several instances may share one state.
    OrderedMap<std::string, std::shared_ptr<QuestProgressionData>> states;
    int numClaimedQuests = 0;
    OrderedSet<std::string> seenQuests;

    void Describe(Archive& archive);

    /// Binds every instance to its state, its event and the content. True when all of them bind.
    bool InitModel(const std::shared_ptr<LiveEventProgressionData>& parentLiveEvent, const GameConfig& gameConfig);
    /// States that are here already stay as they are.
    void AddNewQuestStates(const OrderedMap<std::string, std::shared_ptr<QuestProgressionData>>& newStates);
    /// Instances that are here already, or that do not bind, are left out.
    void AddNewQuestInstances(const std::shared_ptr<LiveEventProgressionData>& parentLiveEvent,
                              const GameConfig& gameConfig,
                              const OrderedMap<std::string, std::shared_ptr<QuestInstanceConfig>>& newQuests);
    /// Also links the state to every instance that shares its id.
    void SetProgress(const std::string& questStateId, std::shared_ptr<QuestProgressionData> state);

    std::shared_ptr<QuestProgressionData> GetQuestProgress(std::string_view questStateId) const;
    std::shared_ptr<QuestInstanceConfig> GetQuestInstance(std::string_view questId) const;
    std::vector<std::shared_ptr<QuestInstanceConfig>> GetQuestInstancesByStateId(std::string_view stateId) const;

    bool IsQuestSeen(const QuestInstanceConfig& quest) const { return seenQuests.contains(quest.questId); }
    bool IsQuestNew(const QuestInstanceConfig& quest) const { return !IsQuestSeen(quest); }
    void SetQuestSeen(const QuestInstanceConfig& quest) { seenQuests.insert(quest.questId); }
    void ResetSeenQuests() { seenQuests.clear(); }
    /// Event quests keep no seen marks for their progress.
    void SetProgressSeen(const QuestInstanceConfig&, const AQuestObjectiveConfig&, int) {}

private:
    bool Bind(QuestInstanceConfig& quest, const std::shared_ptr<LiveEventProgressionData>& parentLiveEvent,
              const GameConfig& gameConfig) const;
    void RebuildSequences() const;
};

}  // namespace grix
