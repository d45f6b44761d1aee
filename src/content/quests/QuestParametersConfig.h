/*
 * Holds a quest's texts and look as plain data, next to the raw parameter map, with helpers that
 * turn some of the term keys into text.
 */
#pragma once

#include <string>

#include "base/Enum.h"
#include "base/OrderedMap.h"

namespace grix {

// VeryEasy comes last, so the order of declaration is not the order of difficulty; don't compare
// levels by value.
GRIX_ENUM(QuestChallengeLevel, Easy, Normal, Hard, VeryHard, VeryEasy);
GRIX_ENUM(QuestRewardType, EconomyMix, Wealth);
GRIX_ENUM(QuestRewardLevel, Low, MediumLow, Medium, MediumHigh, High);

/// The texts and the look of a quest.
struct QuestParametersConfig {
    // Term keys.
    std::string name;
    std::string description;
    std::string progressText;
    std::string flavourText;

    std::string visualId;
    std::string iconId;
    std::string iconFrameId;
    std::string borderColorId;
    QuestChallengeLevel challengeLevel = QuestChallengeLevel::Easy;
    QuestRewardType rewardType = QuestRewardType::EconomyMix;
    QuestRewardLevel rewardLevel = QuestRewardLevel::Low;
    std::string challengeTypeAssetId;
    std::string unitId;
    bool isShownWhenCompleted = false;
    bool showLootOpeningSequence = false;

    /// All parameters as the content gives them.
    OrderedMap<std::string, std::string> parameters;

    // Only the presence of the key counts: a parameter with the value "false" still gives true.
    bool UseCustomSlot(const std::string& customSlotId) const { return parameters.contains(customSlotId); }
};

namespace QuestParametersConfigExtension {

std::string GetDisplayName(const QuestParametersConfig& parameters);
std::string GetDescription(const QuestParametersConfig& parameters);
std::string GetProgressText(const QuestParametersConfig& parameters);

}  // namespace QuestParametersConfigExtension

}  // namespace grix
