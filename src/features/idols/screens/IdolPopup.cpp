/*
 * Fills and opens a popup for an idol, or for the mold an idol is made from, and carries the
 * player on to equip, craft, dismantle, trade or purchase. The Show methods with different
 * purposes share one pattern: set what is shown, fill the information panel, set up or hide the
 * tabs, record what should follow a craft, then hand over to Show, which puts the popup on the
 * modal stack. The fields idol, mold, idolRecipe, selectedUnitForEquip and onCraftCompleted
 * outlive that call, and the craft callbacks read them later to choose their path. Init has to run
 * first, since the panel and widgets work through the pointers it hands out.
 */
#include "features/idols/screens/IdolPopup.h"

#include <map>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/IdolConfig.h"
#include "content/items/ItemConfig.h"
#include "content/store/Recipe.h"
#include "content/units/UnitTypeConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/events/GlobalEvents.h"
#include "core/text/LocalizationUtil.h"
#include "engine/render/materials/Material.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Toggle.h"
#include "features/crafting/logic/CraftingProgression.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/idols/logic/IdolUtils.h"
#include "features/idols/screens/IdolCraftingSequence.h"
#include "features/idols/screens/IdolEquipWidget.h"
#include "features/idols/screens/IdolSlotEquipAndCraftView.h"
#include "features/idols/screens/IdolSubHeader.h"
#include "features/idols/screens/IdolsMenu.h"
#include "features/units/logic/EligibleCreaturesFinder.h"
#include "features/units/screens/CollectionMenu.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/ItemTabGroup.h"
#include "features/units/screens/UnitCard.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/units/PlayerUnitConfigFactory.h"
#include "progress/units/UnitCalculator.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/buttons/CostButton.h"
#include "ui/widgets/counters/AttemptsCounter.h"
#include "ui/widgets/items/IdolModels.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/popups/StingerPopUp.h"
#include "ui/widgets/stats/StatBuffIcon.h"
#include "ui/widgets/tabs/TabContentGroup.h"
#include "ui/widgets/tabs/TabbedView.h"
#include "ui/widgets/utils/UIUtilsCounters.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsStats.h"

namespace grix {

namespace {

// Lets callers switch parts that a layout may leave out: an unset reference is skipped, so they
// need no check of their own.
void SetShown(OptionalRef<Node>& node, bool shown) {
    if (node) {
        node->SetActive(shown);
    }
}

// Resolves a mold to the idol it yields and returns anything else unchanged, including a mold with
// no idol set. The result is null only when the argument is null, which is what lets callers with
// a real item dereference it directly.
const ItemConfig* IdolOf(const ItemConfig* item) {
    if (item != nullptr && item->mold && item->mold->idol != nullptr) {
        return item->mold->idol;
    }
    return item;
}

}  // namespace

// The information block

void IdolInfoPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, idolLocator, equippedIdolGroup, equippedIdolName, effectRoot, heroStatsRoot, heroPowerGroup,
                heroPowerText, noHeroContributionGroup, buffIconBlueprint, unitCard, unitGroup, paddingGroup,
                amountLabel, popupTextContainer);
}

void IdolInfoPanel::Init(const MenuSetup& newMenuSetup, const GameConfig& newGameConfig,
                         const UserProgressionData& newUserProgressionData, std::string newMenuAssetBundleGroup) {
    menuSetup = &newMenuSetup;
    gameConfig = &newGameConfig;
    userProgressionData = &newUserProgressionData;
    menuAssetBundleGroup = std::move(newMenuAssetBundleGroup);
}

void IdolInfoPanel::ShowAsIdol(const ItemConfig* idol, const UnitConfig* selectedUnit, bool seen, bool isEquipped) {
    // ShowAmount counts currentItem, so this has to be set before the call further down; otherwise
    // the label would give the amount of the item shown before.
    currentItem = idol;
    // The shown idol is measured against what the unit wears in the same slot. Without a unit, or
    // for an item with no idol data, there is nothing to compare with and the figures appear as
    // plain gains.
    const ItemConfig* comparison =
        selectedUnit != nullptr && idol->idol ? selectedUnit->GetIdol(idol->idol->slot) : nullptr;
    SetupStats(idol, selectedUnit, comparison);
    SetupIdolBlueprint(*idol, seen, *idolLocator);
    SetupCreature(selectedUnit);
    // The equipped marker and the amount label exclude each other: an idol that is being worn is
    // shown without its count.
    ShowAmount(!isEquipped);
    if (equippedIdolName) {
        equippedIdolName->GetNode().SetActive(false);
    }
    SetShown(equippedIdolGroup, isEquipped);
}

void IdolInfoPanel::ShowAsEquippedIdol(const ItemConfig* idol, const UnitConfig* selectedUnit,
                                       const ItemConfig* idolToCompareTo) {
    // A null idol leaves the panel exactly as it was, with its old contents and visibility, so the
    // caller has to hide the panel itself when the slot is empty.
    if (idol == nullptr) {
        return;
    }
    currentItem = idol;
    if (equippedIdolName) {
        equippedIdolName->GetNode().SetActive(true);
        equippedIdolName->SetText(idol->GetDisplayName());
    }
    SetShown(equippedIdolGroup, true);
    ShowAmount(false);
    SetupStats(idol, selectedUnit, idolToCompareTo);
    SetupIdolBlueprint(*idol, true, *idolLocator);
    // Passing null hides the creature card here even when selectedUnit is given; the unit still
    // serves SetupStats above for the power figure.
    SetupCreature(nullptr);
}

void IdolInfoPanel::ShowAsMold(const ItemConfig* mold, const UnitConfig* selectedUnit, bool seen) {
    // The mold stays the current item, so the amount is that of owned molds, while the stats below
    // come from the idol it yields.
    currentItem = mold;
    SetShown(equippedIdolGroup, false);
    SetupIdolBlueprint(*mold, seen, *idolLocator);
    const ItemConfig* idol = IdolOf(mold);
    const ItemConfig* comparison =
        selectedUnit != nullptr && idol != nullptr && idol->idol ? selectedUnit->GetIdol(idol->idol->slot) : nullptr;
    SetupStats(idol, selectedUnit, comparison);
    SetupCreature(selectedUnit);
    ShowAmount(true);
}

void IdolInfoPanel::SetupIdolBlueprint(const ItemConfig& item, bool seen, Node& locator) {
    IdolUtils::InstatiateIdolWithRankUnseen(item, locator, !seen, *menuSetup, menuAssetBundleGroup);
}

// Fills the effect icons, hero stats and creature power from one idol. A null idol returns early
// and leaves the earlier icons and texts standing.
void IdolInfoPanel::SetupStats(const ItemConfig* idol, const UnitConfig* unitConfig,
                               const ItemConfig* idolToCompareTo) {
    if (idol == nullptr) {
        return;
    }
    // An idol is not compared with itself: equal ids give a null comparison. With the shown idol
    // already worn by the unit, the icons therefore get the plain state and not a row of equal
    // marks.
    const IdolConfig* comparison =
        idolToCompareTo != nullptr && idolToCompareTo->id != idol->id && idolToCompareTo->idol ? &*idolToCompareTo->idol
                                                                                               : nullptr;
    UIUtils::PopulateIdolBuffIconList(*idol, *effectRoot, *buffIconBlueprint, *menuSetup, false, comparison);
    PopulateHeroStats(idol, comparison);
    SetCreaturePowerGroup(idol, unitConfig != nullptr ? unitConfig->unit : nullptr, idolToCompareTo);
}

// Adds one icon for a stat the idol really gives. Zero and negative values add nothing, so a stat
// that only the compared idol has does not appear. With a value of 12 against 15 the text is "+12"
// and the state comes from comparing 12 with 15; with no comparison the state is Better.
void IdolInfoPanel::AddHeroStatIcon(const engine::Sprite* icon, int value, const IdolConfig* comparison,
                                    int comparisonValue) {
    if (value <= 0) {
        return;
    }
    auto* statIcon = RenderUtil::InstantiateBlueprint<StatBuffIcon>(buffIconBlueprint.Get(), heroStatsRoot.Get());
    if (statIcon == nullptr) {
        return;
    }
    statIcon->GetNode().SetActive(true);
    if (statIcon->icon) {
        statIcon->icon->SetSprite(icon);
    }
    statIcon->SetAmount("+" + std::to_string(value), comparison != nullptr
                                                         ? UIUtils::GetComparisonState(value, comparisonValue)
                                                         : UIUtils::ComparisonState::Better);
}

void IdolInfoPanel::PopulateHeroStats(const ItemConfig* idol, const IdolConfig* idolConfigToCompareTo) {
    // The icons of the previous idol have to go before new ones are added, because the child count
    // at the end decides whether the group for no contribution is shown.
    RenderUtil::DestroyChildren(heroStatsRoot.Get(), true);
    if (idol == nullptr || !idol->idol) {
        SetShown(noHeroContributionGroup, true);
        return;
    }
    const HeroStatsData stats = idol->idol->GetStats().heroStats;
    // The empty stats are only a filler for the calls below: AddHeroStatIcon ignores the compared
    // value when the comparison pointer is null.
    const HeroStatsData other =
        idolConfigToCompareTo != nullptr ? idolConfigToCompareTo->GetStats().heroStats : HeroStatsData{};
    AddHeroStatIcon(menuSetup->heroHp.icon, stats.health, idolConfigToCompareTo, other.health);
    AddHeroStatIcon(menuSetup->heroMana.icon, stats.maxMana, idolConfigToCompareTo, other.maxMana);
    AddHeroStatIcon(menuSetup->heroSpellPower.icon, stats.spellPower, idolConfigToCompareTo, other.spellPower);
    AddHeroStatIcon(menuSetup->heroWallPower.icon, stats.wallPower, idolConfigToCompareTo, other.wallPower);
    AddHeroStatIcon(menuSetup->heroColorBombColor.icon, stats.colorBombPower, idolConfigToCompareTo,
                    other.colorBombPower);
    AddHeroStatIcon(menuSetup->heroPotency.icon, stats.potency, idolConfigToCompareTo, other.potency);
    // Counting the children covers the case where the idol has data but each of its hero stats is
    // zero or less, so that no icon was added.
    SetShown(noHeroContributionGroup, heroStatsRoot->ChildCount() == 0);
}

void IdolInfoPanel::SetCreaturePowerGroup(const ItemConfig* idol, const UnitTypeConfig* selectedUnit,
                                          const ItemConfig* idolToCompareTo) {
    // The power group and the padding group are opposites, so one of them takes up the room
    // whether or not a unit is given.
    SetShown(heroPowerGroup, selectedUnit != nullptr);
    SetShown(paddingGroup, selectedUnit == nullptr);
    if (selectedUnit == nullptr || !heroPowerText) {
        return;
    }
    // Power is worked out for this particular unit type, so the same idol can give a different
    // figure on another creature.
    const int power = UnitCalculator::CalculateIdolPower(idol, selectedUnit, *gameConfig, *userProgressionData);
    // The comparison uses ids again because this method receives the item itself, not the
    // comparison pointer that SetupStats has already cleared for equal idols.
    const bool compare = idolToCompareTo != nullptr && idolToCompareTo->id != idol->id;
    const UIUtils::ComparisonState state =
        compare
            ? UIUtils::GetComparisonState(power, UnitCalculator::CalculateIdolPower(idolToCompareTo, selectedUnit,
                                                                                    *gameConfig, *userProgressionData))
            : UIUtils::ComparisonState::Better;
    // A signed change: an idol can lower what the unit's stats add up to.
    heroPowerText->SetText(fmt::format("{:+}", power), state);
}

void IdolInfoPanel::SetupCreature(const UnitConfig* selectedUnit) {
    // The group is switched before the check for a card, so a layout with a group but no card
    // still hides it when there is no unit.
    SetShown(unitGroup, selectedUnit != nullptr);
    if (!unitCard) {
        return;
    }
    unitCard->GetNode().SetActive(selectedUnit != nullptr);
    if (selectedUnit == nullptr) {
        return;
    }
    UnitCardConfig config;
    config.unit = selectedUnit->unit;
    config.collected = true;
    config.showShardProgress = false;
    config.showHeader = false;
    config.hideRedDot = true;
    config.whiteGlow = true;
    config.showIdolSlots = true;
    config.assetGroup = menuAssetBundleGroup;
    config.unitConfig = *selectedUnit;
    unitCard->Init(*userProgressionData, *gameConfig, *menuSetup, config);
}

// Reads the owned amount afresh and remembers it, even when the label is to stay hidden.
// AnimateNewItemAmount relies on that remembered number to find the change. An amount of zero
// hides the label whatever the argument says.
void IdolInfoPanel::ShowAmount(bool show) {
    if (popupTextContainer) {
        RenderUtil::DestroyChildren(popupTextContainer.Get(), true);
    }
    cachedAmount = currentItem != nullptr ? userProgressionData->items.GetAmountOf(currentItem) : 0;
    if (amountLabel) {
        amountLabel->GetNode().SetActive(show && cachedAmount > 0);
        amountLabel->SetText("x" + std::to_string(cachedAmount));
    }
}

void IdolInfoPanel::AnimateNewItemAmount() {
    // The old amount has to be taken before ShowAmount overwrites it. Going from 2 owned to 3
    // passes a change of 1 to the popup text; selling one of 3 passes -1. Any ShowAmount call
    // between the change and this method would swallow the difference.
    const int remembered = cachedAmount;
    ShowAmount(true);
    if (amountLabel && popupTextContainer) {
        UIUtils::TextChangePopup(amountLabel->GetNode().Position(), 0, cachedAmount - remembered, *popupTextContainer,
                                 *menuSetup);
    }
}

// The popup

void IdolPopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, headerText, stingerPopUp, idolSubHeader, idolInfoPanel, equippedIdolInfoPanel, purchaseGroup,
                purchaseButton, lutImages, itemTabGroup, craftWidget, buyWidget, sellWidget, idolEquipWidget,
                dismantleWidget, eligibleCreaturesList);
    GRIX_METHODS(archive, OnBackButton, OnPurchaseButton, OnViewIdolsButton, OnCraftButton);
}

void IdolPopup::Init(const MenuReference& menuReference) {
    menuSetup = menuReference.menuSetup;
    userProgression = menuReference.userProgression;
    userProgressionData = &userProgression->userProgressionData;
    menuSystems = menuReference.menuSystems;
    gameConfig = menuReference.gameConfig;
    soundPlayer = menuReference.soundPlayer;
    saveInSnapShot = true;
    if (stingerPopUp) {
        stingerPopUp->Init(false);
    }
    // The panels and widgets get the same group name that Close later unloads, so what they load
    // under it is released with the popup.
    const std::string group(assetBundleGroup);
    idolInfoPanel->Init(*menuSetup, *gameConfig, *userProgressionData, group);
    if (equippedIdolInfoPanel) {
        equippedIdolInfoPanel->Init(*menuSetup, *gameConfig, *userProgressionData, group);
    }
    // The popup's own tabs beside those of the item tab group, by the names of their contents.
    std::map<std::string, TabContentSetup> ownTabs;
    // The keys are the node names of the widgets. ShowItemTabGroup builds its visibility map from
    // the same names, so both places have to keep using them or the tabs will no longer match.
    ownTabs[idolEquipWidget->GetNode().Name()] = {{}, "ui_item_tab_section/equip_tab_header"};
    ownTabs[dismantleWidget->GetNode().Name()] = {{}, "ui_item_tab_section/dismantle_tab_header"};
    itemTabGroup->Init(menuReference, group, std::move(ownTabs));
    idolEquipWidget->Init(menuReference, group);
    dismantleWidget->Init(menuReference, group, [this] { OnDismantleIdol(); });
    // Crafting gets a callback of its own, because it may play a sequence and move on to
    // equipping. The buy and sell widgets below only refresh the amount.
    craftWidget->Init(menuReference, group, {}, false, Bind(this, [this](int oldAmount, Action done) {
                          StartCraftSequence(oldAmount, std::move(done));
                      }));
    for (CraftWidget* trade : {buyWidget.Get(), sellWidget.Get()}) {
        trade->Init(menuReference, group, {}, false,
                    Bind(this, [this](int oldAmount, Action done) { UpdateAmount(oldAmount, std::move(done)); }));
    }
    // The popup starts hidden; Show is what makes it active.
    GetNode().SetActive(false);
}

// Saves and asks for a red dot update only when ViewItem reports true; with false or a null item
// nothing is written. The flag picks between an immediate save and a deferred one.
void IdolPopup::MarkViewed(const ItemConfig* item, bool saveNow) {
    if (item == nullptr || !userProgressionData->items.ViewItem(item)) {
        return;
    }
    if (saveNow) {
        userProgressionData->SaveNow();
    } else {
        userProgressionData->SaveSoon();
    }
    GlobalEvents::RequestRedDotUpdate();
}

// Builds the unit from the player's current progression on each call, so a call after a craft or
// an equip reads the new state. A null unit gives an empty optional, which the Show methods pass
// on as a null pointer.
std::optional<UnitConfig> IdolPopup::UnitFromProgression(const UnitTypeConfig* unit) const {
    if (unit == nullptr) {
        return std::nullopt;
    }
    return UnitConfigFactory::CreateFromProgression(unit, *userProgressionData, *gameConfig, nullptr, true);
}

void IdolPopup::ShowIdol(const ItemConfig* shownIdol) {
    MarkViewed(shownIdol, false);
    SetVisibility(false, nullptr);
    ShowIdolShared(shownIdol);
    idolInfoPanel->ShowAsIdol(shownIdol, nullptr, true, false);
    ShowItemTabGroup(shownIdol, nullptr, nullptr, "");
    // Clearing both fields drops the follow-up of an earlier ShowCraftableIdol. Left in place, a
    // craft started from this view would jump to the equip view of a creature chosen before.
    onCraftCompleted = nullptr;
    selectedUnitForEquip = nullptr;
    Show(std::string(kTrackingId) + "_Idol", shownIdol->rarity);
}

// Unlike ShowIdol, this does not mark the idol as viewed, can point the stinger at a target, and
// can leave the tabs out.
void IdolPopup::ShowIdolPopup(const ItemConfig* shownIdol, RectTransform* stingerTarget, bool showItemTabGroup) {
    ShowIdolShared(shownIdol);
    idolInfoPanel->ShowAsIdol(shownIdol, nullptr, true, false);
    onCraftCompleted = nullptr;
    selectedUnitForEquip = nullptr;
    SetVisibility(false, stingerTarget);
    if (showItemTabGroup) {
        ShowItemTabGroup(shownIdol, nullptr, nullptr, "");
    } else {
        HideTabs();
    }
    Show(std::string(kTrackingId) + "_IdolPopup", shownIdol->rarity);
}

void IdolPopup::ShowMoldPopup(const ItemConfig* shownMold, RectTransform* stingerTarget, bool showItemTabGroup) {
    // With idol null and mold set, StartCraftSequence takes its mold branch, which only finishes
    // the craft and animates the amount.
    idol = nullptr;
    mold = shownMold;
    idolRecipe = nullptr;
    // The title names the mold, while the sub header describes the idol that comes out of it.
    SetupHeader(*shownMold, *IdolOf(shownMold));
    idolInfoPanel->ShowAsMold(shownMold, nullptr, true);
    onCraftCompleted = nullptr;
    selectedUnitForEquip = nullptr;
    SetVisibility(false, stingerTarget);
    if (showItemTabGroup) {
        ShowItemTabGroup(shownMold, nullptr, nullptr, "");
    } else {
        HideTabs();
    }
    Show(std::string(kTrackingId) + "_MoldPopup", shownMold->rarity);
}

void IdolPopup::ShowIdolForEquipView(const ItemConfig* shownIdol, const ItemConfig* equippedIdol,
                                     const UnitTypeConfig* selectedUnit) {
    MarkViewed(shownIdol, true);
    // The unit lives in this call, so the pointers taken from it for the panel and the tabs end
    // with the method.
    const std::optional<UnitConfig> unit = UnitFromProgression(selectedUnit);
    // Ids decide whether the shown idol is the worn one. If they match, the panel shows its
    // equipped marker and hides the amount.
    const bool equipped = equippedIdol != nullptr && equippedIdol->id == shownIdol->id;
    idolInfoPanel->ShowAsIdol(shownIdol, unit ? &*unit : nullptr, true, equipped);
    TapCardToOpenProfile(selectedUnit);
    ShowIdolShared(shownIdol);
    ShowItemTabGroup(shownIdol, equippedIdol, unit ? &*unit : nullptr, kEquipTab);
    SetVisibility(false, nullptr);
    onCraftCompleted = nullptr;
    selectedUnitForEquip = nullptr;
    Show(std::string(kTrackingId) + "_IdolForEquipView", shownIdol->rarity);
}

// Shows a craftable idol beside the one the creature wears in that slot, and arranges for a
// finished craft to lead into the equip view.
void IdolPopup::ShowCraftableIdol(const ItemConfig* shownIdol, const UnitTypeConfig* selectedUnit) {
    MarkViewed(shownIdol, true);
    ShowIdolShared(shownIdol);
    const std::optional<UnitConfig> unit = UnitFromProgression(selectedUnit);
    const ItemConfig* equippedIdol = unit && shownIdol->idol ? unit->GetIdol(shownIdol->idol->slot) : nullptr;
    idolInfoPanel->ShowAsIdol(shownIdol, unit ? &*unit : nullptr, true, false);
    TapCardToOpenProfile(selectedUnit);
    ShowItemTabGroup(shownIdol, equippedIdol, unit ? &*unit : nullptr, kCraftTab);
    if (equippedIdolInfoPanel) {
        equippedIdolInfoPanel->GetNode().SetActive(equippedIdol != nullptr);
        if (equippedIdol != nullptr) {
            // The two panels are compared in opposite directions: the main one measures the new
            // idol against the worn one, this one the worn idol against the new one.
            equippedIdolInfoPanel->ShowAsEquippedIdol(equippedIdol, unit ? &*unit : nullptr, shownIdol);
        }
    }
    if (unit) {
        // Both have to be set before Show below, which reads selectedUnitForEquip to decide about
        // the second panel. FinishCraftingFromIdolSlotView needs the unit once the craft is done.
        selectedUnitForEquip = selectedUnit;
        onCraftCompleted = [this] { FinishCraftingFromIdolSlotView(); };
    } else {
        selectedUnitForEquip = nullptr;
        onCraftCompleted = nullptr;
    }
    SetVisibility(false, nullptr);
    Show(std::string(kTrackingId) + "_IdolForCraftView", shownIdol->rarity);
}

void IdolPopup::ShowEquippedIdol(const ItemConfig* shownIdol, const UnitTypeConfig* selectedUnit) {
    const std::optional<UnitConfig> unit = UnitFromProgression(selectedUnit);
    idolInfoPanel->ShowAsIdol(shownIdol, unit ? &*unit : nullptr, true, true);
    TapCardToOpenProfile(selectedUnit);
    ShowIdolShared(shownIdol);
    // The idol is passed as its own equipped idol, which tells the equip and dismantle widgets
    // that the unit is wearing it.
    ShowItemTabGroup(shownIdol, shownIdol, unit ? &*unit : nullptr, kEquipTab);
    SetVisibility(false, nullptr);
    onCraftCompleted = nullptr;
    selectedUnitForEquip = nullptr;
    Show(std::string(kTrackingId) + "_EquippedIdol", shownIdol->rarity);
}

void IdolPopup::ShowPurchaseableMold(const ItemConfig* shownMold, std::shared_ptr<const Product> product,
                                     Action purchase, Action back) {
    onPurchase = std::move(purchase);
    onBack = std::move(back);
    // The offered mold is kept in neither field, so ShownItem returns null and StartCraftSequence
    // has nothing to act on while the offer is open.
    idol = nullptr;
    mold = nullptr;
    idolRecipe = nullptr;
    onCraftCompleted = nullptr;
    selectedUnitForEquip = nullptr;
    SetVisibility(true, nullptr);
    SetupHeader(*shownMold, *IdolOf(shownMold));
    idolInfoPanel->ShowAsMold(shownMold, nullptr, true);
    if (purchaseButton) {
        purchaseButton->SetAutoUpdateOnline(true, &userProgression->gameEventService);
        purchaseButton->SetProduct(std::move(product), *userProgression, false);
    }
    Show(std::string(kTrackingId) + "_PurchaseableMold", shownMold->rarity);
    HideTabs();
}

void IdolPopup::Show(const std::string& uiTrackingId, Rarity lutRarity) {
    UIUtils::RarityLUT(lutImages, lutRarity, *menuSetup, true);
    // The second panel belongs to the craft view, and ShowCraftableIdol has already decided on it
    // before calling here. The unit and the id suffix keep this line from undoing that choice; for
    // the other views it hides what an earlier craft view left visible. A renamed tracking id has
    // to be changed here too.
    if (equippedIdolInfoPanel && selectedUnitForEquip == nullptr && !uiTrackingId.ends_with("_IdolForCraftView")) {
        equippedIdolInfoPanel->GetNode().SetActive(false);
    }
    menuSystems->modalManager.Show(*this, uiTrackingId, kModalDepth, false, true, false, false, ModalGroup::Popups);
    GetNode().SetActive(true);
}

// Sets idol and clears mold together, so that no more than one of them is set. The recipe is kept
// for StartCraftSequence, which looks up the mold among its components.
void IdolPopup::ShowIdolShared(const ItemConfig* shownIdol) {
    idol = shownIdol;
    mold = nullptr;
    idolRecipe = shownIdol->craftRecipe;
    SetupHeader(*shownIdol, *shownIdol);
}

void IdolPopup::SetupHeader(const ItemConfig& item, const ItemConfig& idolItem) {
    const Item* asset = item.GetItemAsset();
    // The name from the catalogue asset comes first; the item's own display name fills in when
    // there is no asset.
    headerText->SetText(asset != nullptr ? asset->GetDisplayName(&item) : item.GetDisplayName());
    idolSubHeader->Setup(idolItem, *menuSetup);
}

void IdolPopup::SetVisibility(bool purchase, RectTransform* stingerTarget) {
    SetShown(purchaseGroup, purchase);
    if (stingerPopUp) {
        stingerPopUp->SetStingerTarget(stingerTarget);
    }
}

const ItemConfig* IdolPopup::ShownItem() const {
    return idol != nullptr ? idol : mold;
}

// Rebuilds the tabs for an item. A tab named by the caller is preferred as it stands. Otherwise an
// owned idol that improves some unit opens the eligible tab, an unowned one that can be crafted
// opens the craft tab, and in the remaining cases the choice is left to OnLateFrame.
void IdolPopup::ShowItemTabGroup(const ItemConfig* idolOrMold, const ItemConfig* equippedIdol,
                                 const UnitConfig* unitConfig, std::string_view defaultTabId) {
    // The tabs of the previous item are cleared before the widgets are filled for the new one.
    ClearTabs();
    const bool equipVisible = IdolEquipWidget::IsVisible(idolOrMold, equippedIdol, unitConfig, *userProgressionData);
    if (equipVisible) {
        // The dereference rests on IsVisible refusing a null unit, since several callers pass
        // none.
        idolEquipWidget->Show(idolOrMold, equippedIdol, *unitConfig);
    }
    const bool dismantleVisible =
        IdolDismantleWidget::IsVisible(idolOrMold, equippedIdol, unitConfig, *userProgressionData);
    if (dismantleVisible) {
        dismantleWidget->Show(idolOrMold, equippedIdol, unitConfig);
    }
    const bool owned = userProgressionData->items.HasItem(idolOrMold);
    const Recipe* recipe = idolOrMold->craftRecipe;
    std::string defaultTab(defaultTabId);
    if (defaultTab.empty()) {
        // Ownership splits the two cases, so an owned idol does not open on the craft tab by
        // default even when another one could be crafted.
        if (owned && IdolUtils::IsBetterIdolForAnyUnit(idolOrMold, *userProgressionData, *gameConfig)) {
            defaultTab = kEligibleTab;
        } else if (!owned && recipe != nullptr && userProgressionData->items.CanCraft(recipe, 1, true)) {
            defaultTab = kCraftTab;
        }
    }
    std::map<std::string, bool> showTabs;
    showTabs[idolEquipWidget->GetNode().Name()] = equipVisible;
    showTabs[dismantleWidget->GetNode().Name()] = dismantleVisible;
    // The group decides the units, find, craft and trade tabs itself.
    if (!itemTabGroup->Show(idolOrMold->ToItemVisuals(), std::move(showTabs), defaultTab)) {
        itemTabGroup->Hide();
    }
    // With no tab to prefer, the group would show its tabs with none chosen and nothing beneath them: the first one
    // is chosen once the group has set its tabs up, on its next frame.
    chooseFirstTabAfterFrame = defaultTab.empty() ? std::optional(engine::Time::FrameCount()) : std::nullopt;
}

void IdolPopup::OnLateFrame() {
    // Waits for a frame later than the one in which the tabs were shown: a request stored in frame
    // 100 is handled in frame 101 at the earliest.
    if (!chooseFirstTabAfterFrame || engine::Time::FrameCount() <= *chooseFirstTabAfterFrame) {
        return;
    }
    // The request is spent before the checks, so it is tried once and not repeated each frame when
    // no tab qualifies.
    chooseFirstTabAfterFrame.reset();
    // A tab that became active in the meantime is kept, and a hidden group is left alone.
    if (!ActiveTabId().empty() || !itemTabGroup->GetNode().IsActive()) {
        return;
    }
    for (const TabContentGroup::TabContent& content : itemTabGroup->tabContentGroup->tabContents) {
        if (content.toggleIndex >= 0) {
            itemTabGroup->SwitchToTab(content.Id());
            return;
        }
    }
}

void IdolPopup::TapCardToOpenProfile(const UnitTypeConfig* unit) {
    // With no unit, an earlier listener stays on the card, but SetupCreature has hidden that card
    // by then.
    if (!idolInfoPanel->unitCard || unit == nullptr) {
        return;
    }
    idolInfoPanel->unitCard->SetUnitClickedListener([this, unit](UnitCard* /*card*/) { OpenUnitProfile(unit); });
}

void IdolPopup::OpenUnitProfile(const UnitTypeConfig* unit) {
    // Opened from a creature's idol slot, the popup and the slot view stand over that creature's profile: leaving
    // them shows it. Any other profile opens over the popup, which comes back when it closes, as from the list of
    // the units that can wear the idol.
    const UnitProfileMenu* open = menuSystems->GetUnitProfileMenu(false);
    if (open == nullptr || !open->IsOpen() || open->GetUnit() != unit) {
        if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu()) {
            profile->ShowOnSnapshot(unit, nullptr, nullptr);
        }
        return;
    }
    if (IdolSlotEquipAndCraftView* slotView = menuSystems->GetIdolSlotEquipAndCraftView(false);
        slotView != nullptr && slotView->IsOpen()) {
        // The slot view is closed first and the popup after it, which uncovers the profile beneath
        // both.
        slotView->Close();
    }
    Back();
}

std::string IdolPopup::ActiveTabId() const {
    if (!itemTabGroup->GetNode().IsActive()) {
        return {};
    }
    for (const TabContentGroup::TabContent& content : itemTabGroup->tabContentGroup->tabContents) {
        // A content counts as the active tab only if it also has a toggle, that is an index of
        // zero or more.
        if (content.toggleIndex >= 0 && content.tabContent->IsActive()) {
            return content.Id();
        }
    }
    return {};
}

bool IdolPopup::IsTabVisible(std::string_view tabId) const {
    if (!itemTabGroup->GetNode().IsActive()) {
        return false;
    }
    for (const TabContentGroup::TabContent& content : itemTabGroup->tabContentGroup->tabContents) {
        if (content.Id() == tabId) {
            return content.toggleIndex >= 0;
        }
    }
    return false;
}

// Ignores an id whose tab is not on offer for the current item, so callers may ask for a tab
// without checking first. The modal stack is updated only after a real switch.
void IdolPopup::SelectTab(std::string_view tabId) {
    if (IsTabVisible(tabId)) {
        itemTabGroup->SwitchToTab(std::string(tabId));
        menuSystems->modalManager.UpdateModalStack();
    }
}

void IdolPopup::ClearTabs() {
    itemTabGroup->Clear();
}

void IdolPopup::HideTabs() {
    ClearTabs();
    itemTabGroup->Hide();
}

void IdolPopup::OnCraftButton() {
    // Testing the whole hierarchy means the button does nothing while the craft widget or one of
    // its parents is inactive, for instance under another tab.
    if (craftWidget->GetNode().IsActiveInHierarchy()) {
        craftWidget->OnCraft();
    }
}

// Runs when the craft widget reports a craft. An idol goes through the crafting sequence and then
// the shared ending; a mold gets the ending straight away.
void IdolPopup::StartCraftSequence(int /*oldAmount*/, Action onCraftDone) {
    if (idol != nullptr) {
        if (soundPlayer != nullptr) {
            soundPlayer->OnIdolCraft();
        }
        // The collection's idols tab, when it shows, scrolls to where the new idol stands.
        if (const MainNavigationMenus* navigation = MenuOf(menuSystems->mainNavigationMenus, false)) {
            if (const CollectionMenu* collection = navigation->GetTeamMenu();
                collection != nullptr && collection->IsOpen() && collection->IsIdolsMenuOpen()) {
                collection->GetIdolsMenu()->FocusOn(idol);
            }
        }
        const Recipe* recipe = idolRecipe;
        const ItemAmountConfig* moldComponent =
            recipe != nullptr ? recipe->GetItemTypeFromComponents(ItemType::IdolMold) : nullptr;
        // The ending may run well after this method returns, once the sequence is over. It
        // therefore reads the fields again instead of relying on what they held at the start.
        std::function<void()> afterSequence = Bind(this, [this, onCraftDone] {
            // The craft widget is told first, even if the popup has been closed meanwhile; only
            // the updates to this popup depend on it still being open with an idol.
            if (onCraftDone) {
                onCraftDone();
            }
            if (!IsOpen() || idol == nullptr) {
                return;
            }
            idolInfoPanel->AnimateNewItemAmount();
            // What the new idol can do now comes first.
            ShowItemTabGroup(idol, nullptr, nullptr, kEligibleTab);
            if (onCraftCompleted) {
                // The local copy keeps the callable alive while it runs: it leads through
                // FinishCraftingFromIdolSlotView to ShowIdolForEquipView, which sets the
                // onCraftCompleted field to null.
                const Action completed = onCraftCompleted;
                completed();
            }
        });
        IdolCraftingSequence* sequence = menuSystems->GetIdolCraftingSequence();
        // The sequence is built around the mold that was used up. A recipe without one, or no
        // sequence at all, goes directly to the ending, so the amount and tabs are still updated.
        if (sequence != nullptr && moldComponent != nullptr && moldComponent->item != nullptr) {
            sequence->Show(moldComponent->item, afterSequence);
        } else {
            afterSequence();
        }
    } else if (mold != nullptr) {
        if (onCraftDone) {
            onCraftDone();
        }
        idolInfoPanel->AnimateNewItemAmount();
    }
}

void IdolPopup::UpdateAmount(int /*oldAmount*/, Action /*onCompleted*/) {
    idolInfoPanel->AnimateNewItemAmount();
}

void IdolPopup::FinishCraftingFromIdolSlotView() {
    if (selectedUnitForEquip == nullptr || idol == nullptr || !idol->idol) {
        return;
    }
    // Both are taken into locals before the popup closes and is shown again, since
    // ShowIdolForEquipView resets selectedUnitForEquip and writes idol.
    const UnitTypeConfig* unit = selectedUnitForEquip;
    const ItemConfig* crafted = idol;
    Close();
    // The unit's idol of that slot, so that the equip tab offers a replace where the slot is taken.
    const std::optional<UnitConfig> config = UnitFromProgression(unit);
    ShowIdolForEquipView(crafted, config ? config->GetIdol(crafted->idol->slot) : nullptr, unit);
}

void IdolPopup::OnDismantleIdol() {
    if (soundPlayer != nullptr) {
        soundPlayer->OnIdolDismantle();
    }
    // The screens beneath are refreshed while the popup still covers them; Back then uncovers them
    // already up to date.
    if (UnitProfileMenu* profile = menuSystems->GetUnitProfileMenu(false); profile != nullptr && profile->IsOpen()) {
        profile->UpdateUnit(false, true, false);
    }
    if (IdolSlotEquipAndCraftView* view = menuSystems->GetIdolSlotEquipAndCraftView(false);
        view != nullptr && view->IsOpen()) {
        // The dismantled idol leaves the lists; the tab shown is filled again with its headers.
        view->SelectTab(view->SelectedTab());
    }
    Back();
}

void IdolPopup::Back() {
    if (onBack) {
        // The callback is moved out and the field cleared before the call, so a callback that
        // leads to Back again does not run a second time.
        const Action back = std::move(onBack);
        onBack = nullptr;
        back();
    }
    Close();
}

void IdolPopup::Close() {
    // Drops a pending tab choice, so that OnLateFrame does not switch tabs for a popup that has
    // closed.
    chooseFirstTabAfterFrame.reset();
    GetNode().SetActive(false);
    GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
    // Only the tabs are cleared. The idol and mold fields keep their values, which is why the end
    // of a craft checks IsOpen as well as idol.
    ClearTabs();
}

void IdolPopup::OnPurchaseButton() {
    if (onPurchase) {
        // Calling a copy keeps the running callback intact if it opens another purchase and so
        // assigns onPurchase. The field itself stays set, so the button can be pressed again.
        const Action purchase = onPurchase;
        purchase();
    }
}

void IdolPopup::OnViewIdolsButton() {
    if (onViewIdolsButton) {
        onViewIdolsButton();
    }
}

}  // namespace grix
