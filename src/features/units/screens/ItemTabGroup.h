#pragma once

#include <map>
#include <string>

#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/widgets/tabs/TabContentSetup.h"

namespace grix {

class CraftWidget;
class EligibleCreaturesList;
class FindItemSection;
class GameConfig;
class TabContentGroup;
class UserProgression;
struct MenuReference;
struct Recipe;
struct UnitTypeConfig;

/// The interaction tabs of an item: the creatures that can use it, where to find it, its craft recipe, and a trade tab
/// with its buy and sell recipes. Only the tabs that have something to do show; each tab is named by its content
/// node.
class ItemTabGroup : public Component {
public:
    using TabContentSetup = grix::TabContentSetup;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::string assetBundleGroup);
    /// `menuSpecificTabContentSetups` may bring the owner's own tabs; the four of the group are added to it.
    void Init(const MenuReference& menuReference, std::string assetBundleGroup,
              std::map<std::string, TabContentSetup> menuSpecificTabContentSetups);

    /// False when no tab has anything for the item; the group then stays as it was.
    bool Show(const ItemVisuals& shownItem, const std::string& defaultTabId);
    /// The same, with the owner's own tabs shown or hidden by id.
    bool Show(const ItemVisuals& shownItem, std::map<std::string, bool> showTabs, const std::string& defaultTabId = "");
    /// Works out the group's four tabs into `showTabs` and shows them with the owner's.
    bool SetupItemInteractionTabs(std::map<std::string, bool>& showTabs, const std::string& defaultTabId);

    void Hide();
    /// Stops following the units and empties every panel.
    void Clear();
    /// Sets the shown recipe panels up again.
    void RefreshState();
    void RefreshItemAmount();
    void SwitchToTab(const std::string& tabID);

    const ItemVisuals& Item() const { return item; }

    Ref<TabContentGroup> tabContentGroup;
    /// Its name is the id of the find tab.
    OptionalRef<FindItemSection> findItemSection;
    Ref<EligibleCreaturesList> eligibleCreaturesList;
    Ref<CraftWidget> craftWidget;
    Ref<CraftWidget> buyWidget;
    Ref<CraftWidget> sellWidget;
    Ref<Node> tradeTabContent;

protected:
    void OnDestroy() override;

private:
    void SubscribeToUnitEvents();
    void UnsubscribeFromUnitEvents();
    void OnUnitChanged(const UnitTypeConfig* unit);
    void OnAbilityUpgraded();
    /// Shows the panel for the recipe when it can; whether it does.
    bool ShowRecipePanel(CraftWidget& panel, const Recipe* recipe);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    ItemVisuals item;
    bool subscribed = false;
};

}  // namespace grix
