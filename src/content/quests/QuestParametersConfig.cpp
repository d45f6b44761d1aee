/*
 * Turns the term keys of a quest's parameters into display text. Each call looks the key up again
 * and nothing is stored here, so callers get their own string.
 */
#include "content/quests/QuestParametersConfig.h"

#include "core/text/LocalizationUtil.h"

namespace grix::QuestParametersConfigExtension {

std::string GetDisplayName(const QuestParametersConfig& parameters) {
    return LocalizationUtil::GetString(parameters.name);
}

std::string GetDescription(const QuestParametersConfig& parameters) {
    return LocalizationUtil::GetString(parameters.description);
}

std::string GetProgressText(const QuestParametersConfig& parameters) {
    return LocalizationUtil::GetString(parameters.progressText);
}

}  // namespace grix::QuestParametersConfigExtension
