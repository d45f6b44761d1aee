/*
 * Works out which hero level opens something next and shows the experience gathered towards it, as
 * text and as a fill. Init stores pointers to the player's record and the tables, which must
 * outlive this section. UpdateState reads them afresh on each call, so it can be repeated whenever
 * the level or experience may have changed.
 */
#include "features/gamemodes/screens/GameModesMenuNextUnlockSection.h"

#include <string>

#include "base/Archive.h"
#include "content/catalogue/PlayerLevelUnlockDataTable.h"
#include "content/heroes/LevelXpTable.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"

namespace grix {
namespace {

// Reads the table at a level, with the fallback for a level outside it.
int XpAt(const LevelXpTable& table, int level, int fallback) {
    return level >= 0 && level < static_cast<int>(table.levelXp.size()) ? table.levelXp[level] : fallback;
}

}  // namespace

void GameModesMenuNextUnlockSection::Describe(Archive& archive) {
    GRIX_FIELDS(archive, header, progressText, progressFill, icon);
}

void GameModesMenuNextUnlockSection::Init(UserProgressionData& record, const PlayerLevelUnlockDataTable* unlocks,
                                          const LevelXpTable* xpTable, const GameConfig& config) {
    userProgressionData = &record;
    playerUnlocks = unlocks;
    heroLevelXpTable = xpTable;
    gameConfig = &config;
}

// Before Init the pointers are null and the strip simply hides.
void GameModesMenuNextUnlockSection::UpdateState() {
    if (userProgressionData == nullptr || playerUnlocks == nullptr || heroLevelXpTable == nullptr ||
        gameConfig == nullptr) {
        GetNode().SetActive(false);
        return;
    }
    const int level = userProgressionData->hero.level;

    // The bar starts at the last level, the current one included, that unlocked something, or at 0
    // if none did.
    int previous = 0;
    for (int at = level; at >= 0; --at) {
        if (playerUnlocks->GetPlayerLevelUnlockDataAtLevel(at, *gameConfig) != nullptr) {
            previous = at;
            break;
        }
    }
    int next = level + 1;
    const PlayerLevelUnlockData* unlock = nullptr;
    for (; next < playerUnlocks->lastUnlockLevel; ++next) {
        unlock = playerUnlocks->GetPlayerLevelUnlockDataAtLevel(next, *gameConfig);
        if (unlock != nullptr) {
            break;
        }
    }

    // Only the first unlock counts: a later one that the screen would show waits until this one is reached.
    if (unlock == nullptr || !unlock->showInGms) {
        GetNode().SetActive(false);
        return;
    }
    GetNode().SetActive(true);

    // Example: the hero is on level 7, unlocks lie at 5 and 9, and the table holds 1000 and 3000
    // there, so max is 2000. With 150 on the level, plus 400 and 500 for levels 5 and 6, current
    // is 1050.
    const int previousXp = XpAt(*heroLevelXpTable, previous, 0);
    const int nextXp = XpAt(*heroLevelXpTable, next, previousXp);
    int current = userProgressionData->hero.xpOnLevel;
    for (int at = previous; at < level; ++at) {
        current += heroLevelXpTable->GetXpFromStartToEndOfLevel(at);
    }
    const int max = nextXp - previousXp;

    header->SetText(LocalizationUtil::GetString2("term:ui/specific_unlock_at_hero_level")
                        .Replace("unlock", LocalizationUtil::GetString(unlock->header))
                        .Replace("hero_level", next)
                        .ToString());
    progressText->SetText(LocalizationUtil::GetString2("term:ui/current_hero_xp")
                              .Replace("current_xp", current)
                              .Replace("max_xp", max)
                              .ToString());
    if (progressFill) {
        // A next level outside the table makes max 0; the bar is then full, with no division by
        // zero.
        progressFill->SetFillAmount(max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 1.0f);
    }
    if (icon) {
        icon->SetSprite(unlock->icon.Get());
    }
}

}  // namespace grix
