/*
 * Fills one idol or mold tile in a list and keeps it current. Each Show method stores the item and
 * sets the tile's parts for its case, mostly through the shared steps for name, model, buffs and
 * role, then visibility, amount and red dot. Those shared steps also subscribe the tile to the
 * global item-added event, which refreshes amount and progress until Clear or OnDestroy ends it.
 * Init must run first, because the Show methods use the menu setup and the progression without a
 * check.
 */
#include "features/idols/screens/IdolElement.h"

#include <string>
#include <utility>

#include "base/Archive.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/idols/screens/IdolPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "settings/DownloadGroupId.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/IdolModels.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

namespace {

// Falls back to the item itself when it is not a mold with an idol, so the result can be used
// without a null test.
const ItemConfig* IdolOf(const ItemConfig& item) {
    return item.mold && item.mold->idol != nullptr ? item.mold->idol : &item;
}

// Tile layouts may leave out optional parts, so a missing one is skipped.
void SetShown(OptionalRef<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

void SetShown(OptionalRef<engine::UiImage>& image, bool shown) {
    if (image) {
        image->GetNode().SetActive(shown);
    }
}

}  // namespace

void IdolElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, cullableContentRoot, idolName, idolModelRoot, backgroundButtonGroup, backgroundFrameGroup,
                equippedGroup, rankUpGroup, eligibleInnerButtonPanel, equippedInnerButtonPanel, grayedOutButtonPanel,
                mainButton, craftingGroup, readyGroup, progressImage, progressText, buffRoot, stackSizeText,
                buffIconBlueprint, redDot, glowImage, glowColorLight, glowColorDark, lutImages, rankLabel, sideIcon,
                roleIcon);
    GRIX_METHODS(archive, OnButtonPressed, OnCheatMoldButton, OnCheatIdolButton);
}

void IdolElement::Init(UserProgressionData& newUserProgressionData, const MenuSetup& newMenuSetup,
                       MenuSystems& newMenuSystems, std::string newAssetBundleGroup) {
    userProgressionData = &newUserProgressionData;
    menuSetup = &newMenuSetup;
    menuSystems = &newMenuSystems;
    assetBundleGroup = std::move(newAssetBundleGroup);
}

// Leaves onPressed as it is, as do the other Show methods that take no unit.
void IdolElement::ShowIdol(const ItemConfig* idol) {
    item = idol;
    if (redDot) {
        redDot->InitIdol(idol, nullptr);
    }
    ShowItemShared();
    ShowAmount(true);
    SetVisibility(true, false);
    SetShown(craftingGroup, false);
    UpdateDot();
}

void IdolElement::ShowCraftableIdol(const ItemConfig* idol) {
    item = idol;
    if (redDot) {
        redDot->InitCraftableIdol(idol);
    }
    ShowItemShared();
    ShowAmount(true);
    // No unit is involved here, so the tile counts as eligible and not equipped.
    SetVisibility(true, false);
    SetShown(craftingGroup, true);
    UpdateProgress();
    // UpdateProgress refreshes the dot too, but returns early for an item without a recipe, so the
    // dot is updated here as well.
    UpdateDot();
}

void IdolElement::ShowMold(const ItemConfig* mold) {
    item = mold;
    if (redDot) {
        redDot->InitItem(mold, true);
    }
    ShowItemShared();
    SetVisibility(true, false);
    ShowAmount(true);
    SetShown(craftingGroup, false);
    UpdateDot();
}

// Bypasses ShowItemShared, so it neither subscribes to item events nor updates amount, red dot or
// button state.
void IdolElement::ShowUncollectedMold(const ItemConfig* mold) {
    item = mold;
    idolName->SetText(mold->GetDisplayName());
    if (rankLabel) {
        rankLabel->SetText(std::to_string(mold->GetMoldRank()));
    }
    // The slot is read from the idol that the mold makes; for an item without one it is read from
    // the item itself.
    const ItemConfig& idol = *IdolOf(*mold);
    if (sideIcon && idol.idol) {
        sideIcon->SetSprite(menuSetup->GetIdolSlotIcon(idol.idol->slot));
    }
    // Not the mold's model but its outline, as of an item not seen yet: an empty plate looked like a missing picture.
    SetModel(mold, true);
    UIUtils::PopulateIdolBuffIconList(*mold, *buffRoot, *buffIconBlueprint, *menuSetup, false);
    UIUtils::LutImages(lutImages, menuSetup->GetRarityMaterial(mold->rarity, false));
    SetupRoleIcon();
    GetNode().SetActive(true);
}

void IdolElement::ShowEquipableIdol(const ItemConfig* idol, const UnitConfig& selectedUnit) {
    item = idol;
    if (redDot) {
        redDot->InitIdol(idol, nullptr);
    }
    const ItemConfig* equippedIdol = idol->idol ? selectedUnit.GetIdol(idol->idol->slot) : nullptr;
    // Compared by id, not by address. An empty slot gives null and counts as not equipped.
    const bool equipped = equippedIdol != nullptr && equippedIdol->id == idol->id;
    const bool eligible = UnitProgressionData::IsCreatureRankEligibleForIdol(idol, selectedUnit.rank);
    ShowItemShared();
    ShowAmount(true);
    SetVisibility(eligible, equipped);
    SetShown(craftingGroup, false);
    UpdateDot();
    const UnitTypeConfig* unitType = selectedUnit.unit;
    // Captures the worn idol and the unit type as they are now, not the unit config, which may go
    // away. After the unit changes its idol the tile has to be shown again, or the popup gets the
    // old one.
    onPressed = [this, idol, equippedIdol, unitType] {
        OpenIdolPopup([idol, equippedIdol, unitType](IdolPopup& popup) {
            popup.ShowIdolForEquipView(idol, equippedIdol, unitType);
        });
    };
}

void IdolElement::ShowCraftableIdolForUnit(const ItemConfig* idol, const UnitConfig& unitConfig) {
    item = idol;
    if (redDot) {
        redDot->InitCraftableIdol(idol);
    }
    const bool eligible = UnitProgressionData::IsCreatureRankEligibleForIdol(idol, unitConfig.rank);
    ShowItemShared();
    ShowAmount(true);
    // The equipped flag is fixed to false: a tile for crafting offers only the eligible or the
    // rank-up look.
    SetVisibility(eligible, false);
    SetShown(craftingGroup, true);
    UpdateProgress();
    UpdateDot();
    const UnitTypeConfig* unitType = unitConfig.unit;
    onPressed = [this, idol, unitType] {
        OpenIdolPopup([idol, unitType](IdolPopup& popup) { popup.ShowCraftableIdol(idol, unitType); });
    };
}

// Does nothing without a popup. The callback fills the popup through ShowWhenDownloaded, which is
// given the idol crafting download group.
void IdolElement::OpenIdolPopup(std::function<void(IdolPopup&)> show) {
    if (menuSystems == nullptr || menuSystems->idolPopup == nullptr) {
        return;
    }
    menuSystems->idolPopup->ShowWhenDownloaded(std::move(show), DownloadGroupId::IdolCrafting, *menuSystems);
}

// Reads the stored item without a check, so each caller sets it first.
void IdolElement::ShowItemShared() {
    idolName->SetText(item->GetDisplayName());
    SetModel(item, false);
    // Upright: the list is not turned, so its icons need no mirroring.
    UIUtils::PopulateIdolBuffIconList(*item, *buffRoot, *buffIconBlueprint, *menuSetup, false);
    SetupRoleIcon();
    SubscribeToItemEvents();
}

void IdolElement::SetModel(const ItemConfig* shownItem, bool unseen) {
    IdolUtils::InstatiateIdolWithRankUnseen(*shownItem, *idolModelRoot, unseen, *menuSetup, assetBundleGroup);
}

// The amount is read from the progression each time, so calling this again is enough to refresh
// it.
void IdolElement::ShowAmount(bool show) {
    if (!stackSizeText) {
        return;
    }
    stackSizeText->GetNode().SetActive(show);
    if (show && item != nullptr) {
        stackSizeText->SetText(std::to_string(userProgressionData->items.GetAmountOf(item)));
    }
}

// Equipped wins over rank for the inner panels: exactly one of the three is shown. An equipped
// idol whose rank is too high for the unit shows the equipped panel together with the rank-up
// group; one not equipped shows the grayed panel and the dark glow.
void IdolElement::SetVisibility(bool isEligibleRank, bool isEquipped) {
    SetShown(equippedGroup, isEquipped);
    SetShown(rankUpGroup, !isEligibleRank);
    SetShown(backgroundFrameGroup, false);
    SetShown(backgroundButtonGroup, true);
    SetShown(equippedInnerButtonPanel, isEquipped);
    SetShown(eligibleInnerButtonPanel, isEligibleRank && !isEquipped);
    SetShown(grayedOutButtonPanel, !isEligibleRank && !isEquipped);
    // The button has to tint the panel that is visible, so the choice follows the same order as
    // the panels above.
    engine::UiImage* target = isEquipped       ? equippedInnerButtonPanel.Get()
                              : isEligibleRank ? eligibleInnerButtonPanel.Get()
                                               : grayedOutButtonPanel.Get();
    mainButton->SetTargetGraphic(target);
    SetupGlowColor(!isEligibleRank && !isEquipped);
    GetNode().SetActive(true);
}

void IdolElement::ShowIdolCraftingProgress(bool show) {
    SetShown(craftingGroup, show);
    if (show) {
        UpdateProgress();
    }
}

// Without an item or a recipe there is nothing to measure, and the progress parts keep their last
// state.
void IdolElement::UpdateProgress() {
    if (item == nullptr || item->craftRecipe == nullptr) {
        return;
    }
    int current = 0;
    int needed = 0;
    userProgressionData->items.GetMaterialCollectionProgressForRecipe(*item->craftRecipe, current, needed);
    SetProgress(current, needed);
    UpdateDot();
}

void IdolElement::SetProgress(int current, int needed) {
    if (progressImage) {
        // The casts keep the fraction: 3 of 4 gives 0.75, where integer division would give 0. A
        // recipe that needs nothing counts as full, which also avoids dividing by zero.
        progressImage->SetFillAmount(needed > 0 ? static_cast<float>(current) / static_cast<float>(needed) : 1.0F);
    }
    if (progressText) {
        progressText->SetText(std::to_string(current) + "/" + std::to_string(needed));
        // The count shows only while something is missing: 3/4 is visible, while 4/4 and 0/0 give
        // way to the ready mark.
        progressText->GetNode().SetActive(current < needed);
    }
    SetShown(readyGroup, current >= needed);
}

void IdolElement::UpdateDot() {
    if (redDot) {
        redDot->UpdateAmount();
    }
}

void IdolElement::SetupRoleIcon() {
    if (!roleIcon) {
        return;
    }
    const std::vector<UnitRole> roles = item->GetRoles();
    // Only the first role gets an icon; without a role or a sprite the icon is hidden, so no stale
    // picture remains.
    const engine::Sprite* sprite = roles.empty() ? nullptr : menuSetup->GetUnitRoleIcon(roles.front());
    roleIcon->SetSprite(sprite);
    roleIcon->GetNode().SetActive(sprite != nullptr);
}

void IdolElement::SetupGlowColor(bool isDark) {
    if (glowImage) {
        glowImage->SetColor(isDark ? glowColorDark : glowColorLight);
    }
}

void IdolElement::SubscribeToItemEvents() {
    // A reused tile runs through a Show method many times; dropping the old subscription first
    // keeps it to one call for each event.
    UnsubscribeFromItemEvents();
    ItemProgressionData::onItemAdded.Subscribe(this, &IdolElement::OnItemAdded);
    subscribed = true;
}

void IdolElement::UnsubscribeFromItemEvents() {
    // The flag makes repeated calls harmless, as when Clear is followed by OnDestroy.
    if (subscribed) {
        ItemProgressionData::onItemAdded.Unsubscribe(this, &IdolElement::OnItemAdded);
        subscribed = false;
    }
}

// Which item was added is ignored on purpose: a material changes this tile's progress although it
// is not the tile's item.
void IdolElement::OnItemAdded(const ItemConfig* /*added*/, int /*amount*/, bool /*isCheat*/, DateTime /*time*/) {
    ShowAmount(true);
    UpdateProgress();
}

void IdolElement::OnButtonPressed() {
    if (item != nullptr) {
        // Recorded before the dot is updated, so that the dot can take the view into account.
        userProgressionData->items.ViewItem(item);
    }
    UpdateDot();
    if (onPressed) {
        // Runs a copy, because the action may lead to Clear or another Show, which would replace
        // onPressed while it is still running.
        const Action action = onPressed;
        action();
    }
}

void IdolElement::OnCheatMoldButton() {
    // The callback runs only in cheat mode and when one is set; without settings the press is
    // ignored.
    if (menuSystems != nullptr && menuSystems->menuReference.settings != nullptr &&
        menuSystems->menuReference.settings->IsCheatMode() && onCheatMold) {
        onCheatMold();
    }
}

void IdolElement::OnCheatIdolButton() {
    if (menuSystems != nullptr && menuSystems->menuReference.settings != nullptr &&
        menuSystems->menuReference.settings->IsCheatMode() && onCheatIdol) {
        onCheatIdol();
    }
}

void IdolElement::OnSetVisible(bool visible) {
    // Only the content is switched, so the tile's own node stays active while it is culled.
    SetShown(cullableContentRoot, visible);
}

// Readies the tile for reuse: no events, no spawned icons or model, and no actions of the previous
// item. The stored item itself stays until the next Show.
void IdolElement::Clear() {
    UnsubscribeFromItemEvents();
    RenderUtil::DestroyChildren(buffRoot.Get());
    RenderUtil::DestroyChildren(idolModelRoot.Get());
    // Empty actions rather than null ones: the tests for a set callback still pass, and the call
    // does nothing.
    onPressed = [] {};
    onCheatIdol = [] {};
    onCheatMold = [] {};
}

void IdolElement::OnDestroy() {
    // The event is a static member and outlives the tile, so a subscription left behind would call
    // into a destroyed object.
    UnsubscribeFromItemEvents();
}

}  // namespace grix
