/*
 * Runs the equipment picker, where a player browses gear for one slot, picks an item, and picks or
 * buys a colour for it. EquipmentItemsMenu builds two cards per item id, one for the small layout
 * and one for the paged large layout, and keeps both in step through maps keyed by item id. A card
 * press travels from the icon to the menu, which moves the highlight, rebuilds the colour palette
 * and then tells its owner; a swatch press goes through the palette to the menu in the same way.
 * Init must run before Show, and DoClose takes down what Show built. The card type also has a
 * second setup, SetupWardrobe, which shows a whole outfit instead of a single item.
 */
#include "features/hero/screens/EquipmentItemsMenu.h"

#include <algorithm>
#include <utility>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/ProductVisualizationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/screens/EquipmentSlotsView.h"
#include "presentation/effects/Effects.h"
#include "presentation/effects/EffectsPlayer.h"
#include "presentation/hero/avatar/HeroAvatarView.h"
#include "presentation/hero/avatar/HeroGearCustomization.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/ModalManager.h"
#include "ui/framework/WidgetInstantiator.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/timers/CooldownClock.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

// Corners 0 and 2 are used as the opposite minimum and maximum corners. A node without a
// RectTransform gives a default rectangle, so callers get no signal that the lookup failed.
engine::Rect ScreenRect(const Node& node) {
    if (const RectTransform* rect = node.FindRect()) {
        const auto corners = rect->WorldCorners();
        return engine::Rect::FromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
    }
    return {};
}

/// A swatch's colour: the variant's own icon colour, else white.
Color SwatchColor(const EquipmentItemVariantConfig& variant) {
    return variant.GetOverrideIconColor().value_or(Color::White());
}

// Variant 0 stays white even when its config carries a colour of its own, because the test is
// variantIndex > 0. A missing item, an item without equipment data or an unknown variant also
// falls through to white, so the icon is then drawn untinted.
Color IconColor(const ItemConfig* item, int variantIndex) {
    if (item != nullptr && item->equipment && variantIndex > 0) {
        if (const EquipmentItemVariantConfig* variant = item->equipment->GetVariant(variantIndex)) {
            return SwatchColor(*variant);
        }
    }
    return Color::White();
}

}  // namespace

// Swatch

void EquipmentEditItemColorElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, colorImage, lockedGroup, defaultGroup, selectedGroup, redDot, lockItemIconLocator);
    GRIX_METHODS(archive, OnPressed);
}

// The variant index is stored first because the red dot and the unlock cost below are looked up
// with it. The caller owns the selection rules; this method only paints the state it is given and
// keeps the callback for OnPressed.
void EquipmentEditItemColorElement::Setup(const ItemConfig* equipment, const Color& color, bool isUnlocked,
                                          bool selected, std::function<void()> newOnSelected,
                                          const GameConfig& gameConfig, const MenuSetup& /*menuSetup*/,
                                          int newVariantIndex) {
    variantIndex = newVariantIndex;
    onSelected = std::move(newOnSelected);
    colorImage->SetColor(color);
    SetLocked(!isUnlocked);
    if (defaultGroup) {
        defaultGroup->SetActive(false);
    }
    // With no equipment the red dot is not touched at all, so it keeps whatever state it had
    // before.
    if (equipment != nullptr && redDot) {
        redDot->InitHeroEquipmentVariant(equipment, variantIndex);
        redDot->UpdateAmount();
    }
    SetSelected(selected);
    // A locked swatch shows the icon of the item it costs. The sprite stays null when the swatch
    // is unlocked, when the cost names no item or when that item has no visuals, and a null sprite
    // hides the locator. This runs after SetLocked, so it has the last word on whether the icon
    // shows.
    if (lockItemIconLocator) {
        const engine::Sprite* currency = nullptr;
        if (!isUnlocked && equipment != nullptr) {
            const Cost cost = equipment->GetVariantUnlockCost(gameConfig, variantIndex);
            if (cost.itemCost1.item != nullptr) {
                const ItemVisuals visuals = cost.itemCost1.item->ToItemVisuals();
                currency = visuals.visuals != nullptr ? visuals.visuals->icon.Get() : nullptr;
            }
        }
        lockItemIconLocator->SetSprite(currency);
        lockItemIconLocator->GetNode().SetActive(currency != nullptr);
    }
}

// Unlocking also hides the cost icon, but locking does not bring it back, since only Setup works
// out which sprite belongs there. The palette relies on the unlocking half when a colour has just
// been bought.
void EquipmentEditItemColorElement::SetLocked(bool isLocked) {
    lockedGroup->SetActive(isLocked);
    if (!isLocked && lockItemIconLocator) {
        lockItemIconLocator->GetNode().SetActive(false);
    }
}

void EquipmentEditItemColorElement::SetSelected(bool selected) {
    selectedGroup->SetActive(selected);
}

void EquipmentEditItemColorElement::OnPressed() {
    if (onSelected) {
        onSelected();
    }
}

// Palette

void EquipmentPaletteWidget::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, paletteRoot, itemColorElementBlueprint);
}

// The palette keeps addresses, not copies, so the progression data, config and menu setup must
// outlive it. The blueprint is hidden because it serves purely as a template; Show sets the active
// state of its copies one by one.
void EquipmentPaletteWidget::Init(const UserProgressionData& newUserProgressionData, const GameConfig& newGameConfig,
                                  const MenuSetup& newMenuSetup) {
    userProgressionData = &newUserProgressionData;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    itemColorElementBlueprint->GetNode().SetActive(false);
}

// The remembered index refers to a place in the list, so it is reset to -1 together with the list.
// Show calls this first, which makes repeated calls replace the swatches rather than add to them.
void EquipmentPaletteWidget::Clear() {
    for (EquipmentEditItemColorElement* element : itemColorElements) {
        element->GetNode().Destroy();
    }
    itemColorElements.clear();
    previousSelectedItemColorIndex = -1;
}

// Each variant is paired with its index in the config before sorting, because that index is its
// identity everywhere else. With sort orders 2, 0, 1 the swatches appear as variants 1, 2, 0, so
// pressing the first swatch reports variant 1 at list index 0. Two index spaces therefore exist,
// and they must not be swapped.
void EquipmentPaletteWidget::Show(const ItemConfig* item, int selectedVariant, bool forceUnlocked,
                                  VariantSelected newOnVariantSelected) {
    Clear();
    onVariantSelected = std::move(newOnVariantSelected);
    std::vector<std::pair<int, const EquipmentItemVariantConfig*>> variants;
    if (item != nullptr && item->equipment) {
        for (std::size_t index = 0; index < item->equipment->variants.size(); ++index) {
            variants.emplace_back(static_cast<int>(index), &item->equipment->variants[index]);
        }
    }
    // The stable sort leaves variants with equal sortOrder in their config order, so the layout
    // doesn't shift between openings.
    std::ranges::stable_sort(
        variants, [](const auto& left, const auto& right) { return left.second->sortOrder < right.second->sortOrder; });
    // One colour is no choice.
    paletteRoot->SetActive(variants.size() > 1);
    if (variants.empty()) {
        static const EquipmentItemVariantConfig plain;
        variants.emplace_back(0, &plain);
    }
    for (std::size_t position = 0; position < variants.size(); ++position) {
        const auto [variantIndex, variant] = variants[position];
        auto* swatch = RenderUtil::InstantiateBlueprint<EquipmentEditItemColorElement>(
            &itemColorElementBlueprint->GetNode(), paletteRoot.Get());
        // A failed copy is skipped without leaving a gap. That is why listIndex below comes from
        // the current list size and not from position: if position 1 fails, the swatch at position
        // 2 gets list index 1, which is where it is stored.
        if (swatch == nullptr) {
            continue;
        }
        swatch->GetNode().SetName(GetNode().Name() + std::to_string(position));
        const bool owned =
            item != nullptr && userProgressionData->items.IsItemVisualVariantUnlocked(item, variantIndex);
        // If no variant matches selectedVariant, the remembered index stays at the -1 set by
        // Clear.
        const bool selected = variantIndex == selectedVariant;
        const int listIndex = static_cast<int>(itemColorElements.size());
        if (selected) {
            previousSelectedItemColorIndex = listIndex;
        }
        swatch->Setup(
            item, SwatchColor(*variant), forceUnlocked || owned, selected, [this, listIndex] { OnPressed(listIndex); },
            *gameConfig, *menuSetup, variantIndex);
        // A variant marked notAvailable is shown only to a player who owns it; forceUnlocked does
        // not reveal it. A hidden swatch still goes into the list, so list indices count hidden
        // swatches too.
        swatch->GetNode().SetActive(!variant->notAvailable || owned);
        itemColorElements.push_back(swatch);
    }
}

// The two range checks have separate effects. With five swatches, a previous index of -1 and a
// press on 2, the error is logged and the deselect step is skipped, yet swatch 2 is still selected
// and reported. An out-of-range press stops after the old highlight is cleared and never reaches
// the callback.
void EquipmentPaletteWidget::OnPressed(int index) {
    const int count = static_cast<int>(itemColorElements.size());
    const bool previousInRange = previousSelectedItemColorIndex >= 0 && previousSelectedItemColorIndex < count;
    const bool indexInRange = index >= 0 && index < count;
    if (!previousInRange || !indexInRange) {
        GrixLogger::LogError(
            "EquipmentPaletteWidget: index out of bounds previousSelectedItemColorIndex:{} itemColorIndex:{} "
            "itemColorElements.Count:{}",
            previousSelectedItemColorIndex, index, count);
    }
    if (previousInRange) {
        itemColorElements[previousSelectedItemColorIndex]->SetSelected(false);
    }
    if (!indexInRange) {
        previousSelectedItemColorIndex = index;
        return;
    }
    EquipmentEditItemColorElement& swatch = *itemColorElements[index];
    swatch.SetSelected(true);
    previousSelectedItemColorIndex = index;
    // The callback comes last, when the highlight and the remembered index already describe the
    // new choice. It receives the config variant index, the swatch's rectangle and the list index,
    // in that order.
    if (onVariantSelected) {
        onVariantSelected(swatch.VariantIndex(), ScreenRect(swatch.GetNode()), index);
    }
}

// Changes the highlight alone and leaves previousSelectedItemColorIndex as it was. The menu uses
// it to repaint the swatches after a change that did not come from a press. Out-of-range indices
// are ignored silently here, unlike in OnPressed.
void EquipmentPaletteWidget::SetSelected(int index, bool selected) {
    if (index >= 0 && index < static_cast<int>(itemColorElements.size())) {
        itemColorElements[index]->SetSelected(selected);
    }
}

void EquipmentPaletteWidget::SetLocked(int index, bool locked) {
    if (index >= 0 && index < static_cast<int>(itemColorElements.size())) {
        itemColorElements[index]->SetLocked(locked);
    }
}

// Card

void EquipmentSelectionElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, selectedGroup, selectedHighlight, selectedNotOwnedHighlight, inPreviewGroup,
                equipmentContainer, header, explanatoryText, infoButton, emptySetGroup, tooltipGroup, timerGroup,
                timerWidget, itemIconContainer, previewGroup, completeSetGroup, cantEquipGroup, cheatGroup, debugIdText,
                redDot, toolTipHeaderText, typeText, rarityText, setText, categoryLevelIcon);
    GRIX_FIELDS(archive, selectButton, tooltipPanelGroup, rarityImage, promotionalAssetRoot);
    GRIX_METHODS(archive, OnPressed, OnPreviewPressed, OnInfoButtonPressed, HideTooltip);
}

EquipmentSelectionElement::EquipmentSelectionElement() = default;
EquipmentSelectionElement::~EquipmentSelectionElement() = default;

// Both setup paths begin with this, so a reused card doesn't carry marks over from its last
// content. selectedGroup is used without a check and must be assigned, while the other marks are
// optional.
void EquipmentSelectionElement::HideMarks() {
    selectedGroup->SetActive(false);
    for (OptionalRef<Node>* mark : {&selectedHighlight, &selectedNotOwnedHighlight, &inPreviewGroup, &previewGroup,
                                    &completeSetGroup, &cantEquipGroup}) {
        if (*mark) {
            (*mark)->SetActive(false);
        }
    }
}

// Fills a card with a single item, and may be called again on the same card. Old content is
// removed and the pointers into it are nulled before the new item is looked up. An unknown id
// returns early with the containers emptied and the text fields left as they were.
void EquipmentSelectionElement::SetupWithSpecificEquipment(const std::string& equipmentId, int selectedVariation,
                                                           std::function<void()> newOnPressed,
                                                           const GameConfig& newGameConfig,
                                                           const MenuSetup& newMenuSetup, const Settings* newSettings,
                                                           const std::string& newAssetBundleGroup) {
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    settings = newSettings;
    onPressed = std::move(newOnPressed);
    // Clearing the tooltip listener keeps OnFrame from reporting to a listener left by an earlier
    // wardrobe setup.
    onToolTip = nullptr;
    assetBundleGroup = newAssetBundleGroup;
    id = equipmentId;
    HideMarks();
    if (selectButton) {
        selectButton->SetInteractable(true);
    }
    RenderUtil::DestroyChildren(equipmentContainer.Get(), true);
    RenderUtil::DestroyChildren(itemIconContainer.Get(), true);
    ClearPromotionalAsset();
    heroGearCustomization = nullptr;
    itemIcon = nullptr;
    item = gameConfig->GetItem(equipmentId);
    if (item == nullptr) {
        return;
    }
    // This depends on item, menuSetup and assetBundleGroup, which is why those are assigned above.
    UpdateItemIcon(selectedVariation);
    if (emptySetGroup) {
        emptySetGroup->SetActive(false);
    }
    if (debugIdText) {
        debugIdText->SetText(id);
    }
    const ItemVisuals visuals = item->ToItemVisuals();
    // The item's description goes in as the explanatory text, so an item without one also gets no
    // info button. The header is left blank and no end time means no timer.
    Setup("", visuals.visuals != nullptr ? visuals.visuals->GetDescription(item) : std::string(), std::nullopt);
    if (redDot) {
        redDot->InitHeroEquipmentItem(item);
        redDot->UpdateAmount();
    }
    if (toolTipHeaderText) {
        toolTipHeaderText->SetText(item->GetDisplayName());
    }
    if (item->equipment) {
        if (typeText) {
            typeText->SetText(UIUtils::GetEquipmentSlotDisplayName(item->equipment->slot));
        }
        if (categoryLevelIcon) {
            categoryLevelIcon->Setup(item->equipment->slot, item->equipment->gearLevel, *menuSetup);
        }
        if (setText) {
            setText->GetNode().SetActive(item->equipment->set != nullptr);
            if (item->equipment->set != nullptr) {
                setText->SetText(item->equipment->set->GetDisplayName());
            }
        }
    }
    if (rarityText) {
        rarityText->SetText(MenuSetup::GetRarityDisplayName(item->rarity));
    }
    if (rarityImage) {
        const engine::Sprite* sprite = menuSetup->GetLabelledItemRaritySprite(item->rarity);
        rarityImage->SetSprite(sprite);
        rarityImage->GetNode().SetActive(sprite != nullptr);
    }
    // Remembers where the panel rests now, for ResetTooltipPosition to return to. SetupWardrobe
    // does not record a position, so a card that has only been through that path is never moved by
    // the reset.
    if (tooltipPanelGroup) {
        tooltipInitialPosition = tooltipPanelGroup->LocalPosition();
    }
}

// Shows one variant of the current item and can be called repeatedly: the icon widget is created
// on the first call and refilled after that. Variant 0 uses the base config directly, while other
// variants use a config cloned for that variant. Without an item it does nothing, which is the
// normal state of a wardrobe card.
void EquipmentSelectionElement::UpdateItemIcon(int variantIndex) {
    if (item == nullptr) {
        return;
    }
    shownVariant = variantIndex;
    const ItemConfig* shown = variantIndex != 0 ? item->CloneToEquipmentVariant(variantIndex) : item;
    if (!itemIcon) {
        itemIcon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), itemIconContainer.Get());
        if (!itemIcon) {
            return;
        }
        itemIcon->GetNode().SetActive(true);
        itemIcon->itemCardAction = [this] { OnPressed(); };
    }
    itemIcon->Init(shown->ToItemVisuals(variantIndex), *menuSetup, assetBundleGroup, 0, false, true);
    // The handler is assigned again after Init, so the card's own press handler is in place
    // whatever Init does with the action.
    itemIcon->itemCardAction = [this] { OnPressed(); };
    // The tint is looked up on the base item rather than on the clone, and it is applied after
    // Init so that it is the last colour set here.
    itemIcon->icon->SetColor(IconColor(item, variantIndex));
}

// The composer is released before the nodes under its root are destroyed. Both setup paths call
// this, so a promotional asset from an earlier outfit doesn't stay on a reused card.
void EquipmentSelectionElement::ClearPromotionalAsset() {
    uiComposer.reset();
    if (promotionalAssetRoot) {
        RenderUtil::DestroyChildren(promotionalAssetRoot.Get(), true);
    }
}

// Builds the values that the header and explanatory terms can refer to. A null set yields empty
// strings, and a missing time slot yields the earliest and latest possible dates, so each
// parameter is present in every case.
StringReplaceParameters EquipmentSelectionElement::GetSetParameters(const EquipmentSetConfig* set) {
    StringReplaceParameters parameters;
    const std::optional<TimeSlot> slot = set != nullptr ? set->activeTimeSlot : std::nullopt;
    parameters.AddParameter("equipment_set_name", set != nullptr ? set->GetDisplayName() : std::string());
    parameters.AddParameter("equipment_set_description", set != nullptr ? set->GetDisplayDescription() : std::string());
    parameters.AddParameter("event_start_date", GetShortDate(slot ? slot->start : DateTime::MinValue()));
    parameters.AddParameter("event_end_date", GetShortDate(slot ? slot->end : DateTime::MaxValue()));
    return parameters;
}

// The localized template decides the order and separators of the date; this only fills in its
// parts. Numbers are not padded, so 5 March puts in "5" and "3".
std::string EquipmentSelectionElement::GetShortDate(DateTime date) {
    return LocalizationUtil::GetString2("equipment/short_date")
        .Replace("day", std::to_string(date.Day()))
        .Replace("month", std::to_string(date.Month()))
        .Replace("year", std::to_string(date.Year()));
}

void EquipmentSelectionElement::DisableZozazFoleySounds(HeroGearCustomization& hero) {
    if (auto* effects = hero.GetNode().GetComponent<Effects>()) {
        effects->SetEnabled(false);
    }
    if (auto* redirector = hero.GetNode().GetComponentInChildren<EffectsRedirector>(true)) {
        redirector->SetEnabled(false);
    }
}

// Fills a card with a whole outfit, either a designed set or one of the player's own. It tries
// three pictures in turn: the hero avatar wearing the outfit, the headpiece icon, or the empty-set
// group when the outfit has no items. Texts, timer and promotional asset depend on whether the id
// names a designed set.
void EquipmentSelectionElement::SetupWardrobe(HeroGearManager* heroGearManager, const EquipmentMap& equipment,
                                              const std::string& newId, bool showPreview, bool isComplete,
                                              bool canEquip, std::function<void()> newOnPressed,
                                              std::function<void()> newOnPreview,
                                              std::function<void(bool)> newOnToolTip, const GameConfig& newGameConfig,
                                              MenuSystems& menuSystems, const Settings* newSettings,
                                              const std::string& newAssetBundleGroup) {
    gameConfig = &newGameConfig;
    menuSetup = &menuSystems.menuSetup;
    settings = newSettings;
    onPressed = std::move(newOnPressed);
    onPreview = std::move(newOnPreview);
    onToolTip = std::move(newOnToolTip);
    assetBundleGroup = newAssetBundleGroup;
    id = newId;
    item = nullptr;
    HideMarks();
    if (previewGroup) {
        previewGroup->SetActive(showPreview);
    }
    if (completeSetGroup) {
        completeSetGroup->SetActive(isComplete);
    }
    if (cantEquipGroup) {
        cantEquipGroup->SetActive(!canEquip);
    }
    RenderUtil::DestroyChildren(equipmentContainer.Get(), true);
    RenderUtil::DestroyChildren(itemIconContainer.Get(), true);
    ClearPromotionalAsset();
    itemIcon = nullptr;
    heroGearCustomization = nullptr;
    if (!equipment.IsEmpty() && heroGearManager != nullptr) {
        const HeroAvatarView* view =
            HeroAvatarView::Show(*heroGearManager, *equipmentContainer, {0, 0}, &equipment, assetBundleGroup);
        heroGearCustomization = view != nullptr ? view->Avatar() : nullptr;
        if (heroGearCustomization != nullptr) {
            DisableZozazFoleySounds(*heroGearCustomization);
        }
    }
    // Without the hero's gear at hand, the look's headpiece stands for it.
    const ItemConfig* headpiece = equipment.GetEquipmentInSlot(EquipmentSlot::Head, *gameConfig);
    if (heroGearCustomization == nullptr && headpiece != nullptr) {
        // The item field is lent to UpdateItemIcon for this one call and then cleared again. A
        // wardrobe card stands for an outfit, so later calls to UpdateItemIcon must find no item
        // and leave the picture alone.
        item = headpiece;
        UpdateItemIcon(equipment.GetVariantIndexForSlot(EquipmentSlot::Head));
        item = nullptr;
    }
    if (emptySetGroup) {
        emptySetGroup->SetActive(equipment.IsEmpty());
    }

    // An id that matches no designed set is treated as a player's own outfit, which uses the
    // built-in visualization below. The visualization can therefore be null only for a designed
    // set.
    const EquipmentSetConfig* set = gameConfig->equipmentConfig->GetDesignedEquipmentSetConfig(id);
    static const ProductVisualizationConfig kOwnOutfitVisualization{.promotionalAssetId =
                                                                        std::string(kDefaultPromotionalAssetId)};
    const ProductVisualizationConfig* visualization =
        set != nullptr ? gameConfig->GetProductVisualization(set->wardrobeVisualizationId) : &kOwnOutfitVisualization;
    // With no visualization to take texts from, the card gets blank ones and no timer, but still
    // shows its picture and its id.
    if (visualization == nullptr) {
        Setup("", "", std::nullopt);
        if (debugIdText) {
            debugIdText->SetText(id);
        }
        return;
    }
    // Kept in a field, not a local, because its address is handed to the composer further down and
    // the field outlives this call.
    textParameters = GetSetParameters(set);
    std::string headerString;
    if (set != nullptr) {
        headerString = LocalizationUtil::GetCompositeText(visualization->headerTerm, textParameters);
    } else {
        // A saved slot is named by its place among the player's outfits.
        const int number =
            !id.empty() && std::ranges::all_of(id, [](char c) { return c >= '0' && c <= '9'; }) ? std::stoi(id) + 1 : 0;
        // Saved slots count from zero while players see numbers from one: id "0" is shown as 1 and
        // "12" as 13. An empty id, or one with a character that is not a digit, leaves number at 0
        // and is shown as "?".
        headerString = LocalizationUtil::GetString("term:equipment/equipment_custom_set") + " " +
                       (number > 0 ? std::to_string(number) : std::string("?"));
    }
    const std::string explanatory = LocalizationUtil::GetCompositeText(visualization->explanatoryText, textParameters);
    // The timer is offered only for a designed set with an active time slot; a player's own outfit
    // has no end.
    std::optional<DateTime> end;
    if (set != nullptr && set->activeTimeSlot) {
        end = set->activeTimeSlot->end;
    }
    Setup(headerString, explanatory, end);
    if (promotionalAssetRoot && menuSystems.widgetInstantiator) {
        uiComposer = GrixUiComposer::Compose(*menuSystems.widgetInstantiator, assetBundleGroup,
                                             visualization->promotionalAssetId, *promotionalAssetRoot,
                                             &visualization->slots, &textParameters);
    }
    if (debugIdText) {
        debugIdText->SetText(id);
    }
}

// The common last part of both setups. Callers must have assigned settings beforehand, since the
// cheat group is decided from it; null settings count as cheat mode off.
void EquipmentSelectionElement::Setup(const std::string& headerString, const std::string& explanatoryString,
                                      std::optional<DateTime> endTime) {
    if (cheatGroup) {
        cheatGroup->SetActive(settings != nullptr && settings->IsCheatMode());
    }
    header->SetText(headerString);
    if (explanatoryText) {
        explanatoryText->SetText(explanatoryString);
    }
    if (infoButton) {
        infoButton->SetActive(!explanatoryString.empty());
    }
    // DateTime::MaxValue stands for "never ends", so it hides the timer just as a missing end time
    // does.
    const bool timed = endTime.has_value() && *endTime < DateTime::MaxValue();
    if (timerGroup) {
        timerGroup->SetActive(timed);
    }
    if (timed && timerWidget) {
        timerWidget->SetEndTime(*endTime);
    }
    // The tooltip and its remembered state are reset together. If only the node were hidden, the
    // next OnFrame would see a change and report a close to the new listener.
    tooltipGroup->SetActive(false);
    tooltipWasOpen = false;
}

// ownedSet chooses which of the two highlights accompanies the selection: owned lights
// selectedHighlight, not owned lights selectedNotOwnedHighlight. Deselecting turns both off
// whatever ownedSet says, so its value doesn't matter then.
void EquipmentSelectionElement::SetSelected(bool selected, bool ownedSet) {
    selectedGroup->SetActive(selected);
    if (selectedHighlight) {
        selectedHighlight->SetActive(selected && ownedSet);
    }
    if (selectedNotOwnedHighlight) {
        selectedNotOwnedHighlight->SetActive(selected && !ownedSet);
    }
}

void EquipmentSelectionElement::SetInPreview(bool inPreview) {
    if (inPreviewGroup) {
        inPreviewGroup->SetActive(inPreview);
    }
}

void EquipmentSelectionElement::ShowTooltip() {
    ResetTooltipPosition();
    tooltipGroup->SetActive(true);
}

void EquipmentSelectionElement::ResetTooltipPosition() {
    // Back to the remembered x, at its own height, flat on the card.
    if (tooltipPanelGroup && tooltipInitialPosition) {
        tooltipPanelGroup->SetLocalPosition({tooltipInitialPosition->x, tooltipPanelGroup->LocalPosition().y, 0});
    }
}

// Putting the panel back when the card is switched off means it is already at its remembered x
// when the card returns.
void EquipmentSelectionElement::OnDisable() {
    ResetTooltipPosition();
}

void EquipmentSelectionElement::OnPressed() {
    if (onPressed) {
        onPressed();
    }
}

void EquipmentSelectionElement::OnPreviewPressed() {
    if (onPreview) {
        onPreview();
    }
}

// Compares the tooltip's state with that of the previous frame, so the listener hears of a change
// whatever caused it, including a direct change to the node. A tooltip opened and closed between
// two frames goes unreported. Cheat mode is read each frame as well, so toggling it affects cards
// that are already set up.
void EquipmentSelectionElement::OnFrame() {
    const bool open = tooltipGroup->IsActive();
    if (onToolTip && open != tooltipWasOpen) {
        onToolTip(open);
    }
    tooltipWasOpen = open;
    if (cheatGroup) {
        cheatGroup->SetActive(settings != nullptr && settings->IsCheatMode());
    }
}

// The screen

void EquipmentItemsMenu::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, headerText, headerIcon, itemsSmall, itemsLarge, smallLayout, largeLayout, layoutTransform,
                targetTransformSmall, targetTransformLarge, largeButtonGroup, smallButtonGroup, transitionDuration,
                transitionCurve, itemPageBlueprint, elementBlueprint, elementContainerBlueprint, pageIndicators,
                paletteWidget, hideWhenConfirmingColorUnlock, showWhenConfirmingColorUnlock, colorConfirmDescription,
                colorConfirmIconHolder, colorConfirmBuyButton, doneButton);
    GRIX_METHODS(archive, OnApplyPressed, OnCancelPressed, TransitionToLarge, OnTransitionToSmall, OnBuyColorButton,
                 OnCancelColorBuyConfirmButton);
}

// Must run once before Show, which needs the menu reference, the container cache and the palette's
// pointers set here. The blueprints are hidden so that only their copies are seen.
void EquipmentItemsMenu::Init(const MenuReference& menuReference) {
    menu = menuReference;
    saveInSnapShot = false;
    elementBlueprint->GetNode().SetActive(false);
    elementContainerBlueprint->GetNode().SetActive(false);
    elementsContainerCache = std::make_unique<ElementContainerCache>(elementContainerBlueprint->GetNode());
    itemPageBlueprint->SetActive(false);
    paletteWidget->Init(menu.userProgression->userProgressionData, *menu.gameConfig, *menu.menuSetup);
    // The instant form sets the small layout directly, with no tween or waiting routine, before
    // the node is switched off below.
    TransitionToSmall(true);
    GetNode().SetActive(false);
}

// The containers go back to the cache first, and only then are the maps emptied and the children
// of both parents destroyed. The maps hold plain pointers to cards, so they must not keep entries
// past this point.
void EquipmentItemsMenu::ClearElements() {
    if (elementsContainerCache) {
        elementsContainerCache->Release();
    }
    elementsSmall.clear();
    elementsLarge.clear();
    RenderUtil::DestroyChildren(itemsSmall.Get(), true);
    RenderUtil::DestroyChildren(itemsLarge.Get(), true);
}

// Opens the picker for one slot. The fields are assigned before anything is built because the
// steps below read them. Calling it again replaces the earlier content and callbacks.
void EquipmentItemsMenu::Show(const std::vector<std::string>& itemIds, EquipmentSlot newSlot,
                              const std::string& equippedId, const EquipmentMap& newSelectedEquipment,
                              Selected newOnSelected, Closed newOnClose, VariantChanged newOnVariantChanged) {
    slot = newSlot;
    selectedEquipment = newSelectedEquipment;
    onSelected = std::move(newOnSelected);
    onClose = std::move(newOnClose);
    onVariantChanged = std::move(newOnVariantChanged);
    initialSelectedId = equippedId;
    selectedId = equippedId;
    selectedVariant = selectedEquipment.GetVariantIndexForSlot(slot);

    ClearElements();
    // Brings the nodes back to browsing mode in case the screen was last left while asking about a
    // purchase.
    HideColorConfirmation();
    GetNode().SetActive(true);
    // At this point the card maps are empty, so this fills just the header and the palette. The
    // cards pick up their variant and highlight in AddElement.
    UpdateSelectedItem();
    if (headerIcon) {
        headerIcon->SetSprite(menu.menuSetup->GetEquipmentSlotIcon(slot));
    }

    for (std::size_t index = 0; index < itemIds.size(); ++index) {
        AddElement(itemIds[index], *itemsSmall, true, static_cast<int>(index));
    }
    const int count = static_cast<int>(itemIds.size());
    // Rounds up to whole pages: exactly kItemsPerPage ids give one page and one more gives two. An
    // empty list still gets a single empty page, so the indicators are never set up with zero.
    largePages = count == 0 ? 1 : (count - 1) / kItemsPerPage + 1;
    for (int page = 0; page < largePages; ++page) {
        Node* pageNode = RenderUtil::InstantiateBlueprint(itemPageBlueprint.Get(), itemsLarge.Get());
        if (pageNode == nullptr) {
            continue;
        }
        pageNode->SetActive(true);
        // The sibling index starts again from 0 on each page because every page is a parent of its
        // own. The min stops the last page at the final id when it is only partly filled.
        for (int index = page * kItemsPerPage; index < std::min(count, (page + 1) * kItemsPerPage); ++index) {
            AddElement(itemIds[index], *pageNode, false, index - page * kItemsPerPage);
        }
    }
    if (pageIndicators) {
        pageIndicators->Setup(largePages);
    }
    menu.menuSystems->modalManager.Show(*this, std::string(uiTrackingId), kModalDepth, false, true, false, false,
                                        ModalGroup::SlideUps);
}

// Registers a container for one card and hands it two callbacks: one to fill a card when there is
// one, and one to forget it when it goes. A card is found through the maps only between those two
// calls, so other methods must expect lookups to miss.
void EquipmentItemsMenu::AddElement(const std::string& itemId, Node& parent, bool small, int siblingIndex) {
    // The prefix gives the small and large cards of the same item separate keys; without it both
    // would ask the cache for the same container.
    EquipmentSelectionElementContainer* container =
        elementsContainerCache->GetContainer((small ? "small_" : "large_") + itemId, parent, siblingIndex);
    if (container == nullptr) {
        return;
    }
    container->GetNode().SetActive(true);
    // Only the item worn in this slot starts with its worn variant; the others start with variant
    // 0. The value is captured by the callback below, whereas selectedId is read when the callback
    // runs.
    const int variant =
        selectedEquipment.GetEquipmentInSlot(slot) == itemId ? selectedEquipment.GetVariantIndexForSlot(slot) : 0;
    container->Init(
        [this, itemId, small, variant](EquipmentSelectionElement& element) {
            (small ? elementsSmall : elementsLarge).insert_or_assign(itemId, &element);
            element.SetupWithSpecificEquipment(
                itemId, variant, [this, itemId, small] { OnElementPressed(itemId, small); }, *menu.gameConfig,
                *menu.menuSetup, menu.settings, std::string(assetBundleGroup));
            element.SetSelected(itemId == selectedId, true);
        },
        &elementBlueprint->GetNode(), {},
        [this, itemId, small](EquipmentSelectionElement& element) {
            OrderedMap<std::string, EquipmentSelectionElement*>& elements = small ? elementsSmall : elementsLarge;
            // The entry is erased only if it still points to the card being released. If a newer
            // card has been registered under the same id, its entry must survive the release of
            // the old one.
            if (const auto found = elements.find(itemId); found != elements.end() && found->second == &element) {
                elements.erase(found);
            }
        });
}

// A press on the item already selected opens its tooltip and changes nothing else, so the owner
// isn't told again. Any other press moves the selection in both layouts, since the hidden one must
// be right when the player switches to it.
void EquipmentItemsMenu::OnElementPressed(const std::string& itemId, bool small) {
    OrderedMap<std::string, EquipmentSelectionElement*>& elements = small ? elementsSmall : elementsLarge;
    if (const auto selected = elements.find(selectedId); selected != elements.end()) {
        if (itemId == selectedId) {
            selected->second->ShowTooltip();
            return;
        }
        selected->second->SetSelected(false, true);
    }
    // This has to run while selectedId still names the old item. The old item's icon goes back to
    // variant 0, because a colour tried on it is dropped once another item is chosen.
    for (auto* other : {&elementsSmall, &elementsLarge}) {
        if (const auto found = other->find(selectedId); found != other->end()) {
            found->second->SetSelected(false, true);
            found->second->UpdateItemIcon(0);
        }
    }
    // A newly chosen item starts at variant 0. Both fields are set before UpdateSelectedItem,
    // which builds the palette from them, and the owner is told last, when the screen is
    // consistent.
    selectedVariant = 0;
    selectedId = itemId;
    for (auto* both : {&elementsSmall, &elementsLarge}) {
        if (const auto found = both->find(itemId); found != both->end()) {
            found->second->SetSelected(true, true);
        }
    }
    UpdateSelectedItem();
    if (onSelected) {
        onSelected(itemId);
    }
}

// Rebuilds the header and the palette from selectedId and selectedVariant. An id with no config
// gives an empty title and a palette without a visible choice. The closing SetSelectedVariant call
// brings the cards' icons in line with the palette.
void EquipmentItemsMenu::UpdateSelectedItem() {
    const ItemConfig* item = menu.gameConfig->GetItem(selectedId);
    headerText->SetText(item != nullptr ? item->GetDisplayName() : std::string());
    paletteWidget->Show(item, selectedVariant, false, [this](int variantIndex, engine::Rect rect, int listIndex) {
        OnVariantSelected(variantIndex, rect, listIndex);
    });
    SetSelectedVariant(selectedVariant);
}

// Pressing the current colour ends here, without a redraw or a callback. No ownership test is
// made: a locked colour is previewed and reported just like an owned one, so the listener has to
// tell them apart.
void EquipmentItemsMenu::OnVariantSelected(int variantIndex, engine::Rect rect, int listIndex) {
    if (variantIndex == selectedVariant) {
        return;
    }
    SetSelectedVariant(variantIndex);
    if (onVariantChanged) {
        onVariantChanged(variantIndex, rect, listIndex);
    }
}

// Applies a variant to the selected item's cards and to the swatches without telling the owner,
// which lets the purchase and cancel paths use it freely. Swatches are matched by variant index,
// not by place: with swatches in the order 1, 2, 0, variant 0 lights the third one.
void EquipmentItemsMenu::SetSelectedVariant(int variantIndex) {
    selectedVariant = variantIndex;
    for (auto* elements : {&elementsSmall, &elementsLarge}) {
        if (const auto found = elements->find(selectedId); found != elements->end()) {
            found->second->UpdateItemIcon(variantIndex);
        }
    }
    for (std::size_t index = 0; index < paletteWidget->Elements().size(); ++index) {
        paletteWidget->SetSelected(static_cast<int>(index),
                                   paletteWidget->Elements()[index]->VariantIndex() == variantIndex);
    }
}

// Turns the screen into a purchase prompt for one colour. The config in itemVisuals has to be the
// one for that variant, as the variant index is read from its equipment data. The previous variant
// is kept so that cancelling can go back to it.
void EquipmentItemsMenu::ShowColorBuyConfirmation(const ItemVisuals& itemVisuals, int previousVariantIndex,
                                                  std::function<void()> onBuyButton,
                                                  std::function<void()> newOnCancelBuyColor) {
    onBuyColorButton = std::move(onBuyButton);
    onCancelBuyColor = std::move(newOnCancelBuyColor);
    previouslySelectedVariationIndex = previousVariantIndex;
    const ItemConfig* coloured = itemVisuals.config;
    headerText->SetText(coloured != nullptr ? coloured->GetDisplayName() : std::string());
    if (colorConfirmDescription) {
        colorConfirmDescription->SetText(itemVisuals.visuals != nullptr ? itemVisuals.visuals->GetDescription(coloured)
                                                                        : std::string());
    }
    RenderUtil::DestroyChildren(colorConfirmIconHolder.Get(), true);
    colorConfirmIcon =
        RenderUtil::InstantiateBlueprint<ItemIcon>(menu.menuSetup->icon.Get(), colorConfirmIconHolder.Get());
    const int variantIndex = coloured != nullptr && coloured->equipment ? coloured->equipment->variantIndex : 0;
    if (colorConfirmIcon) {
        colorConfirmIcon->GetNode().SetActive(true);
        colorConfirmIcon->Init(itemVisuals, *menu.menuSetup, std::string(assetBundleGroup), 0, false, true);
        colorConfirmIcon->icon->SetColor(IconColor(coloured, variantIndex));
        // The icon is only a picture here, so its button is turned off.
        colorConfirmIcon->button->SetInteractable(false);
    }
    // Only the first part of the unlock cost is shown and later checked for affordability. With no
    // config the cost is an empty amount.
    colorBuyCost =
        coloured != nullptr ? coloured->GetVariantUnlockCost(*menu.gameConfig, variantIndex).itemCost1 : CostAmount{};
    colorConfirmBuyButton->SetCost(colorBuyCost.amount, 0, "");
    if (colorBuyCost.item != nullptr) {
        const ItemVisuals currency = colorBuyCost.item->ToItemVisuals();
        colorConfirmBuyButton->SetCostIcon(currency.visuals != nullptr ? currency.visuals->icon.Get() : nullptr);
    }
    for (const Ref<Node>& node : hideWhenConfirmingColorUnlock) {
        node->SetActive(false);
    }
    for (const Ref<Node>& node : showWhenConfirmingColorUnlock) {
        node->SetActive(true);
    }
    isShowingColorUnlock = true;
    // From now on OnFrame refreshes the buy button. colorBuyCost must already be set, because that
    // is what it compares with the player's items.
    updateColorBuyButton = true;
}

// Also called from Show and DoClose when no prompt is up, so it has to work from either state. It
// leaves the buy and cancel callbacks in place; DoClose is what drops them.
void EquipmentItemsMenu::HideColorConfirmation() {
    for (const Ref<Node>& node : showWhenConfirmingColorUnlock) {
        node->SetActive(false);
    }
    for (const Ref<Node>& node : hideWhenConfirmingColorUnlock) {
        node->SetActive(true);
    }
    isShowingColorUnlock = false;
    updateColorBuyButton = false;
    if (colorConfirmIcon) {
        colorConfirmIcon->GetNode().Destroy();
        colorConfirmIcon = nullptr;
    }
}

// Takes both kinds of index: variantIndex selects the colour, while listIndex is the swatch's
// place in the palette and removes its lock. The title is written again because the prompt had
// replaced it. onVariantChanged is not called on this path.
void EquipmentItemsMenu::OnColorPurchaseConfirmed(int variantIndex, int listIndex) {
    SetSelectedVariant(variantIndex);
    paletteWidget->SetLocked(listIndex, false);
    HideColorConfirmation();
    const ItemConfig* item = menu.gameConfig->GetItem(selectedId);
    headerText->SetText(item != nullptr ? item->GetDisplayName() : std::string());
}

void EquipmentItemsMenu::OnBuyColorButton() {
    if (onBuyColorButton) {
        // A copy is called because the handler may close the screen, and DoClose clears this
        // field; without the copy the function could be destroyed while it runs. The field itself
        // stays set, so another press calls the handler again.
        const std::function<void()> buy = onBuyColorButton;
        buy();
    }
}

// Returns to the variant that was selected before the prompt, then tells the owner. The prompt is
// hidden first, so if the handler closes the screen, DoClose finds no prompt open and does not
// cancel a second time.
void EquipmentItemsMenu::OnCancelColorBuyConfirmButton() {
    SetSelectedVariant(previouslySelectedVariationIndex);
    HideColorConfirmation();
    if (onCancelBuyColor) {
        const std::function<void()> cancel = onCancelBuyColor;
        cancel();
    }
    const ItemConfig* item = menu.gameConfig->GetItem(selectedId);
    headerText->SetText(item != nullptr ? item->GetDisplayName() : std::string());
}

void EquipmentItemsMenu::CloseWithoutSaving() {
    // Only the item id is compared with the one the screen opened with. Changing just the colour
    // passes false for both flags, while changing the item passes true for both.
    const bool changed = selectedId != initialSelectedId;
    DoClose(changed, changed);
}

// Closes the screen once; calls on an inactive node do nothing. Both callbacks run while the
// screen is still active and its cards exist, so a handler can still ask for an item's node or
// position.
void EquipmentItemsMenu::DoClose(bool save, bool forReShow) {
    if (!GetNode().IsActive()) {
        return;
    }
    // Closing during a purchase prompt counts as cancelling it, so the owner gets its cancel call
    // before the close call.
    if (isShowingColorUnlock && onCancelBuyColor) {
        const std::function<void()> cancel = onCancelBuyColor;
        cancel();
    }
    HideColorConfirmation();
    if (onClose) {
        // The callback is moved out and the field cleared before the call. The node is still
        // active at this moment, so a handler that closes the screen again gets past the first
        // check, but finds no onClose to run twice.
        const Closed closed = std::move(onClose);
        onClose = nullptr;
        closed(save, forReShow);
    }
    onSelected = nullptr;
    onVariantChanged = nullptr;
    onBuyColorButton = nullptr;
    onCancelBuyColor = nullptr;
    paletteWidget->Clear();
    ClearElements();
    // The node is switched off before the modal stack is updated, so the stack is worked out with
    // this screen already inactive.
    GetNode().SetActive(false);
    menu.menuSystems->modalManager.UpdateModalStack();
    // The asset group is unloaded last, after the cards and swatches that were set up from it have
    // been cleared.
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
}

// A missing card gives (0, 0), which can't be told apart from a card that really stands there. Use
// GetItemNode when that difference matters.
Vector2 EquipmentItemsMenu::GetItemPosition(const ItemConfig& itemConfig) const {
    const Node* card = GetItemNode(itemConfig);
    const Vector3 position = card != nullptr ? card->Position() : Vector3(0);
    return {position.x, position.y};
}

// Looks only in the layout chosen by isSmall, so the node belongs to the layout in use. During a
// transition that is already the target layout, whose nodes may not be visible yet.
const Node* EquipmentItemsMenu::GetItemNode(const ItemConfig& itemConfig) const {
    const OrderedMap<std::string, EquipmentSelectionElement*>& elements = isSmall ? elementsSmall : elementsLarge;
    const auto found = elements.find(itemConfig.id);
    return found != elements.end() && found->second != nullptr ? &found->second->GetNode() : nullptr;
}

// The large layout disappears at once, while the small one appears only when the frame has
// finished resizing. isSmall is set first because lookups and the waiting routine both read it.
void EquipmentItemsMenu::TransitionToSmall(bool instant) {
    isSmall = true;
    largeButtonGroup->SetActive(false);
    largeLayout->SetActive(false);
    RectTransform* frame = layoutTransform->FindRect();
    const RectTransform* target = targetTransformSmall->FindRect();
    // If either transform is missing there is nothing to animate, so the layout is switched at
    // once and the resize is left out.
    if (instant || frame == nullptr || target == nullptr) {
        smallButtonGroup->SetActive(true);
        smallLayout->SetActive(true);
        if (frame != nullptr && target != nullptr) {
            frame->SetSizeDelta(target->SizeDelta());
        }
        return;
    }
    engine::Tweens::SizeDelta(*frame, target->SizeDelta(), transitionDuration).Eased(transitionCurve);
    // The menu is passed as a parameter instead of being captured: a coroutine copies its
    // parameters, but captures live in the lambda object, which is gone by the time the wait ends.
    // The check of isSmall covers a change of direction. With a duration of 0.3 s and a switch to
    // large after 0.1 s, this routine wakes at 0.3 s, sees isSmall false and shows nothing.
    StartRoutine(
        [](EquipmentItemsMenu& self) -> Routine {
            co_await engine::Wait::Seconds(self.transitionDuration);
            if (self.isSmall) {
                self.smallButtonGroup->SetActive(true);
                self.smallLayout->SetActive(true);
            }
        }(*this),
        "Transition");
}

// The mirror of TransitionToSmall, but with no instant form: if a transform is missing the resize
// is skipped, yet the large layout still waits for the full duration before it appears.
void EquipmentItemsMenu::TransitionToLarge() {
    isSmall = false;
    smallButtonGroup->SetActive(false);
    smallLayout->SetActive(false);
    RectTransform* frame = layoutTransform->FindRect();
    const RectTransform* target = targetTransformLarge->FindRect();
    if (frame != nullptr && target != nullptr) {
        engine::Tweens::SizeDelta(*frame, target->SizeDelta(), transitionDuration).Eased(transitionCurve);
    }
    StartRoutine(
        [](EquipmentItemsMenu& self) -> Routine {
            co_await engine::Wait::Seconds(self.transitionDuration);
            if (!self.isSmall) {
                self.largeButtonGroup->SetActive(true);
                self.largeLayout->SetActive(true);
            }
        }(*this),
        "Transition");
}

void EquipmentItemsMenu::OnFrame() {
    if (!IsOpen()) {
        return;
    }
    // Affordability is checked each frame while the prompt is up, so currency gained or spent in
    // the meantime updates the buy button without reopening the prompt.
    if (updateColorBuyButton) {
        colorConfirmBuyButton->SetCanAfford(
            menu.userProgression->userProgressionData.items.HasItemAmount(colorBuyCost));
    }
}

}  // namespace grix
