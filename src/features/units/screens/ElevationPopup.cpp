/*
 * Fills a popup with one row per ability level that an elevation opens and one element per item it
 * costs, then hands itself to the modal manager. Init must come first, since Show takes its
 * templates' setup and the manager from the menu systems stored there. Each Show rebuilds both
 * lists from nothing, and closing by button, back press or Close ends in Hide. Hide drops the cost
 * elements at once, while the level rows stay until the next Show.
 */
#include "features/units/screens/ElevationPopup.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/units/screens/AbilityCard2.h"
#include "progress/UserProgressionData.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemProgressElement.h"

namespace grix {

void ElevationPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, headerText, abilityLevelsRoot, elevationComponentBlueprint, abilityLevelElementBlueprint,
                componentsRoot);
    GRIX_METHODS(archive, OnBackButton);
}

void ElevationPopup::Init(MenuSystems& newMenuSystems, std::string group) {
    menuSystems = &newMenuSystems;
    assetBundleGroup = std::move(group);
    GetNode().SetActive(false);
}

void ElevationPopup::Show(UnitAbility shownAbility, int elevation, const UnitConfig& config,
                          UserProgression& progression) {
    ability = shownAbility;
    unitConfig = config;
    const UnitTypeConfig& unit = *config.unit;
    // The unit's count is raised by one for the header, so a count of 2 is shown as 3.
    headerText->SetText(LocalizationUtil::GetString2("ui/elevation_level")
                            .Replace("level", unit.GetNumElevationsToLevel(elevation) + 1)
                            .ToString());

    RenderUtil::DestroyChildren(abilityLevelsRoot.Get(), true);
    shownLevels.clear();
    // Spell reads the spell levels; any other ability value falls back to the attack levels.
    const std::vector<UnitAbilityStats>& levels =
        ability == UnitAbility::Spell ? unit.spellStatsLevels : unit.attackStatsLevels;
    // The range reaches one level past the last one the elevation unlocks, but stays inside the
    // stats list. With elevation 4 and a last unlocked level of 9, a list of 20 gives rows 5 to
    // 10, and a list of 10 stops at row 9. An empty list gives -1 and so no rows.
    const int last = std::min(unit.GetLastLevelUnlockedByElevation(elevation) + 1, static_cast<int>(levels.size()) - 1);
    for (int level = elevation + 1; level <= last; ++level) {
        auto* row = RenderUtil::InstantiateBlueprint<AbilityLevelElement>(&abilityLevelElementBlueprint->GetNode(),
                                                                          abilityLevelsRoot.Get());
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        row->Show(level, levels[level], nullptr, nullptr, menuSystems->menuSetup);
        const bool isLast = level == last;
        // These marks depend on a player's progress, which the row was given none of, so they are
        // switched off and just the end mark of the final row remains.
        for (OptionalRef<Node>* group : {&row->currentGroup, &row->notReachedGroup, &row->lockedIcon,
                                         &row->levelsSkippedDelimeter, &row->lastCurrentGroup, &row->completedIcon}) {
            if (*group) {
                (*group)->SetActive(false);
            }
        }
        if (row->lastGroup) {
            row->lastGroup->SetActive(isLast);
        }
        shownLevels.push_back(level);
    }

    ClearComponents();
    for (const ItemAmountConfig& amount : unit.GetLevelUpCost(elevation).cost) {
        if (amount.item == nullptr) {
            continue;
        }
        auto* element = RenderUtil::InstantiateBlueprint<ItemProgressElement>(&elevationComponentBlueprint->GetNode(),
                                                                              componentsRoot.Get());
        if (element == nullptr) {
            continue;
        }
        element->GetNode().SetActive(true);
        element->Init(amount, progression.userProgressionData, menuSystems->menuSetup);
        element->ShowVisuals(amount.item, assetBundleGroup);
        const ItemConfig* item = amount.item;
        // The press comes after Show has returned, so the handler holds the item pointer and the
        // element instead of the loop's `amount`. During a game a press does nothing.
        element->onPressed = [this, item, element] {
            if (Loader::IsInGame()) {
                return;
            }
            if (ItemCard* card = menuSystems->GetItemCardPopupSimple()) {
                card->ShowSimple(item->ToItemVisuals(), element->GetNode().FindRect(), false);
            }
        };
        components.push_back(element);
    }
    // The node has to be active while the popup is shown, because Hide takes an inactive node as
    // already closed and returns early.
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void ElevationPopup::ClearComponents() {
    // Elements are cleared while their nodes still exist, and the list is emptied before the nodes
    // are destroyed, so no pointer to a destroyed element stays behind.
    for (ItemProgressElement* element : components) {
        element->Clear();
    }
    components.clear();
    RenderUtil::DestroyChildren(componentsRoot.Get(), true);
}

void ElevationPopup::Hide() {
    if (!GetNode().IsActive()) {
        return;
    }
    ClearComponents();
    GetNode().SetActive(false);
}

void ElevationPopup::OnModalBackButtonPressed(bool& consume) {
    consume = true;
    Hide();
}

}  // namespace grix
