#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/quests/QuestConfig.h"
#include "content/quests/QuestObjectiveConfigs.h"
#include "messages/config/QuestsConfigDto.h"

namespace grix {

class GameConfig;

namespace GameConfigParser {

/// The quest's locks, its sequence and the quests that its objectives name are left to GameConfig::Init.
std::shared_ptr<QuestConfig> GetQuest(const GameConfig& gameConfig, const std::string& questId,
                                      const QuestConfigDto& dto);

QuestParametersConfig GetQuestParameters(const std::optional<OrderedMap<std::string, std::string>>& parameters);

/// An objective of no known kind is logged and left out; the others keep their position as `objectiveIndex`.
std::vector<std::shared_ptr<const AQuestObjectiveConfig>> GetQuestObjectives(
    const GameConfig& gameConfig, const std::vector<QuestObjectiveDto>& objectiveDtos, std::string_view logHint,
    bool validateObjectiveDescription);

/// Looks a quest's presentation values up in its visualization first, and then in its own parameters.
class QuestVisualizationConfigParser {
public:
    using Parameters = OrderedMap<std::string, std::string>;

    QuestVisualizationConfigParser(Parameters ofVisualization, Parameters ofQuest);

    QuestVisualizationConfig Parse() const;

    std::optional<std::string> GetValue(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;

private:
    Parameters visualizationParameters;
    Parameters questParameters;
};

}  // namespace GameConfigParser
}  // namespace grix
