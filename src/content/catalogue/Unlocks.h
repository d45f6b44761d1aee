#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "engine/assets/LazyAsset.h"

namespace grix {

struct Location;
struct MetaTutorial;
struct UnitType;

/// Opens once the location has been won and the hero has the level. An empty one is always open.
struct SimpleLock {
    const Location* unlockAfterLocation = nullptr;
    int heroLevel = 0;

    void Describe(Archive& archive);
};

/// A location that teaches a feature, and the popup that leads the player to it.
struct TutorialLocation {
    SimpleLock trigger;
    const Location* location = nullptr;
    LazyAsset<MetaTutorial> popup;
    std::string tutorialPopupId;

    void Describe(Archive& archive);
};

/// When a new player gets each feature of the game.
struct Unlocks : ZTContentAsset {
    // In battle
    SimpleLock unlock2x2;
    SimpleLock unlockDelete;
    SimpleLock unlockWalls;
    SimpleLock unlockMoves;
    SimpleLock unlockReinforce;
    SimpleLock unlockColorBomb;
    SimpleLock unlockTL;
    SimpleLock unlockGameSpeedSetting;
    SimpleLock unlockGameSpeedSettingQuick;
    SimpleLock unlockAutoPlay;

    // In the menus
    SimpleLock unlockGuilds;
    SimpleLock unlockFreeChests;
    SimpleLock unlockStore;
    SimpleLock unlockGuildDonate;
    SimpleLock unlockSettings;
    SimpleLock unlockWorldMenu;
    SimpleLock unlockTutorialMenu;
    const Location* unlockBoostsPreGame = nullptr;

    // From where on each download is needed
    SimpleLock loadingScreenDlcWall;
    SimpleLock ingameDlcWall;
    SimpleLock everythingDlcWall;

    // Tutorials and hints
    const Location* unlockEnemyLowHpTutorialLocation = nullptr;
    const Location* unlockDynamicMoveCounterTutorial = nullptr;
    const Location* stopShowingMoveHintsAfter = nullptr;
    const Location* fallbackSunBurstTutorialAfterLocation = nullptr;
    std::vector<TutorialLocation> progressTutorials;

    std::vector<const UnitType*> ftueUnlockedUnits;
    /// What five units in a line become.
    const UnitType* matchFiveUnit = nullptr;
    const UnitType* matchFiveUnitNerfEnabled = nullptr;

    const UnitType* GetMatchFiveUnit(bool newSunBurst) const {
        return newSunBurst ? matchFiveUnitNerfEnabled : matchFiveUnit;
    }

    void Describe(Archive& archive) override;
};

}  // namespace grix
