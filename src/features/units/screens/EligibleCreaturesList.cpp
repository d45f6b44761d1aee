/*
 * Shows the units that can use an item as a list of cards, each opening the unit's profile when
 * tapped. The list asks the finder for the units and their rank and level flags, then hands each
 * unit to an element that builds the card. Elements are created on demand and reused by index,
 * while the card inside is made anew on each Setup. Init must run before Show, which reads the
 * pointers stored there.
 */
#include "features/units/screens/EligibleCreaturesList.h"

#include <optional>

#include "base/Archive.h"
#include "base/Bind.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/units/logic/EligibleCreaturesFinder.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

void EligibleCreatureElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitCardBlueprint, unitCardRoot, notAvailableGroup, rankUpGroup, levelUpGroup);
    GRIX_METHODS(archive, OnClicked);
}

void EligibleCreatureElement::Setup(const UnitTypeConfig* unitType, bool isValidRank, bool isValidLevel,
                                    const std::vector<const UnitTypeConfig*>& units,
                                    const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                    const MenuSetup& menuSetup, MenuSystems& newMenuSystems, const std::string& group) {
    // Elements are reused, so the previous card goes first. This has to precede the assignment of
    // `assetBundleGroup` below, because Clear unloads the group the element held until now.
    Clear();
    menuSystems = &newMenuSystems;
    unitTypeConfig = unitType;
    // The list is copied, since OnClicked passes its address to the profile long after the
    // caller's vector may be gone.
    sortedUnitsForNavigation = units;
    assetBundleGroup = group;
    // A template set on the element wins over the shared medium card.
    const Node* blueprint = unitCardBlueprint ? unitCardBlueprint.Get() : menuSetup.unitCardMedium2.Get();
    unitCard = RenderUtil::InstantiateBlueprint<UnitCard>(blueprint, unitCardRoot.Get());
    if (unitCard != nullptr) {
        unitCard->GetNode().SetActive(true);
        UnitCardConfig config;
        config.unit = unitType;
        config.collected = userProgressionData.units.GetUnitProgress(unitType) != nullptr;
        config.assetGroup = group;
        unitCard->Init(userProgressionData, gameConfig, menuSetup, config);
        // The card takes the tap; the entry opens the profile.
        unitCard->SetUnitClickedListener([this](UnitCard*) { OnClicked(); });
    }
    // A unit with a valid rank but too low a level shows the not-available and level-up groups and
    // hides the rank-up one.
    SetActive(notAvailableGroup, !(isValidRank && isValidLevel));
    SetActive(rankUpGroup, !isValidRank);
    SetActive(levelUpGroup, !isValidLevel);
}

void EligibleCreatureElement::Setup(const UnitTypeConfig* unitType, const std::vector<const UnitTypeConfig*>& units,
                                    const UserProgressionData& userProgressionData, const GameConfig& gameConfig,
                                    const MenuSetup& menuSetup, MenuSystems& newMenuSystems, const std::string& group) {
    Setup(unitType, true, true, units, userProgressionData, gameConfig, menuSetup, newMenuSystems, group);
}

void EligibleCreatureElement::OnClicked() {
    // The listener runs first, and runs even when no profile can be opened afterwards.
    if (onClick) {
        onClick();
    }
    if (menuSystems == nullptr || unitTypeConfig == nullptr) {
        return;
    }
    if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu()) {
        profile->ShowOnSnapshot(unitTypeConfig, &sortedUnitsForNavigation, nullptr);
    }
}

void EligibleCreatureElement::Clear() {
    // The view is released before the card is cleared and destroyed, and the pointer is reset so
    // that a second Clear, such as the one from OnDestroy, skips the card.
    if (unitCard != nullptr) {
        unitCard->ReleaseUnitView();
        unitCard->Clear();
        RenderUtil::DestroyAndUnparent(&unitCard->GetNode());
        unitCard = nullptr;
    }
    if (!assetBundleGroup.empty()) {
        GrixAssets::UnloadAssetBundleGroup(assetBundleGroup);
    }
}

void EligibleCreaturesList::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, dynamicList, elementBlueprint);
}

void EligibleCreaturesList::Init(const UserProgressionData& newUserProgressionData, const GameConfig& newGameConfig,
                                 const MenuSetup& newMenuSetup, MenuSystems& newMenuSystems) {
    userProgressionData = &newUserProgressionData;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    // Leaves the list hidden and empties elements from earlier use, so nothing is seen until Show.
    Clear();
}

// All four pointers of the reference are dereferenced here, so each must be set.
void EligibleCreaturesList::Init(const MenuReference& menuReference) {
    Init(menuReference.userProgression->userProgressionData, *menuReference.gameConfig, *menuReference.menuSetup,
         *menuReference.menuSystems);
}

void EligibleCreaturesList::Show(const ItemConfig* item) {
    std::optional<std::vector<bool>> validRanks;
    std::optional<std::vector<bool>> validLevels;
    const std::vector<const UnitTypeConfig*> units = EligibleCreaturesFinder::GetEligibleCreaturesForItem(
        item, *userProgressionData, *gameConfig, validRanks, validLevels);
    // Elements beyond the new count are emptied and hidden but stay in the list for reuse: with
    // five elements and three units, those at 3 and 4 are put away.
    for (size_t i = units.size(); i < elements.size(); ++i) {
        elements[i]->Clear();
        elements[i]->GetNode().SetActive(false);
    }
    for (size_t i = 0; i < units.size(); ++i) {
        if (i == elements.size()) {
            auto* element = RenderUtil::InstantiateBlueprint<EligibleCreatureElement>(&elementBlueprint->GetNode(),
                                                                                      dynamicList.Get());
            if (element == nullptr) {
                // Stops instead of skipping, because `elements[i]` would not exist for this index
                // nor for any later one.
                break;
            }
            elements.push_back(element);
        }
        EligibleCreatureElement& element = *elements[i];
        element.GetNode().SetActive(true);
        // A unit is marked only by an explicit false. If the finder sets no flags, or fewer than
        // there are units, the units without one count as valid.
        const bool rank = !validRanks || i >= validRanks->size() || (*validRanks)[i];
        const bool level = !validLevels || i >= validLevels->size() || (*validLevels)[i];
        element.Setup(units[i], rank, level, units, *userProgressionData, *gameConfig, *menuSetup, *menuSystems,
                      kAssetBundleGroup);
    }
    // Usually the number of units; it is lower when an element could not be made and the loop
    // stopped early.
    shown = static_cast<int>(std::min(units.size(), elements.size()));
    GetNode().SetActive(true);
}

void EligibleCreaturesList::Clear() {
    for (EligibleCreatureElement* element : elements) {
        element->Clear();
        element->GetNode().SetActive(false);
    }
    shown = 0;
    GetNode().SetActive(false);
}

}  // namespace grix
