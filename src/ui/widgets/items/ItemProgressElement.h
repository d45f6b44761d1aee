#pragma once

#include <functional>
#include <memory>
#include <string>

#include "content/items/ItemAmountConfig.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class Material;
class UiImage;
}  // namespace grix::engine

namespace grix {

class ItemIcon;
class MenuSetup;
class RedDot;
class UserProgressionData;
struct ItemProgressionData;
struct Product;

/// One cost item with what the player holds of it over what is needed: a text, a fill, a ready mark, colours for
/// whether it is affordable, and floating texts for changes. Recipes, ability and elevation costs, offers, chest keys
/// and the item card's chest-key line show one. The owner calls Clear before destroying an element that follows the
/// inventory.
class ItemProgressElement : public Component {
public:
    /// A colour and a font material for the progress text.
    struct Appearance {
        Color color = Color::White();
        std::shared_ptr<engine::Material> material;
    };

    ~ItemProgressElement() override;

    void Describe(Archive& archive) override;

    /// Shows the amounts for one unit of the item; answers how many are missing (negative when more than enough).
    int Init(const ItemAmountConfig& newItem, UserProgressionData& newUserProgression);
    /// The same with the affordability colours of the menu setup.
    void Init(const ItemAmountConfig& newItem, UserProgressionData& newUserProgression, const MenuSetup& setup);
    void Setup(const ItemConfig* itemConfig, int amount, int amountNeeded, const std::string& assetBundleGroup);
    /// The first item of the product's price against what the player holds.
    void SetupProduct(const std::shared_ptr<const Product>& product, const std::string& assetBundleGroup,
                      UserProgressionData& newUserProgression);
    /// Shows the item without amounts.
    void ShowVisuals(const ItemConfig* itemConfig, const std::string& assetBundleGroup);

    /// The amounts for `craftAmount` units, judging the next step at one more.
    void UpdateAmounts(int craftAmount);
    void UpdateAmountNeeded(int craftAmount) { UpdateAmounts(craftAmount); }
    void SetProgress(int amount, int amountNeeded, int nextAmountNeeded);
    void SetProgressIfChanged(int amount, int amountNeeded);
    void SetTextColors(const Color& canAffordColor, std::shared_ptr<engine::Material> canAffordMaterial,
                       const Color& cantAffordColor, std::shared_ptr<engine::Material> cantAffordMaterial);
    void SetProgressTextAppearance(const Color& color, const std::shared_ptr<engine::Material>& material);

    /// Keeps the owned amount current until Clear.
    void SubscribeToItemEvents(ItemProgressionData& newItemProgressionData);
    void Clear();
    void OnPressed();
    /// A text that floats up from the element and goes after a moment.
    void PopUpText(const std::string& text);
    void PopUpTextFromAmountNeeded();
    void DisableButton();

    int CurrentAmount() const { return currentAmount; }
    int CurrentAmountNeeded() const { return currentAmountNeeded; }

    Ref<Node> itemRoot;
    OptionalRef<ItemIcon> itemIcon;
    OptionalRef<Node> readyGroup;
    OptionalRef<engine::UiImage> fillImage;
    Ref<engine::Label> progressText;
    std::function<void()> onPressed = [] {};
    OptionalRef<RedDot> redDot;
    /// Carries a label.
    OptionalRef<Node> textPopupBlueprint;
    OptionalRef<Node> textPopupGroup;

private:
    int OwnedAmount() const;
    void OnInventoryChanged(const ItemConfig* item);
    void Unsubscribe();

    ItemAmountConfig item;
    UserProgressionData* userProgression = nullptr;
    ItemProgressionData* itemProgressionData = nullptr;
    const MenuSetup* menuSetup = nullptr;
    int currentAmount = 0;
    int currentAmountNeeded = 0;
    int currentAmountNeededNext = 0;
    bool showCantAfford = false;
    Appearance canAfford;
    Appearance cantAfford;
    Appearance canAffordButNotNext;
};

}  // namespace grix
