#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Ref.h"
#include "features/idols/screens/IdolElement.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

namespace engine {
class Label;
class Toggle;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class ModalManager;
class RarityLutImages;
class RedDot;
class SoundPlayer;
class TabbedItemListView;
class UnitHeader;
class UserProgression;
struct ItemConfig;
struct UnitProgress;
struct UnitTypeConfig;
enum class IdolSlot;

/// The sheet of one idol slot of a unit, sliding up: a tab of the idols the unit can take into that slot (those owned
/// and the one it wears) and a tab of the idols that could be crafted for it. Each entry opens the idol popup for the
/// unit.
class IdolSlotEquipAndCraftView : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using ClosedAction = std::function<void(const UnitTypeConfig*)>;
    using ElementCache = UiElementContainerCache<IdolElementContainer, IdolElement>;

    static constexpr std::string_view kTrackingId = "IdolSlotEquipAndCraftView";
    static constexpr std::string_view assetBundleGroup = "IdolSlotEquipAndCraftView";
    static constexpr std::string_view kContainerPrefix = "creatureIdolView_";
    static constexpr int kModalDepth = 1500;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, SoundPlayer* soundPlayer,
              const GameConfig& gameConfig, MenuSystems& menuSystems, ModalManager& modalManager);
    /// `onClosed` runs when the panel has closed, except when the modal stack closed it.
    void Show(const UnitTypeConfig* unitTypeConfig, IdolSlot idolSlot, ClosedAction closed);
    void PopulateEquipContent();
    void PopulateCraftableIdolsContent();
    /// The two tab headers with their counts.
    std::vector<std::string> GetUpdatedLocalizedHeaders() const;
    void OnOwnedMoldsToggle(bool enabled);
    void OnGoToIdols();
    void Close() override;
    void OnBackButton() { Close(); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }
    void OnModalClosedInSnapshot() override { OnModalClosed(); }
    bool IsOpen() const override { return IsOpen(false); }

    int SelectedTab() const { return selectedTab; }
    /// Fills and shows the tab without touching the toggles.
    void SelectTab(int index);
    /// The same, switching the toggles.
    void ShowTab(int index);
    /// The entries of the open tab, in their order.
    std::vector<IdolElement*> Elements() const;
    const ElementCache* Cache() const { return idolElementsContainerCache.get(); }

    Ref<TabbedItemListView> tabbedItemListView;
    OptionalRef<RarityLutImages> rarityLutImages;
    Ref<Node> elementBlueprint;
    Ref<Node> craftableElementBlueprint;
    Ref<Node> idolElementContainerBlueprint;
    Ref<Node> equipListRoot;
    Ref<Node> craftListRoot;
    /// The scroll views of the two lists, shown with their tab.
    Ref<Node> equipTab;
    Ref<Node> craftTab;
    Ref<UnitHeader> unitHeader;
    OptionalRef<engine::Toggle> filterOwnedMoldsToggle;
    OptionalRef<Node> nothingToEquipGroup;
    OptionalRef<Node> nothingToCraftGroup;
    OptionalRef<RedDot> equipTabRedDot;
    OptionalRef<RedDot> craftTabRedDot;

protected:
    bool ReleasesInSnapshot() const override { return true; }

private:
    void OnModalClosed();
    void Clear();
    void RegisterEvents();
    void UnregisterEvents();
    void OnItemAdded(const ItemConfig* item, int amount, bool isCheat, DateTime time);
    void RefreshHeaders();
    void Populate(Node& listRoot, const Node& blueprint, bool craftable);

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    MenuSystems* menuSystems = nullptr;
    ModalManager* modalManager = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    std::unique_ptr<ElementCache> idolElementsContainerCache;
    const UnitProgress* unitProgress = nullptr;
    const UnitTypeConfig* selectedUnitTypeConfig = nullptr;
    IdolSlot slot{};
    bool isShowingOwnedMoldsOnly = false;
    ClosedAction onClosed;
    std::vector<const ItemConfig*> idolsWorker;
    int selectedTab = 0;
    bool listening = false;
    bool open = false;
};

}  // namespace grix
