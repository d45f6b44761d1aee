#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "content/heroes/EquipmentMap.h"
#include "content/heroes/EquipmentSlot.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "progress/hero/HeroStats.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Label;
}  // namespace engine

class EquipmentView;
class HeroGearCustomization;
class HeroGearManager;
class HeroSpellAttunementXpBar;
class HeroStatsPanel;
class ProgressBar2;
class RedDot;
class SelectItemView;
class TimerWidget;
class UiTweenAnimation;
struct HeroProfileMenuState;
struct ItemConfig;

/// The player's hero: the hero in the middle between the two columns of equipment slots, its level, experience,
/// power and stats, the total gear level, the way to the spells and to the wardrobe, and whether the look shown is
/// saved. Every change made here changes only the look being edited; saving stores it in a wardrobe slot, and
/// leaving puts on the wardrobe slot picked.
class HeroProfileMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view uiTrackingId = "HeroProfileMenu";
    static constexpr std::string_view assetBundleGroup = "HeroProfileMenu";
    static constexpr int kModalDepth = 2000;
    static constexpr float kFocusSeconds = 0.25f;
    static constexpr float kFullSetEffectDelay = 0.15f;
    static constexpr float kMemoryWarningCooldown = 1;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, HeroProfileMenuState& heroProfileMenuState);
    void Show();
    void Close() override;
    void Back();
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        Back();
    }
    /// Runs `onConfirmed` at once when nothing is unsaved, else asks whether to save or discard.
    void ConfirmClose(std::function<void()> onConfirmed, std::function<void()> onAborted);
    bool IsOpen() const override { return IsOpen(false); }
    /// The button that opens the hero's spellbook, where a tutorial points at it.
    const Node* GetSpellsButton() const { return heroSpellsButton.Get(); }
    bool IsCovered() const;
    bool IsInPreview() const;
    /// The 3-D hero shown; null without the hero's gear, when pictures of the pieces stand for it.
    HeroGearCustomization* zozazCustomization() const;

    void OnSpellsButtonClicked();
    void OnWardrobeButton();
    void OnSaveButton();
    void OnInventoryButtonPressed();
    /// Opens or closes the breakdown of the total gear level by slot.
    void OnTotalGearLevelPressed();
    /// The equipment view's slot action: the piece now in the slot, which may be null.
    void OnEquipmentSlotPressed(const ItemConfig* selectedItem, EquipmentSlot slot, engine::Rect slotTransform);
    Vector2 GetEquipmentSlotPosition(EquipmentSlot slot) const;
    /// The slot's holder, which the first gear lesson lights; null for none.
    const Node* GetEquipmentSlotNode(EquipmentSlot slot) const;
    void HeroGearForceUpdated();
    void DidReceiveMemoryWarning();
    bool TryApplyFullSet();
    void OnFullSetEquipped();
    void DebugRebuildGear() { UpdatePlayer(true); }
    void HandleWardrobeEquipmentDiscrepancy();

    // Item and colour editing.
    void ShowSelectionWidget(EquipmentSlot slot, const std::string& selectedItemId, int selectedVariationIndex);
    void SwitchOrUnlockVariant(EquipmentSlot slot, int variantIndex, engine::Rect stingerTarget, int listIndex);
    void ChangeVariant(EquipmentSlot slot, int variantIndex);

    // Cheats.
    void OnLevelUpButton();
    void OnLevelDownButton();
    void Button_AddXp(int xp);
    void Cheat_GetAllGear();
    void Cheat_RandomizeGear();
    void Cheat_TempGear();

    bool HasUnsavedChanges(bool ignoreEnteredWithUnsavedChanges) const;
    /// The own wardrobe slot or owned designed set that the edited look matches; empty for none.
    std::string GetWardrobeSlotId() const;
    const EquipmentMap& SelectedEquipment() const { return selectedEquipment; }
    const EquipmentMap& EquippedEquipment() const { return equippedEquipment; }
    const std::string& SelectedWardrobeSlotId() const { return selectedWardrobeSlotId; }
    bool IsBuildingHero() const { return isBuildingZozaz; }
    /// How many times the full-set effect played.
    int FullSetEffectsPlayed() const { return fullSetEffectsPlayed; }

    Ref<engine::Label> powerText;
    Ref<engine::Label> ratingText;
    Ref<engine::Label> levelText;
    Ref<ProgressBar2> xpProgressBar;
    Ref<Node> buttonsGroup;
    Ref<Node> inventoryButton;
    Ref<Node> heroSpellsButton;
    Ref<Node> cheatGroup;
    Ref<Node> contentGroup;
    /// The level, power and gear pills, hidden with the content while a screen covers the lower part.
    OptionalRef<Node> pillsGroup;
    Ref<Node> statsTooltipRoot;
    Ref<Node> wardrobeButtonGroup;
    Ref<Node> wardrobeTimerGroup;
    Ref<Node> savedGroup;
    Ref<Node> unsavedGroup;
    Ref<Node> saveCostGroup;
    Ref<Node> previewGroup;
    Ref<Node> selectedWardrobeSlotNameGroup;
    Ref<Node> totalHeroGearLevelGroup;
    Ref<HeroSpellAttunementXpBar> heroSpellAttunementXpBar;
    Ref<HeroStatsPanel> heroStatsPanel;
    OptionalRef<RedDot> spellsRedDot;
    OptionalRef<engine::Label> debugCurrentSlot;
    Ref<engine::Label> saveCostText;
    Ref<engine::Label> selectedWardrobeSlotName;
    Ref<engine::Label> totalHeroGearLevelText;
    Ref<engine::Label> totalHeroGearLevelTooltipHeader;
    Ref<Node> totalHeroGearLevelTooltipCategoryContainer;
    OptionalRef<UiTweenAnimation> totalGearLevelOutTween;
    OptionalRef<UiTweenAnimation> totalGearLevelInTween;
    OptionalRef<UiTweenAnimation> selectedWardrobeSlotChangedTween;
    Ref<EquipmentView> equipmentView;
    OptionalRef<TimerWidget> wardrobeTimer;
    Ref<Node> unitModelRoot;
    /// The picture of the hero built in the model root until the hero's model is assembled.
    Ref<Node> heroLookBlueprint;
    Ref<Node> leftEquipmentPanel;
    Ref<Node> rightEquipmentPanel;
    Ref<Node> moveRootGroup;
    Ref<Node> moveModelGroup;
    Ref<Node> scaleModelGroup;
    float rootDeltaY = 0;
    float modelDeltaY = 0;
    float rootDeltaYselectItem = 0;
    float modelDeltaYselectItem = 0;
    float deltaX = 0;
    float equipmentPanelYOffsetDefault = 0;
    float equipmentPanelYOffsetPreview = 0;
    float equipmentPanelYOffsetSelectItem = 0;
    engine::Curve focusOnZozazCurve;

protected:
    void OnFrame() override;

private:
    void UpdatePlayer(bool force);
    void UpdateHeroGear(const EquipmentMap& map, bool force = false);
    /// Shows the look on the hero in the middle.
    void RebuildHero(const EquipmentMap& map);
    void SetCurrentWardrobeSlot(const std::string& id);
    void UpdateSaveCost();
    void UpdateState(bool forced);
    void SetupTotalGearLevelAndTooltip();
    void ClaimUnclaimedAppearances();
    void SwitchWardrobeSlot(const std::string& id, bool ignoreAppearances);
    void ShowPreview(const std::string& designedSetId);
    void HidePreview(bool onClose);
    void FocusOnZozaz(bool hideSlots);
    void ResetFocusOnZozaz();
    void SlideEquipmentOut(bool hide);
    void SlideEquipmentIn();
    /// Glides the node to `offset` from the place its layout gave it.
    void MoveTo(Node& node, const Vector3& offset);
    void MarkSeen(const EquipmentMap& look);
    /// Tells the sound player the look the hero now shows, whose pieces its gear sounds play.
    void TellSoundTheLook(const EquipmentMap& look) const;
    /// The owned designed set that `id` names, if it is one.
    std::optional<EquipmentMap> OwnedDesignedSet(const std::string& id) const;
    void OnItemChosen(EquipmentSlot slot, const std::string& itemId);
    void OnSelectionClosed(EquipmentSlot slot, bool save, bool reShow);
    void UnlockVariant(EquipmentSlot slot, const ItemConfig& item, int variantIndex, int listIndex);
    Routine LevelUpSequence();

    /// The running client's, null where no 3-D heroes are built.
    static HeroGearManager* HeroGear();

    MenuReference menu;
    HeroProfileMenuState* heroProfileMenuState = nullptr;
    OptionalRef<SelectItemView> selectEquipmentView;
    OptionalRef<Node> reverbZone;
    HeroStats heroStats;
    EquipmentMap selectedEquipment;
    EquipmentMap equippedEquipment;
    bool hasEquippedEquipment = false;
    std::string selectedWardrobeSlotId;
    bool isBuildingZozaz = false;
    bool inMemoryWarningCooldown = false;
    bool enteredMenuWithUnsavedChanges = false;
    bool punchWardrobeSlotName = false;
    float schedulerSeconds = 0;
    float equipmentPanelYOffsetPreviewDelta = 0;
    /// Where the layout put each node that the focus moves, taken before its first move, at the screen's size of
    /// `layoutPlacesSize`.
    std::map<const Node*, Vector3> layoutPlaces;
    Vector2 layoutPlacesSize{0};
    int fullSetEffectsPlayed = 0;
    /// The slot levels that the total level's tooltip shows.
    std::vector<int> tooltipSlotLevels;
    bool previewing = false;
    // The wardrobe's look to restore.
    EquipmentMap wardrobeRestoreEquipment;
    std::string wardrobeRestoreSlotId;
    // The item picker's opening.
    EquipmentMap selectionRestoreEquipment;
};

}  // namespace grix
