/*
 * Fills a popup with the player's balances of two conversion currencies and a tile for each listed
 * unit the player has collected. Init must run first: it stores the menu registry that Show and
 * Button_GoToStore use, and leaves the popup hidden. TryShow then decides whether the popup opens
 * and records the step that keeps it from opening again. Whether the close button is active
 * decides what the back button does: while it is hidden, back scrolls the content to its end,
 * which reveals the button; once it shows, back closes the popup. Closing also unloads the asset
 * bundle group that the tiles were set up with.
 */
#include "features/units/screens/ConversionPopup.h"

#include <algorithm>
#include <cmath>

#include "base/Archive.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/store/screens/StoreMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

// A unit's tile

void ConversionPopupUnitProfile::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, headerText, rarityText, unitRaceText, roleText, unitRaceImage, roles, lutRarityImages,
                rarityOrnaments, unitView);
}

// Fills the tile from the unit's config. Optional labels, the race image and the model view are
// skipped where the layout lacks them, but headerText is used without a check and must be set.
void ConversionPopupUnitProfile::Setup(const MenuSetup& menuSetup, const UnitTypeConfig& shown,
                                       const std::string& assetBundleGroup) {
    unit = &shown;
    const auto material = menuSetup.GetRarityMaterial(shown.rarity, false);
    for (Ref<engine::UiImage>& image : lutRarityImages) {
        image->SetMaterial(material);
    }
    // The list is indexed by the numeric value of the rarity: value 2 shows the third object and
    // hides the others. A value past the end of the list hides them all, so the objects must stand
    // in the order of the enum. The roles below follow the same rule.
    for (size_t i = 0; i < rarityOrnaments.size(); ++i) {
        rarityOrnaments[i]->SetActive(static_cast<int>(i) == static_cast<int>(shown.rarity));
    }
    if (rarityText) {
        rarityText->SetText(MenuSetup::GetRarityDisplayName(shown.rarity));
    }
    for (size_t i = 0; i < roles.size(); ++i) {
        roles[i]->SetActive(static_cast<int>(i) == static_cast<int>(shown.role));
    }
    const UnitType* asset = shown.GetUnitAsset();
    // A unit without an asset shows its plain id as its name, and its model view is not
    // initialised further down.
    headerText->SetText(asset != nullptr ? asset->GetDisplayNameUpper() : shown.id);
    headerText->SetColor(menuSetup.GetUnitColor(shown.element));
    if (unitRaceImage) {
        const engine::Sprite* raceIcon = menuSetup.GetUniRaceIcon(shown.race);
        unitRaceImage->SetSprite(raceIcon);
        // A race without an icon hides the image, so that no empty picture stands in the tile.
        unitRaceImage->GetNode().SetActive(raceIcon != nullptr);
    }
    if (unitRaceText) {
        unitRaceText->SetText(menuSetup.GetUnitRaceSingularDisplayName(shown.race));
    }
    if (roleText) {
        roleText->SetText(menuSetup.GetUnitRoleDisplayName(shown.role));
    }
    if (unitView && asset != nullptr) {
        unitView->Init(asset, assetBundleGroup);
    }
}

// The popup

void ConversionPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, tokensAmount, craftingTokensAmount, tokensInfoText, addedToCollectionSection,
                unitProfileBlueprint, unitsAddedToCollectionGrid, unitsUpgradedGrid, closeButton, scrollIndicator,
                scrollRect, bottomLocator);
    GRIX_METHODS(archive, OnBackButton, Button_GoToStore, OnStoreButtonVisible, Close);
}

// Can run again on the same popup: the grids are emptied and the counts, balances and texts are
// set anew. The balances are read here and not in Show, so the popup displays what the player held
// at the time of this call.
void ConversionPopup::Init(const GameConfig& gameConfig, const MenuSetup& menuSetup,
                           UserProgressionData& userProgressionData, MenuSystems& newMenuSystems) {
    menuSystems = &newMenuSystems;
    closeButton->GetNode().SetActive(false);
    const auto& items = gameConfig.standardItems;
    // A currency that the config doesn't define counts as 0.
    const int tokens =
        items.conversionCurrency != nullptr ? userProgressionData.items.GetAmountOf(items.conversionCurrency) : 0;
    const int idolTokens = items.conversionIdolCurrency != nullptr
                               ? userProgressionData.items.GetAmountOf(items.conversionIdolCurrency)
                               : 0;
    RenderUtil::DestroyChildren(unitsAddedToCollectionGrid.Get(), true);
    RenderUtil::DestroyChildren(unitsUpgradedGrid.Get(), true);
    // Makes one tile per id and returns how many were made. Ids that the config doesn't know,
    // units the player hasn't collected and tiles that couldn't be instantiated don't count: with
    // three ids of which one unit is collected, the result is 1.
    const auto addTiles = [&](const auto& ids, Node& grid) {
        int count = 0;
        for (const char* id : ids) {
            const UnitTypeConfig* unit = gameConfig.GetUnit(id, false);
            if (unit == nullptr || !userProgressionData.units.HasCollectedUnit(unit)) {
                continue;
            }
            auto* tile =
                RenderUtil::InstantiateBlueprint<ConversionPopupUnitProfile>(&unitProfileBlueprint->GetNode(), &grid);
            if (tile != nullptr) {
                tile->GetNode().SetActive(true);
                tile->Setup(menuSetup, *unit, std::string(kAssetBundleGroup));
                ++count;
            }
        }
        return count;
    };
    added = addTiles(givenUnitIds, *unitsAddedToCollectionGrid);
    // Without a single new unit the whole section goes, not just its empty grid.
    if (addedToCollectionSection) {
        addedToCollectionSection->SetActive(added > 0);
    }
    upgraded = addTiles(upgradedUnitIds, *unitsUpgradedGrid);
    tokensAmount->SetText(std::to_string(tokens));
    craftingTokensAmount->SetText(std::to_string(idolTokens));
    if (tokensInfoText) {
        // The longer placeholder is replaced first because the shorter one is its prefix; in a
        // plain text replacement the other order would leave "_idols" behind the token count.
        tokensInfoText->SetText(LocalizationUtil::GetString2("ui/conversion_token_info_right")
                                    .Replace("conversion_currency_idols", idolTokens)
                                    .Replace("conversion_currency", tokens)
                                    .ToString());
    }
    GetNode().SetActive(false);
}

// Needs a popup that has been through Init, because Show uses the stored registry. Returns true
// only when the popup was opened by this call; holding either one of the two currencies is enough.
bool ConversionPopup::TryShow(const GameConfig& gameConfig, UserProgression& userProgression,
                              MenuSystems& menuSystems) {
    const auto& items = gameConfig.standardItems;
    const ItemProgressionData& owned = userProgression.userProgressionData.items;
    const bool holdsCurrency = (items.conversionCurrency != nullptr && owned.HasItem(items.conversionCurrency)) ||
                               (items.conversionIdolCurrency != nullptr && owned.HasItem(items.conversionIdolCurrency));
    FtueProgression& ftue = *userProgression.ftueProgression;
    if (!holdsCurrency || ftue.IsStepCompleted(FtueStep::ConversionPopupShown)) {
        return false;
    }
    ConversionPopup* popup = menuSystems.GetConversionPopup();
    // Returning before the step is set means that a popup that isn't available now can still be
    // shown by a later call.
    if (popup == nullptr) {
        return false;
    }
    popup->Show();
    ftue.SetStepCompleted(FtueStep::ConversionPopupShown, true);
    return true;
}

void ConversionPopup::Show() {
    GetNode().SetActive(true);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void ConversionPopup::Close() {
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

// The first press doesn't dismiss the popup but takes the player to the end of the content;
// closing is possible from here only once the close button is active.
void ConversionPopup::OnBackButton() {
    if (closeButton->GetNode().IsActive()) {
        Close();
        return;
    }
    // Ends a scroll that is still running, so that two routines don't write the position at once.
    // Pressing back again during the scroll starts it over from the top.
    StopAllRoutines();
    StartRoutine(ScrollToBottom());
}

// Moves the view from position 1, the top, to 0, the bottom, within kScrollSeconds, setting the
// position once per frame.
engine::Routine ConversionPopup::ScrollToBottom() {
    if (!scrollRect) {
        co_return;
    }
    const float began = engine::Time::Now();
    while (true) {
        const float t = std::clamp((engine::Time::Now() - began) / kScrollSeconds, 0.0f, 1.0f);
        // Fast start, slow end: halfway, after 0.3 of 0.6 seconds, eased is 1 - 2^-5 = 0.969 and
        // the position is already 0.031. At t = 1 the formula would give only 0.999, so the end is
        // set to exactly 1.
        const float eased = t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        scrollRect->SetVerticalPosition(1 - eased);
        if (t >= 1) {
            break;
        }
        co_await engine::Wait::NextFrame();
    }
    OnStoreButtonVisible();
}

// Can be reached from the layout as well as from the end of the scroll; a second call leaves the
// same state as the first.
void ConversionPopup::OnStoreButtonVisible() {
    closeButton->GetNode().SetActive(true);
    if (scrollIndicator) {
        scrollIndicator->SetActive(false);
    }
}

// The popup closes even when there is no world menu to open the store from.
void ConversionPopup::Button_GoToStore() {
    Close();
    if (WorldMenu* world = MenuOf(menuSystems->worldMenu, false)) {
        // The callback holds the registry and not the popup, and looks the store menu up when it
        // runs, so it doesn't depend on this popup, which is closed by then.
        MenuSystems* registry = menuSystems;
        world->ShowStore([registry] {
            if (StoreMenu* store = registry->GetStoreMenu(false)) {
                store->FocusOnProductGroup(StoreMenu::ProductGroup::ConversionStore, false);
            }
        });
    }
}

}  // namespace grix
