/*
 * Checks that a lock's data is consistent and renders locks as text for debugging; it does not
 * decide whether a player meets them.
 */
#include "content/world/LockConfig.h"

#include "base/Archive.h"
#include "base/Strings.h"
#include "content/quests/QuestConfig.h"
#include "core/logging/ZTLogger.h"

namespace grix {

bool LockConfig::Validate(std::string_view logHint, bool requireSimpleCollectionRequirements) const {
    // Stops at the first failure, so an error in the collection requirements leaves the progress
    // locks unchecked. A progress lock that is absent passes.
    return ValidateCollectionRequirements(logHint, requireSimpleCollectionRequirements) &&
           (!minBountyProgress || minBountyProgress->Validate()) &&
           (!minTreasureCavesProgress || minTreasureCavesProgress->Validate());
}

bool LockConfig::ValidateCollectionRequirements(std::string_view logHint,
                                                bool requireSimpleCollectionRequirements) const {
    // The two forms must be both present or both absent: filters that have no simple form fail
    // here, but only when the caller requires the simple form.
    if (requireSimpleCollectionRequirements &&
        collectionRequirements.has_value() != simpleCollectionRequirements.has_value()) {
        ZTLogger::LogError("LockConfig: Collection requirements parsing error: {}", logHint);
        return false;
    }
    return true;
}

std::string LockConfig::GetDebugString() const {
    std::string text;
    if (maxHeroLevel >= 1) {
        text += fmt::format("max hero level: {}\n", maxHeroLevel);
    }
    if (minHeroLevel > 0) {
        text += fmt::format("min hero level: {}\n", minHeroLevel);
    }
    if (!completedQuests.empty()) {
        // A quest is null when the content lacks its id; it then adds an empty text to the list.
        const auto getId = [](const auto& quest) { return quest != nullptr ? quest->id : ""; };
        text += fmt::format("quests: {}\n", Join(completedQuests, ",", getId));
    }
    if (collectionRequirements) {
        text += fmt::format("collection: {}\n", collectionRequirements->GetDebugText());
    }
    if (simpleCollectionRequirements) {
        text += fmt::format("collection: {}\n", simpleCollectionRequirements->GetDebugText());
    }
    return text;
}

std::string LockInstanceConfig::GetDebugString() const {
    return "quests: " + Join(completedQuestIds, ",");
}

void LockInstanceConfig::Describe(Archive& archive) {
    GRIX_FIELDS(archive, completedQuestIds);
}

}  // namespace grix
