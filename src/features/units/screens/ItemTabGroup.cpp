/*
 * Chooses which interaction tabs an item gets and fills them: where to find it, which creatures
 * can use it, crafting, and trading. Init registers each tab under its node's name, and Show later
 * switches tabs on or off by those same names. The shown item is kept, because refreshes and unit
 * events fill the panels again from it. Clear and OnDestroy end the unit subscriptions, while Hide
 * only puts the tabs away.
 */
#include "features/units/screens/ItemTabGroup.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/Node.h"
#include "features/hero/screens/CraftWidget.h"
#include "features/units/logic/EligibleCreaturesFinder.h"
#include "features/units/logic/ItemFinder.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/EligibleCreaturesList.h"
#include "features/units/screens/FindItemSection.h"
#include "progress/UserProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/tabs/TabContentGroup.h"

namespace grix {

void ItemTabGroup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, tabContentGroup, findItemSection, eligibleCreaturesList, craftWidget, buyWidget, sellWidget,
                tradeTabContent);
}

void ItemTabGroup::Init(const MenuReference& menuReference, std::string assetBundleGroup) {
    Init(menuReference, std::move(assetBundleGroup), {});
}

// Takes further tab setups from a menu and adds the group's own to them. A menu entry with the
// same name as one of the group's nodes is overwritten.
void ItemTabGroup::Init(const MenuReference& menuReference, std::string assetBundleGroup,
                        std::map<std::string, TabContentSetup> menuSpecificTabContentSetups) {
    userProgression = menuReference.userProgression;
    gameConfig = menuReference.gameConfig;
    std::map<std::string, TabContentSetup>& setups = menuSpecificTabContentSetups;
    // The functions given here read their count when called, so a header can follow later changes.
    // They hold plain pointers, so the widgets must live as long as the tab group uses them.
    setups[eligibleCreaturesList->GetNode().Name()] = {
        [list = eligibleCreaturesList.Get()] { return list->GetNumberOfCreatures(); },
        "ui_item_tab_section/eligible_tab_header"};
    if (findItemSection) {
        setups[findItemSection->GetNode().Name()] = {
            [section = findItemSection.Get()] { return section->numberOfLocations; },
            "ui_item_tab_section/find_tab_header"};
    }
    setups[craftWidget->GetNode().Name()] = {[panel = craftWidget.Get()] { return panel->GetNumberCraftableItems(); },
                                             "ui_item_tab_section/craft_tab_header"};
    // Buying and selling share this one tab, which has no count function.
    setups[tradeTabContent->Name()] = {{}, "ui_item_tab_section/trade_tab_header"};
    tabContentGroup->Init(assetBundleGroup, setups);
    if (findItemSection) {
        findItemSection->Init(menuReference, assetBundleGroup);
    }
    eligibleCreaturesList->Init(menuReference);
}

bool ItemTabGroup::Show(const ItemVisuals& shownItem, const std::string& defaultTabId) {
    return Show(shownItem, std::map<std::string, bool>{}, defaultTabId);
}

bool ItemTabGroup::Show(const ItemVisuals& shownItem, std::map<std::string, bool> showTabs,
                        const std::string& defaultTabId) {
    item = shownItem;
    return SetupItemInteractionTabs(showTabs, defaultTabId);
}

// Writes the group's own entries into showTabs and leaves those that the caller put in for other
// tabs. An item without a config passes null recipes on, and ShowRecipePanel decides from them.
bool ItemTabGroup::SetupItemInteractionTabs(std::map<std::string, bool>& showTabs, const std::string& defaultTabId) {
    const ItemConfig* config = item.config;

    if (findItemSection) {
        const bool canFind = config != nullptr && gameConfig != nullptr && ItemFinder::CanFindItem(config, *gameConfig);
        if (canFind) {
            // The section is the tab's content: with nothing found it says so.
            findItemSection->Populate(config->id, {}, {});
        }
        showTabs[findItemSection->GetNode().Name()] = canFind;
    }

    const bool hasEligibleCreatures = EligibleCreaturesFinder::IsItemWithEligibleCreatures(config);
    if (hasEligibleCreatures) {
        eligibleCreaturesList->Show(config);
        SubscribeToUnitEvents();
    }
    showTabs[eligibleCreaturesList->GetNode().Name()] = hasEligibleCreatures;

    showTabs[craftWidget->GetNode().Name()] =
        ShowRecipePanel(*craftWidget, config != nullptr ? config->craftRecipe : nullptr);
    const bool buyVisible = ShowRecipePanel(*buyWidget, config != nullptr ? config->buyRecipe : nullptr);
    const bool sellVisible = ShowRecipePanel(*sellWidget, config != nullptr ? config->sellRecipe : nullptr);
    const std::string tradeTabId = tradeTabContent->Name();
    // One of the two recipes is enough: an item that can be sold but not bought still gets the
    // trade tab.
    showTabs[tradeTabId] = buyVisible || sellVisible;

    // If the tab group shows nothing, this node's active state is left as it was and the caller
    // gets false.
    const bool shown = tabContentGroup->Show(showTabs, defaultTabId, true);
    if (shown) {
        tabContentGroup->ShowTradeIcon(tradeTabId, buyVisible, sellVisible);
        GetNode().SetActive(true);
    }
    return shown;
}

// The panel is filled before it is switched on, so it doesn't appear with the content of an
// earlier item. A panel that isn't visible is not filled at all.
bool ItemTabGroup::ShowRecipePanel(CraftWidget& panel, const Recipe* recipe) {
    const bool visible = CraftWidget::IsVisibleForRecipe(recipe);
    if (visible) {
        panel.Setup(item, recipe);
    }
    panel.GetNode().SetActive(visible);
    return visible;
}

void ItemTabGroup::RefreshState() {
    const ItemConfig* config = item.config;
    if (config == nullptr) {
        return;
    }
    for (auto [panel, recipe] :
         {std::pair{craftWidget.Get(), config->craftRecipe}, std::pair{sellWidget.Get(), config->sellRecipe},
          std::pair{buyWidget.Get(), config->buyRecipe}}) {
        // Looks at the whole hierarchy, since a panel can be active itself while the tab around it
        // is off. This also passes over panels that ShowRecipePanel switched off for lack of a
        // visible recipe.
        if (panel->GetNode().IsActiveInHierarchy()) {
            panel->Setup(item, recipe);
        }
    }
}

void ItemTabGroup::RefreshItemAmount() {
    tabContentGroup->UpdateTabHeaders();
    // Unlike RefreshState, this reaches all three panels, including those out of sight.
    for (CraftWidget* panel : {craftWidget.Get(), sellWidget.Get(), buyWidget.Get()}) {
        panel->UpdateItemAmount();
    }
}

// Leaves the panels' content and the unit subscriptions in place; Clear is what lets go of them.
void ItemTabGroup::Hide() {
    GetNode().SetActive(false);
    tabContentGroup->Hide();
}

void ItemTabGroup::Clear() {
    eligibleCreaturesList->Clear();
    for (CraftWidget* panel : {craftWidget.Get(), sellWidget.Get(), buyWidget.Get()}) {
        panel->Clear();
    }
    UnsubscribeFromUnitEvents();
}

void ItemTabGroup::SwitchToTab(const std::string& tabID) {
    tabContentGroup->ShowDefaultTab(tabID);
}

// The ability event is static and outlives this group, so it must not keep a pointer to it.
void ItemTabGroup::OnDestroy() {
    UnsubscribeFromUnitEvents();
}

// Following the units

void ItemTabGroup::SubscribeToUnitEvents() {
    // Show can run again without a Clear in between, and this keeps one subscription instead of
    // two.
    UnsubscribeFromUnitEvents();
    if (userProgression == nullptr) {
        return;
    }
    userProgression->userProgressionData.units.onUnitChanged.Subscribe(this, &ItemTabGroup::OnUnitChanged);
    UnitProgression::onAbilityUpgraded.Subscribe(this, &ItemTabGroup::OnAbilityUpgraded);
    subscribed = true;
}

void ItemTabGroup::UnsubscribeFromUnitEvents() {
    // The flag is set only after userProgression has passed its null test, so the pointer can be
    // used below without another one. It also lets Clear and OnDestroy both call this.
    if (!subscribed) {
        return;
    }
    userProgression->userProgressionData.units.onUnitChanged.Unsubscribe(this, &ItemTabGroup::OnUnitChanged);
    UnitProgression::onAbilityUpgraded.Unsubscribe(this, &ItemTabGroup::OnAbilityUpgraded);
    subscribed = false;
}

// Whichever unit changed, the whole list is shown again for the current item.
void ItemTabGroup::OnUnitChanged(const UnitTypeConfig* /*unit*/) {
    eligibleCreaturesList->Show(item.config);
}

void ItemTabGroup::OnAbilityUpgraded() {
    eligibleCreaturesList->Show(item.config);
}

}  // namespace grix
