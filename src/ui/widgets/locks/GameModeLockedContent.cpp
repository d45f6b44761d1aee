/*
 * Decides whether a game mode is locked and, if so, fills in the reason. Init must come first,
 * because it supplies the progression and the config that the check reads. Show then asks
 * IsUnlocked, switches its node and passes the lock it got back on to the texts and, for the
 * crusade, to the collection element.
 */
#include "ui/widgets/locks/GameModeLockedContent.h"

#include "base/Archive.h"
#include "content/world/LockConfig.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "progress/LockProgression.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/locks/CollectionLockedElement.h"

namespace grix {

void GameModeLockedContent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, headerText, descriptionText, lockedText, collectionLockedElement, gameMode, ftueStep);
    GRIX_METHODS(archive, DebugGoToGameMode);
}

// Keeps plain pointers, so the objects behind the menu reference must outlive this component.
void GameModeLockedContent::Init(const MenuReference& menuReference, std::function<void()> unlocked) {
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    settings = menuReference.settings;
    menuSetup = menuReference.menuSetup;
    menuSystems = menuReference.menuSystems;
    onUnlocked = std::move(unlocked);
}

bool GameModeLockedContent::IsUnlocked(const LockConfig*& unlockCriteria) const {
    // Cleared first, so the caller never reads a stale lock when the check below returns early.
    unlockCriteria = nullptr;
    if (userProgression == nullptr || gameConfig == nullptr) {
        GrixLogger::LogError("GameModeLockedContent.IsUnlocked called before Init. Call Init first.");
        return false;
    }
    return LockProgression::IsGameModeUnlocked(userProgression->userProgressionData, gameMode, *gameConfig,
                                               unlockCriteria);
}

bool GameModeLockedContent::Show() {
    const LockConfig* criteria = nullptr;
    const bool isUnlocked = IsUnlocked(criteria);
    // The result can change between calls, so the node is switched both ways. Before Init it is
    // shown with the campaign text, as there is no lock to read a level from.
    GetNode().SetActive(!isUnlocked);
    if (!isUnlocked) {
        SetupLockedContent(criteria);
    }
    return isUnlocked;
}

void GameModeLockedContent::SetupLockedContent(const LockConfig* criteria) {
    if (lockedText) {
        // A level of 0 means no hero level is asked for: minHeroLevel 20 puts 20 into the text,
        // while 0 or a null lock gives the campaign text.
        const bool waitsForHeroLevel = criteria != nullptr && criteria->minHeroLevel > 0;
        lockedText->SetText(waitsForHeroLevel ? LocalizationUtil::GetString2("term:ui/gamemode_unlocks_at_hero_level")
                                                    .Replace("hero_level", criteria->minHeroLevel)
                                                    .ToString()
                                              : LocalizationUtil::GetString2("term:ui/gamemode_unlocks_in_campaign"));
    }
    if (collectionLockedElement) {
        // A non-null lock also means that IsUnlocked found userProgression, which is dereferenced
        // below without a test of its own.
        const bool showsCollection = gameMode == GameMode::Crusade && criteria != nullptr && menuSetup != nullptr;
        collectionLockedElement->GetNode().SetActive(showsCollection);
        if (showsCollection) {
            collectionLockedElement->Setup(*criteria, ftueStep, *userProgression, *menuSetup, onUnlocked);
        }
    }
}

void GameModeLockedContent::DebugGoToGameMode() {
    // Before Init the settings are null, so the call does nothing then, just as it does with
    // cheats off.
    if (settings == nullptr || !settings->IsCheatMode() || menuSystems == nullptr) {
        return;
    }
    menuSystems->ToGameMode(gameMode);
}

}  // namespace grix
