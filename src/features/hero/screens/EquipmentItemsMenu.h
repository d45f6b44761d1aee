#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/DateTime.h"
#include "base/OrderedMap.h"
#include "content/heroes/EquipmentMap.h"
#include "content/heroes/EquipmentSlot.h"
#include "content/items/ItemVisuals.h"
#include "content/store/Cost.h"
#include "core/text/StringReplaceParameters.h"
#include "engine/math/Curve.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/lists/IClearable.h"
#include "ui/widgets/lists/UiElementPool.h"

namespace grix {

namespace engine {
class Button;
class Label;
class UiImage;
}  // namespace engine

class CostButton;
class EquipmentCategoryLevelIcon;
class GameConfig;
class HeroGearCustomization;
class HeroGearManager;
class ItemIcon;
class MenuSetup;
class PageIndicators;
class RedDot;
class Settings;
class TimerWidget;
class UiComposer;
class UserProgressionData;
struct EquipmentSetConfig;
struct ItemConfig;
struct Universe;

/// One colour swatch of a piece of gear: its colour, a lock when it is not owned with the price's currency beside
/// it, a red dot and the selection mark.
class EquipmentEditItemColorElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const ItemConfig* equipment, const Color& color, bool isUnlocked, bool selected,
               std::function<void()> onSelected, const GameConfig& gameConfig, const MenuSetup& menuSetup,
               int variantIndex);
    void SetLocked(bool isLocked);
    void SetSelected(bool selected);
    void OnPressed();
    bool IsLocked() const { return lockedGroup->IsActive(); }
    bool IsSelected() const { return selectedGroup->IsActive(); }
    int VariantIndex() const { return variantIndex; }

    Ref<engine::UiImage> colorImage;
    Ref<Node> lockedGroup;
    OptionalRef<Node> defaultGroup;
    Ref<Node> selectedGroup;
    OptionalRef<RedDot> redDot;
    OptionalRef<engine::UiImage> lockItemIconLocator;

private:
    std::function<void()> onSelected;
    int variantIndex = 0;
};

/// The row of colour swatches of one piece of gear, in the designed order.
class EquipmentPaletteWidget : public Component {
public:
    /// The variant, where its swatch stands on screen, and its place in the row.
    using VariantSelected = std::function<void(int variantIndex, engine::Rect rect, int listIndex)>;

    void Describe(Archive& archive) override;

    void Init(const UserProgressionData& userProgressionData, const GameConfig& gameConfig, const MenuSetup& menuSetup);
    void Show(const ItemConfig* item, int selectedVariant, bool forceUnlocked, VariantSelected onVariantSelected);
    void SetSelected(int index, bool selected);
    void SetLocked(int index, bool locked);
    void Clear();
    const std::vector<EquipmentEditItemColorElement*>& Elements() const { return itemColorElements; }

    Ref<Node> paletteRoot;
    Ref<EquipmentEditItemColorElement> itemColorElementBlueprint;

private:
    void OnPressed(int index);

    std::vector<EquipmentEditItemColorElement*> itemColorElements;
    const UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    int previousSelectedItemColorIndex = -1;
    VariantSelected onVariantSelected;
};

/// A card on the gear screens: one piece of gear on the item picker, or one outfit on the wardrobe and its save
/// popup, with its texts, tooltip, timer and the selection and preview marks.
class EquipmentSelectionElement : public Component, public IClearable {
public:
    /// What a card of an outfit of the player's own shows behind the hero.
    static constexpr std::string_view kDefaultPromotionalAssetId = "wardrobe_panel_default";

    EquipmentSelectionElement();
    ~EquipmentSelectionElement() override;

    void Describe(Archive& archive) override;
    /// A card keeps what it shows until it is set up again.
    void Clear() override {}

    void SetupWithSpecificEquipment(const std::string& equipmentId, int selectedVariation,
                                    std::function<void()> onPressed, const GameConfig& gameConfig,
                                    const MenuSetup& menuSetup, const Settings* settings,
                                    const std::string& assetBundleGroup);
    /// An outfit: a designed set's id, or the id of one of the player's saved slots.
    void SetupWardrobe(HeroGearManager* heroGearManager, const EquipmentMap& equipment, const std::string& id,
                       bool showPreview, bool isComplete, bool canEquip, std::function<void()> onPressed,
                       std::function<void()> onPreview, std::function<void(bool)> onToolTip,
                       const GameConfig& gameConfig, MenuSystems& menuSystems, const Settings* settings,
                       const std::string& assetBundleGroup);
    void Setup(const std::string& headerText, const std::string& explanatoryText, std::optional<DateTime> endTime);
    void SetSelected(bool selected, bool ownedSet);
    void SetInPreview(bool inPreview);
    void UpdateItemIcon(int variantIndex);
    void ShowTooltip();
    const std::string& GetId() const { return id; }
    bool IsSelected() const { return selectedGroup->IsActive(); }
    int ShownVariant() const { return shownVariant; }
    /// The small hero of an outfit card; null on a card of a piece of gear and for an empty look.
    HeroGearCustomization* GetHeroGearCustomization() const { return heroGearCustomization.Get(); }
    /// The values that an outfit card's texts and promotional asset are filled with.
    static StringReplaceParameters GetSetParameters(const EquipmentSetConfig* set);
    /// A date as the wardrobe writes it, day and month in numbers.
    static std::string GetShortDate(DateTime date);
    /// A hero shown on a card stays silent: the cards of a wardrobe page would all play at once.
    static void DisableZozazFoleySounds(HeroGearCustomization& hero);

    void OnPressed();
    void OnPreviewPressed();
    void OnInfoButtonPressed() { ShowTooltip(); }
    /// A tap on the open tooltip closes it.
    void HideTooltip() { tooltipGroup->SetActive(false); }

    Ref<Node> selectedGroup;
    /// The card's own button: pressable on a card of a piece of gear.
    OptionalRef<engine::Button> selectButton;
    OptionalRef<Node> selectedHighlight;
    OptionalRef<Node> selectedNotOwnedHighlight;
    OptionalRef<Node> inPreviewGroup;
    Ref<Node> equipmentContainer;
    Ref<engine::Label> header;
    OptionalRef<engine::Label> explanatoryText;
    OptionalRef<Node> infoButton;
    OptionalRef<Node> emptySetGroup;
    Ref<Node> tooltipGroup;
    /// The tooltip's panel, which goes back to where the template put it whenever the tooltip opens.
    OptionalRef<Node> tooltipPanelGroup;
    OptionalRef<Node> timerGroup;
    OptionalRef<TimerWidget> timerWidget;
    /// Where an outfit card's promotional asset goes, behind the hero.
    OptionalRef<Node> promotionalAssetRoot;
    Ref<Node> itemIconContainer;
    OptionalRef<Node> previewGroup;
    OptionalRef<Node> completeSetGroup;
    OptionalRef<Node> cantEquipGroup;
    OptionalRef<Node> cheatGroup;
    OptionalRef<engine::Label> debugIdText;
    OptionalRef<RedDot> redDot;
    OptionalRef<engine::Label> toolTipHeaderText;
    OptionalRef<engine::Label> typeText;
    OptionalRef<engine::Label> rarityText;
    OptionalRef<engine::Label> setText;
    OptionalRef<engine::UiImage> rarityImage;
    OptionalRef<EquipmentCategoryLevelIcon> categoryLevelIcon;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void HideMarks();
    void ResetTooltipPosition();
    void ClearPromotionalAsset();

    const Settings* settings = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    std::function<void()> onPressed;
    std::function<void()> onPreview;
    std::function<void(bool)> onToolTip;
    std::string id;
    const ItemConfig* item = nullptr;
    OptionalRef<ItemIcon> itemIcon;
    Ref<HeroGearCustomization> heroGearCustomization;
    std::unique_ptr<UiComposer> uiComposer;
    StringReplaceParameters textParameters;
    std::string assetBundleGroup;
    int shownVariant = 0;
    bool tooltipWasOpen = false;
    std::optional<Vector3> tooltipInitialPosition;
};

/// The place of one card on the item picker; its card is made while the place is in view.
class EquipmentSelectionElementContainer : public UiElementContainer<EquipmentSelectionElement> {};

/// Picks the piece of gear worn in one slot of the hero and its colour: the owned pieces of the slot as a strip or
/// as pages of nine, the chosen piece's name and palette, and the confirmation of buying a locked colour. The hero
/// profile that opens it decides what is owned, buys colours and keeps or drops the choice when it closes.
class EquipmentItemsMenu : public AModal, public IMenuView {
public:
    using AModal::IsOpen;
    using Selected = std::function<void(const std::string& itemId)>;
    using Closed = std::function<void(bool save, bool forReShow)>;
    using VariantChanged = std::function<void(int variantIndex, engine::Rect rect, int listIndex)>;

    static constexpr std::string_view uiTrackingId = "EquipmentItemsMenu";
    static constexpr std::string_view assetBundleGroup = "EquipmentItemsMenu";
    static constexpr int kModalDepth = 1200;
    static constexpr int kItemsPerPage = 9;

    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference);
    void Show(const std::vector<std::string>& itemIds, EquipmentSlot slot, const std::string& equippedId,
              const EquipmentMap& selectedEquipment, Selected onSelected, Closed onClose,
              VariantChanged onVariantChanged);
    void UpdateSelectedItem();
    void SetSelectedVariant(int variantIndex);
    void ShowColorBuyConfirmation(const ItemVisuals& itemVisuals, int previousVariantIndex,
                                  std::function<void()> onBuyButton, std::function<void()> onCancelBuyColor);
    void OnColorPurchaseConfirmed(int variantIndex, int listIndex);

    void Close() override { DoClose(true, false); }
    void OnApplyPressed() { DoClose(true, false); }
    void OnCancelPressed() { DoClose(false, false); }
    void CloseForReShow() { DoClose(true, true); }
    void CloseWithoutSaving();
    void DoClose(bool save, bool forReShow);
    void OnModalBackButtonPressed(bool& consume) override {
        consume = true;
        OnCancelPressed();
    }
    bool IsOpen() const override { return IsOpen(false); }

    EquipmentSlot GetCurrentSlot() const { return slot; }
    const std::string& GetSelectedItemId() const { return selectedId; }
    int GetSelectedVariant() const { return selectedVariant; }
    Vector2 GetItemPosition(const ItemConfig& itemConfig) const;
    /// The piece's card; null when the picker does not show it.
    const Node* GetItemNode(const ItemConfig& itemConfig) const;
    bool IsSmall() const { return isSmall; }
    bool IsShowingColorUnlock() const { return isShowingColorUnlock; }
    int LargePages() const { return largePages; }
    const OrderedMap<std::string, EquipmentSelectionElement*>& SmallElements() const { return elementsSmall; }
    const OrderedMap<std::string, EquipmentSelectionElement*>& LargeElements() const { return elementsLarge; }
    EquipmentPaletteWidget& Palette() { return *paletteWidget; }

    void TransitionToLarge();
    void TransitionToSmall(bool instant);
    void OnTransitionToSmall() { TransitionToSmall(false); }
    void OnBuyColorButton();
    void OnCancelColorBuyConfirmButton();

    Ref<engine::Label> headerText;
    OptionalRef<engine::UiImage> headerIcon;
    Ref<Node> itemsSmall;
    Ref<Node> itemsLarge;
    Ref<Node> smallLayout;
    Ref<Node> largeLayout;
    Ref<Node> layoutTransform;
    Ref<Node> targetTransformSmall;
    Ref<Node> targetTransformLarge;
    Ref<Node> largeButtonGroup;
    Ref<Node> smallButtonGroup;
    float transitionDuration = 0.25f;
    engine::Curve transitionCurve;
    Ref<Node> itemPageBlueprint;
    Ref<EquipmentSelectionElement> elementBlueprint;
    Ref<EquipmentSelectionElementContainer> elementContainerBlueprint;
    OptionalRef<PageIndicators> pageIndicators;
    Ref<EquipmentPaletteWidget> paletteWidget;
    std::vector<Ref<Node>> hideWhenConfirmingColorUnlock;
    std::vector<Ref<Node>> showWhenConfirmingColorUnlock;
    OptionalRef<engine::Label> colorConfirmDescription;
    Ref<Node> colorConfirmIconHolder;
    Ref<CostButton> colorConfirmBuyButton;
    /// Puts the chosen piece on and closes the picker.
    OptionalRef<Node> doneButton;

protected:
    void OnFrame() override;

private:
    void AddElement(const std::string& itemId, Node& parent, bool small, int siblingIndex);
    void OnElementPressed(const std::string& itemId, bool small);
    void OnVariantSelected(int variantIndex, engine::Rect rect, int listIndex);
    void HideColorConfirmation();
    void ClearElements();

    using ElementContainerCache =
        UiElementContainerCache<EquipmentSelectionElementContainer, EquipmentSelectionElement>;

    MenuReference menu;
    std::unique_ptr<ElementContainerCache> elementsContainerCache;
    Selected onSelected;
    Closed onClose;
    VariantChanged onVariantChanged;
    std::function<void()> onBuyColorButton;
    std::function<void()> onCancelBuyColor;
    OrderedMap<std::string, EquipmentSelectionElement*> elementsSmall;
    OrderedMap<std::string, EquipmentSelectionElement*> elementsLarge;
    std::string selectedId;
    EquipmentMap selectedEquipment;
    std::string initialSelectedId;
    bool isSmall = true;
    EquipmentSlot slot = EquipmentSlot::Weapon;
    int selectedVariant = 0;
    CostAmount colorBuyCost;
    /// The colour confirmation is shown, and its Buy button follows what the player holds.
    bool updateColorBuyButton = false;
    bool isShowingColorUnlock = false;
    int previouslySelectedVariationIndex = 0;
    int largePages = 0;
    OptionalRef<ItemIcon> colorConfirmIcon;
};

}  // namespace grix
