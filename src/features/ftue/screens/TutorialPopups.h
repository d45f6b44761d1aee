#pragma once

#include "content/catalogue/Universe.h"

namespace grix {

class GameConfig;
class HeroGearManager;
class MenuSetup;
class MenuSystems;
class UserProgression;
class UserProgressionData;
class ViewSemaphore;
struct MenuReference;

/// The gate through which the world menu's popup controller shows the one-off popups of the first-time experience:
/// the gold gift before the rating prompt, the rating prompt, and the diamond give-away. Each shows only when it is
/// due, and the first two only when they can take the world menu's view lock, which frees a moment later.
class TutorialPopups {
public:
    static constexpr float kLockSeconds = 0.25f;

    void Init(const MenuReference& menuReference, HeroGearManager* heroGearManager);

    /// True when the popup came up.
    bool TryShowGoldGiftPopup(const Universe::RateMeTrigger& rateMeTrigger);
    bool TryShowRarePopup(const Universe::RateMeTrigger& rateMeTrigger);
    /// Does not take the view lock.
    bool TryShowDiamondGiveAway();

private:
    ViewSemaphore* viewSemaphore = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    HeroGearManager* heroGearManager = nullptr;
};

}  // namespace grix
