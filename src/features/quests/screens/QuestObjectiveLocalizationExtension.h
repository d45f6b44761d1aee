#pragma once

#include <optional>
#include <string>

#include "engine/math/Color.h"

namespace grix {

struct AQuestObjectiveConfig;
struct Encounter;

/// The display texts of quest objectives, their parameters filled by the objective's kind.
namespace QuestObjectiveLocalizationExtension {

std::optional<std::string> GetShortDescription(const AQuestObjectiveConfig& objective);
std::optional<std::string> GetTargetDescription(const AQuestObjectiveConfig& objective);
std::string GetCreatureName(const AQuestObjectiveConfig& objective);
/// None without a description.
std::optional<std::string> GetDescription(const AQuestObjectiveConfig& objective);
/// The text with its variable parts coloured; `target` is the amount to show. `encounter` may be null.
std::optional<std::string> GetDescriptionWithAmountColor(const AQuestObjectiveConfig* objective,
                                                         const Encounter* encounter, engine::Color color, int target);
std::optional<std::string> BaseGetDescriptionWithAmountColor(const AQuestObjectiveConfig& objective,
                                                             engine::Color color, int target);

}  // namespace QuestObjectiveLocalizationExtension

namespace StringExtension {

/// "<color=#RRGGBB>text</color>", the alpha left out.
std::string AddRichTextColor(const std::string& text, engine::Color color);

}  // namespace StringExtension

}  // namespace grix
