#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/DateTime.h"
#include "content/items/ItemType.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/idols/screens/IdolElement.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

namespace engine {
class Label;
class LayoutGroup;
class ScrollView;
}  // namespace engine

class FocusOnBehavior;
class GameConfig;
class IdolSelection;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class PageIndicators;
class ScrollRectWithSnap;
class Settings;
class UserProgression;
class UserProgressionData;
struct ItemConfig;

/// The idols tab of the collection screen: the idol materials in paged groups, then the owned idols, the idols that
/// owned molds make, the owned molds and, in cheat mode, the molds never collected. Two filters narrow the lists, an
/// order toggle reverses them, and a tap opens the idol popup or a mold's item card. The lists follow the inventory.
class IdolsMenu : public Component {
public:
    using ElementCache = UiElementContainerCache<IdolElementContainer, IdolElement>;

    IdolsMenu();
    ~IdolsMenu() override;

    void Describe(Archive& archive) override;

    /// Once, by the collection screen when it makes the tab. Without settings there is no cheat mode.
    void Init(UserProgression& userProgression, const Settings* settings, const GameConfig& gameConfig,
              MenuSystems& menuSystems, const MenuSetup& menuSetup, std::string assetBundleGroup);
    /// Whenever the tab opens: fills the inventory and the lists and follows the inventory.
    void Show();
    /// When the tab is left: lets go of every icon and element and stops following the inventory.
    void ReleaseData();

    void ResetSelectionFilters();
    /// Rebuilds the lists, filters them and lays the tab out again; also from the idol popup after a change.
    void RefreshIdolsAndMolds();
    void PopulateInventory();
    void PopulateIdolsAndMolds();
    void PopulateUncollectedMolds();
    void FilterIdolsElements(ElementCache& cache, const IdolSelection& selection);
    static bool IsIdolVisibleWithFilters(const ItemConfig* itemConfig, const IdolSelection& idolSelection);
    void RebuildLayout();
    void UpdateNoIdolsOrMoldsInfo();

    void OnSortingChanged();
    void OnOrderChanged();
    void OnJumpToIdolsMolds();
    void OnJumpToMolds();
    void OnJumpToUncollectedMolds();
    void SnapTo(const Node& target);

    /// Scrolls the tab to the idol's entry, owned or craftable, after a craft and for the world tutorial.
    void FocusOn(const ItemConfig* item);
    void FocusAgain(const ItemConfig* item);
    /// The craftable entry of the idol, at which the world tutorial points; null without one.
    Node* GetIdolSceneNode(const ItemConfig* item);
    void ShowIdolPopup(const ItemConfig* idol);
    /// After a dismantle: scrolls to the inventory and pops the amounts that the idol gave back.
    void AnimateDismantlePayback(const ItemConfig* idol);

    void DisableScroll(bool isShowingTutorial);
    void OnInventoryScrollRectValueChanged();
    void UpdatePagination();

    /// In cheat mode (with Ctrl for a key press) adds the mold, with Shift its idol, or the idol; true when it did.
    bool Cheat_AddIdolOrMold(const ItemConfig* item, bool isKeyboard);
    void OnCheatAddAllUncollectedMolds();
    void OnCheatAddAllIdols();
    void OnCheatResetTutorial();
    void Cheat_OnSortingChanged();
    void Cheat_OnOrderChanged();
    void ShowUncollectedWhenCheatModeIsActive();

    std::vector<Ref<engine::LayoutGroup>> layoutGroups;
    Ref<engine::ScrollView> scrollRectWholeTab;
    Ref<Node> inventoryAmountTextBlueprint;
    Ref<Node> slotInventoryRoot;
    Ref<Node> coreInventoryRoot;
    Ref<Node> mineralInventoryRoot;
    Ref<Node> roleInventoryRoot;
    Ref<ScrollRectWithSnap> scrollRectInventory;
    Ref<PageIndicators> pageIndicators;
    Ref<Node> craftedIdolsGroup;
    Ref<Node> craftedIdolsRoot;
    Ref<Node> craftableIdolsRoot;
    Ref<Node> idolMoldsRoot;
    Ref<IdolElement> idolElementBlueprint;
    Ref<IdolElement> craftableIdolElementBlueprint;
    Ref<IdolElement> moldElementBlueprint;
    Ref<IdolElement> uncollectedMoldsForCheatBlueprint;
    Ref<Node> idolElementContainerBlueprint;
    Ref<Node> noIdolsGroup;
    Ref<Node> noCraftableIdolsGroup;
    Ref<Node> noMoldsGroup;
    Ref<IdolSelection> idolMoldFilter;
    OptionalRef<FocusOnBehavior> focusOnBehavior;
    Ref<IdolSelection> uncollectedMoldSelection;
    Ref<Node> uncollectedMoldsGroup;
    Ref<Node> uncollectedMolds;

protected:
    void OnFrame() override;
    void OnDestroy() override;

private:
    void SubscribeToFilter(IdolSelection& filter, std::function<void()> onSorting, std::function<void()> onOrder);
    void PopulateInventory(ItemType itemType, Node& root);
    void CreateCraftedIdolsAndMoldsContainers(const std::vector<const ItemConfig*>& items);
    void CreateCraftableIdolsContainers(const std::vector<const ItemConfig*>& items);
    void AddUncollectedMold(const ItemConfig* mold, int index);
    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime time);
    void OnItemConsumed(const ItemConfig* item, int amount, DateTime time);
    void SubscribeToItemEvents();
    void UnsubscribeFromItemEvents();
    void OnIdolPressed(const ItemConfig* idol);
    void OnMoldPressed(const ItemConfig* mold);
    void SortByRank(std::vector<const ItemConfig*>& items) const;
    void TweenTo(const Node& target);
    /// Lets a change text rise and go.

    UserProgression* userProgression = nullptr;
    UserProgressionData* userProgressionData = nullptr;
    const Settings* settings = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    std::string assetBundleGroup;

    std::unique_ptr<ElementCache> idolElementsContainerCache;
    std::unique_ptr<ElementCache> craftableIdolElementsContainerCache;
    std::unique_ptr<ElementCache> moldElementsContainerCache;
    std::unique_ptr<ElementCache> uncollectedIdolElementsContainerCache;
    std::vector<ItemIcon*> inventoryItemIcons;
    const std::vector<ItemType> inventoryOrder{ItemType::IdolSlotMaterial, ItemType::IdolCoreMaterial,
                                               ItemType::IdolMineralMaterial, ItemType::IdolRoleMaterial};
    bool subscribed = false;
};

}  // namespace grix
