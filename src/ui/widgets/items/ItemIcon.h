#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/Enum.h"
#include "content/items/ItemVisuals.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Button;
class Graphic;
class Label;
class Sprite;
class UiImage;
}  // namespace grix::engine

namespace grix {

struct ItemProgressionData;
class MenuSetup;
class RotateObject;
class Touchable;
class UserProgressionData;
struct AssetBundleBlueprintReference;
struct ItemConfig;

/// The amount of an item icon, on a template of its own so that a screen can give another.
class ItemIconAmountText : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<engine::Label> amountText;
    /// Takes long texts, in a smaller type.
    OptionalRef<engine::Label> amountSmallText;
    /// The picture's margin within its tile while this amount shows, for a tile too small for the amount to sit
    /// beside the picture; without it the picture keeps the place its tile gives it.
    std::optional<engine::Insets> pictureMargin;
};

/// The marks that an item icon shows on demand: locked, a creature stone not yet found, the top prize.
class ItemIconDecoration : public Component {
public:
    void Describe(Archive& archive) override;

    Ref<Node> lockIcon;
    Ref<Node> creatureStoneLockIcon;
    Ref<Node> topPrizeGroup;
};

/// The one widget that shows an item: as a sprite or as a model, with an amount or a range, a rarity badge for
/// creature stones, a lock, a red dot, loot effects and a pulsing outline; a tap can open the item card. Made from
/// the icon template of the menu setup; it can follow the inventory so that its amount stays current. Also a plain
/// sprite with an amount for what is not an item.
class ItemIcon : public Component {
public:
    GRIX_NESTED_ENUM(RedDotContainerSize, Normal, Small);

    /// A badge container for one size of icon.
    struct RedDotContainerElement {
        RedDotContainerSize size = RedDotContainerSize::Normal;
        OptionalRef<Node> container;

        void Describe(Archive& archive);
    };

    /// The options of the last amount, which the icon keeps when the inventory changes.
    struct ItemAmountCache {
        bool writeOutOneAndZero = false;
        bool amountIsMultiplier = false;
        bool showAmountAsIs = false;
    };

    /// The largest 32-bit amount stands for an unlimited one.
    static constexpr int kUnlimitedAmount = 2147483647;

    ItemIcon();
    ~ItemIcon() override;

    void Describe(Archive& archive) override;

    /// Shows the item without an amount.
    void Init(const ItemVisuals& newItem, const MenuSetup& setup, bool lootEffects, bool useIcon,
              const std::string& assetBundleGroup, const Node* customEquipmentIconBlueprint, bool offset);
    void Init(const ItemVisuals& newItem, const MenuSetup& setup, const std::string& assetBundleGroup, int amount = 0,
              bool lootEffects = false, bool useIcon = false, bool writeOutOneOrZero = false,
              const Node* customAmountTextBlueprint = nullptr, bool amountIsMultiplier = false,
              bool showAmountAsIs = false, const Node* customEquipmentIconBlueprint = nullptr, bool textOffset = false);
    /// With a range of amounts.
    void Init(const ItemVisuals& newItem, const MenuSetup& setup, const std::string& assetBundleGroup, int minAmount,
              int maxAmount, bool lootEffects = false, bool useIcon = false, bool writeOutOneOrZero = false,
              const Node* customAmountTextBlueprint = nullptr, const Node* customEquipmentIconBlueprint = nullptr,
              bool textOffset = false);
    /// A sprite, or a template shown in its place, with an amount; for what is not an item.
    void Init(const engine::Sprite* sprite, const MenuSetup& setup, const Node* uiBlueprint = nullptr, int amount = 0,
              bool writeOutOneOrZero = false, const Node* customAmountTextBlueprint = nullptr,
              const AssetBundleBlueprintReference* uiBlueprintReference = nullptr,
              const std::string& assetBundleGroup = {});

    void InitAmount(int amount, bool writeOutOneAndZero = false, const Node* customAmountTextBlueprint = nullptr,
                    bool amountIsMultiplier = false, bool showAmountAsIs = false);
    void InitMinMaxAmount(int minAmount, int maxAmount, bool writeOutOneAndZero, const Node* customAmountTextBlueprint);

    const ItemVisuals& GetItem() const { return item; }
    /// Runs on a tap when set; the item card sets it.
    std::function<void()> itemCardAction;

    /// A tap opens the item's card: the tabbed one when `itemInteractionEnabled`, else a tooltip that points at the
    /// icon unless `noStinger`.
    void InitItemCard(bool noStinger = false, bool itemInteractionEnabled = true);
    void AddButtonListener(std::function<void()> call);
    void EnableButton();
    void DisableInput();

    void EnableRedDot(bool enable = true, RedDotContainerSize size = RedDotContainerSize::Normal);

    void EnableRotation(bool enable);
    void SetRotation(const Quaternion& rotation);

    void SetLocked(bool locked);
    bool IsLocked() const;
    void SetCreatureLocked(bool locked);
    void SetTopPrize(bool topPrize);

    /// Keeps the amount current with the inventory; call Clear before destroying an icon that does.
    void SubscribeToItemEvents(UserProgressionData& userProgressionData);
    /// Stops following the inventory and empties every part the icon made.
    void Clear();
    /// Stops following the inventory and keeps what the icon shows, for an icon that is to be shown again.
    void StopFollowingItems();
    /// Writes another amount with the options of the last one.
    void ShowAmount(int amount);

    const ItemIconAmountText* GetAmountText() const { return amountText.Get(); }

    Ref<Node> iconModelRoot;
    Ref<Node> modelScale;
    float modelScaleMoldSize = 1;
    float moldHeightOffset = 0.1f;
    Ref<engine::UiImage> icon;
    OptionalRef<engine::UiImage> icon2;
    Ref<Node> uiIconRoot;
    Ref<engine::Button> button;
    /// Pulses while enabled.
    OptionalRef<engine::Graphic> outline;
    /// The single badge container of older templates.
    OptionalRef<Node> redDotContainer;
    /// Degrees.
    Vector3 iconModelStartRotation{};
    float iconModelRotationSpeed = 0;
    Ref<Node> rarityLocator;
    Ref<Touchable> touchable;
    Ref<Node> amountTextRoot;
    Ref<ItemIconAmountText> defaultAmountTextBlueprint;
    std::vector<RedDotContainerElement> redDotContainers;
    Ref<Node> decorationRoot;

protected:
    void OnEnable() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void InitAmountBlueprint(const Node* customAmountTextBlueprint);
    void ShowAmountText(int amount, bool writeOutOneAndZero, bool amountIsMultiplier, bool showAmountAsIs);
    void WriteAmountText(int amount, bool writeOutOneAndZero, bool amountIsMultiplier, bool showAmountAsIs);
    void WriteAmountRange(int minAmount, int maxAmount, bool writeOutOneAndZero);
    void KeepPictureClearOfAmount();
    void ShowModel(const std::string& assetBundleGroup, const Node* customEquipmentIconBlueprint, bool offset);
    void SetRarity();
    ItemIconDecoration& GetDecoration();
    void Unsubscribe();
    void OnItemAdded(const ItemConfig* added, int amount, bool isCheat, DateTime time);
    void OnItemConsumed(const ItemConfig* consumed, int amount, DateTime time);
    void OnInventoryChanged(const ItemConfig* changed);

    ItemVisuals item;
    const MenuSetup* menuSetup = nullptr;
    Quaternion defaultRotation{1, 0, 0, 0};
    OptionalRef<ItemIconDecoration> decoration;
    OptionalRef<ItemIconAmountText> amountText;
    bool inited = false;
    ItemAmountCache itemAmountSetupCache;
    ItemProgressionData* itemProgressionData = nullptr;
    /// Where the tile's template puts the pictures, taken before an amount first moves them.
    struct PicturePlace {
        Vector2 offsetMin;
        Vector2 offsetMax;
    };
    std::optional<PicturePlace> iconPlace;
    std::optional<PicturePlace> icon2Place;
};

}  // namespace grix
