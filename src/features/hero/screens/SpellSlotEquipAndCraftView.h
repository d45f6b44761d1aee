#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/GameMode.h"
#include "content/items/HeroSpellConfig.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class ScrollView;
}  // namespace engine

class GameConfig;
class FocusOnBehavior;
class HeroSpellbookItem;
class ItemIcon;
class MenuSetup;
class MenuSystems;
class ModalManager;
class Settings;
class SpellSlotLutImages;
class TabbedItemListView;
class SoundPlayer;
class UserProgression;
struct Encounter;
struct ItemConfig;

/// The spellbook, a sheet that slides up: three tabs with the Sun spells, the Moon spells and the spell materials the
/// player owns, tinted by the tab. Each spell tab lists every spell of its slot; opened from a pre-game screen, each
/// spell has an equip button for the encounter being prepared.
class SpellSlotEquipAndCraftView : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using SpellAction = std::function<void(HeroSpellbookItem&)>;

    static constexpr std::string_view kTrackingId = "SpellSlotEquipAndCraftView";
    static constexpr std::string_view assetBundleGroup = "SpellSlotEquipAndCraftView";
    static constexpr int kModalDepth = 1500;
    static constexpr float kModelYaw = 180;

    void Describe(Archive& archive) override;

    void Init(UserProgression& userProgression, const MenuSetup& menuSetup, SoundPlayer* soundPlayer,
              const GameConfig& gameConfig, const Settings* settings, ModalManager& modalManager,
              MenuSystems& menuSystems);
    /// Opens on the tab of `spellSlot`; without `onEquip` no spell has an equip button.
    void Show(SpellSlotType spellSlot, std::shared_ptr<Encounter> encounter, SpellAction onEquip, SpellAction onCraft);
    /// Opens on the tab of the spell's slot and scrolls to it; an item that is no hero spell opens the Sun tab.
    void Show(const ItemConfig* item);
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Close();
    }
    void OnCloseButton() { Close(); }

    int SelectedSlot() const { return selectedSlot; }
    const std::vector<HeroSpellbookItem*>& SpellBookItems() const { return spellBookItems; }
    const std::vector<ItemIcon*>& InventoryItemIcons() const { return inventoryItemIcons; }
    /// The spellbook item of `spell` in the open tab, or null.
    HeroSpellbookItem* FindItem(const ItemConfig* spell) const;
    /// Scrolls the spell's tab at once so that the spell stands in view, as a lesson that points at it needs.
    void FocusOnSpell(const ItemConfig* spell);

    OptionalRef<SpellSlotLutImages> spellSlotLutImages;
    Ref<TabbedItemListView> tabbedItemListView;
    Ref<HeroSpellbookItem> heroSpellbookItemBlueprint;
    Ref<Node> tab1ListRoot;
    Ref<Node> tab2ListRoot;
    Ref<Node> inventoryRoot;
    OptionalRef<FocusOnBehavior> tab1Focus;
    OptionalRef<FocusOnBehavior> tab2Focus;
    Ref<Node> inventoryItemsRoot;
    OptionalRef<Node> craftingTabRedDot;
    OptionalRef<Node> tablessHeadline;
    /// The scroll areas of the tabs, which hold still while something covers the open sheet.
    std::vector<Ref<engine::ScrollView>> scrollRects;
    /// The side of a material's icon; 0 keeps the icon template's size.
    float iconSize = 0;

protected:
    void OnFrame() override;

private:
    void SelectTab(int index);
    std::vector<std::string> TabHeaders() const;
    /// When the sheet has gone: the opening's actions and lists go with it.
    void OnClosed();
    bool IsInteractive() const;
    void PopulateSpellSlot(SpellSlotType slotType, Node& listRoot);
    void PopulateInventory();
    void ClearInventory();
    void ClearSpellLists();
    int UnlockedSpellsOf(SpellSlotType slotType) const;

    UserProgression* userProgression = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Settings* settings = nullptr;
    MenuSystems* menuSystems = nullptr;
    ModalManager* modalManager = nullptr;
    SoundPlayer* soundPlayer = nullptr;
    int selectedSlot = 0;
    SpellAction onEquip;
    SpellAction onCraft;
    std::optional<GameMode> gameMode;
    std::shared_ptr<Encounter> encounter;
    std::vector<HeroSpellbookItem*> spellBookItems;
    std::vector<ItemIcon*> inventoryItemIcons;
    const ItemConfig* focusOnSpellNextUpdate = nullptr;
};

}  // namespace grix
