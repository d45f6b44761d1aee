#pragma once

#include <string>
#include <vector>

#include "content/ZTContentAsset.h"
#include "content/catalogue/LazyAssets.h"

namespace grix {

struct Location;
struct MetaTutorial;
struct UnitType;

/// The face of a card in the tutorial menu.
struct MenuTutorialData {
    /// Term keys.
    std::string headerString;
    std::string descriptionString;
    LazySprite tutorialImage;
    LazySprite tutorialImageForeground;

    void Describe(Archive& archive);
};

/// What the player must have reached for a card to show.
struct MenuTutorailConditions {
    const Location* completedLocation = nullptr;
    int heroLevel = 0;
    const UnitType* collectedUnit = nullptr;

    void Describe(Archive& archive);
};

/// A card that opens a popup.
struct MenuMetaTutorial : DataAsset {
    MenuTutorialData data;
    LazyAsset<MetaTutorial> metaTutorial;

    void Describe(Archive& archive) override;
};

/// A card that starts a training battle.
struct MenuEncounterTutorial : DataAsset {
    MenuTutorialData data;
    const Location* location = nullptr;
    MenuTutorailConditions displayConditions;

    void Describe(Archive& archive) override;
};

/// The cards of the tutorial menu.
struct MenuTutorials : DataAsset {
    std::vector<const MenuMetaTutorial*> metaTutorials;
    std::vector<const MenuEncounterTutorial*> encounterTutorials;

    void Describe(Archive& archive) override;
};

}  // namespace grix
