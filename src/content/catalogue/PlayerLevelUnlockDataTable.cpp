/*
 * Finds which feature a hero level opens and turns the term keys of an entry into localized text.
 * The table walks its entries in order and asks a file-local test about each; the test compares
 * the level with the entry's own one first and then with that of its unlock location. The game
 * config supplies both the property that can replace the own level and the location's config.
 */
#include "content/catalogue/PlayerLevelUnlockDataTable.h"

#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/store/GameConfigExtension.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"

namespace grix {
namespace {

bool OpensAtLevel(const PlayerLevelUnlockData& entry, int level, const GameConfig& gameConfig) {
    const std::string& property = entry.heroLevelFromGameConfigProperty;
    // A set property wins even when it yields 0: with 7 in `unlockCriteria` and 0 from the
    // property, the own level is 0 and only the location can match.
    const int ownLevel =
        property.empty() ? entry.unlockCriteria.heroLevel : gameConfig.GetPropertyAsInt(property, true, 0);
    // An own level of 0 or less means none, so it never matches by itself.
    if (ownLevel > 0 && ownLevel == level) {
        return true;
    }

    // Also reached when the own level is set but differs, so one entry can answer to two levels,
    // such as 5 by its own and 8 by its location.
    const LocationConfig* location =
        GameConfigExtension::GetLocation(gameConfig, entry.unlockCriteria.unlockAfterLocation);
    return location != nullptr && location->unlockCriteria && location->unlockCriteria->minHeroLevel == level;
}

}  // namespace

std::string PlayerLevelUnlockData::GetPopupText() const {
    return LocalizationUtil::GetString(popupText);
}

std::string PlayerLevelUnlockData::GetMainHeader() const {
    return LocalizationUtil::GetString(mainHeader);
}

std::string PlayerLevelUnlockData::GetHeader() const {
    return LocalizationUtil::GetString(header);
}

std::string PlayerLevelUnlockData::GetDescription() const {
    return LocalizationUtil::GetString(description);
}

void PlayerLevelUnlockData::Describe(Archive& archive) {
    GRIX_FIELDS(archive, enabled, showInGms, icon, popupText, mainHeader, header, description);
    GRIX_FIELDS(archive, heroLevelFromGameConfigProperty, unlockCriteria, chest);
}

// The match is exact: a player who goes from 4 to 6 gets the entry for 6 here, not the one for 5.
// With two entries for one level the earlier in the table wins. The pointer leads into
// `playerLevelUnlocks` and lasts only as long as that vector is left unchanged.
const PlayerLevelUnlockData* PlayerLevelUnlockDataTable::GetPlayerLevelUnlockDataAtLevel(
    int levelAfter, const GameConfig& gameConfig) const {
    for (const PlayerLevelUnlockData& entry : playerLevelUnlocks) {
        if (OpensAtLevel(entry, levelAfter, gameConfig)) {
            return &entry;
        }
    }
    return nullptr;
}

void PlayerLevelUnlockDataTable::Describe(Archive& archive) {
    GRIX_FIELDS(archive, playerLevelUnlocks, lastUnlockLevel);
}

}  // namespace grix
