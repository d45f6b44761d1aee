#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/OrderedMap.h"
#include "content/items/ItemAmountConfig.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "progress/items/ItemProgressionData.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Button;
class Label;
class ScrollView;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class MenuSetup;
class MenuSystems;
class MenuUnitView;
class ModalComponent;
class UserProgression;
class UserProgressionData;
struct Recipe;
struct UnitTypeConfig;
struct Universe;

/// One recipe of a conversion, and how many times it is crafted.
struct AutoConversionResultRecipe {
    const Recipe* recipe = nullptr;
    int craftTimes = 0;
};

/// Everything converted from one component item: the amount used, the items made, summed by item, and the recipes.
struct AutoConversionResult {
    ItemAmountConfig cost;
    std::vector<ItemAmountConfig> result;
    std::vector<AutoConversionResultRecipe> recipesUsed;
};

/// One row of a conversion popup: what goes in and what comes out.
class AutoConversionElement : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const ItemAmountConfig& cost, const std::vector<ItemAmountConfig>& output, const MenuSetup& menuSetup,
              const std::string& assetBundleGroup);

    Ref<Node> costRoot;
    Ref<Node> outputRoot;
    /// The amounts' template, when the icons' own would run into their pictures.
    OptionalRef<Node> amountTextBlueprint;
};

/// Tells the player which obsolete items the content converts into their replacements, and converts them on OK.
class AutoConversionPopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "AutoConversionPopup";
    static constexpr std::string_view kAssetBundleGroup = "AutoConversionPopup";
    static constexpr int kModalDepth = 10;
    static constexpr const char* kUnsupportedRecipe =
        "recipe without components or more than one component is UNSUPPORTED";

    void Describe(Archive& archive) override;

    void Init(MenuSystems& menuSystems, const MenuSetup& menuSetup, UserProgression& userProgression,
              const Universe& universe);
    void Show(const std::vector<const Recipe*>& recipes);
    /// Crafts every planned conversion, then closes.
    void OnOk();
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    /// Only OK closes it.
    void OnModalBackButtonPressed(bool& consume) override { consume = true; }

    /// What the player's items give, recipe by recipe, each component amount reserved once.
    static std::vector<AutoConversionResult> Plan(const std::vector<const Recipe*>& recipes,
                                                  const UserProgressionData& userProgressionData);
    const std::vector<AutoConversionResult>& Results() const { return results; }

    Ref<AutoConversionElement> elementBlueprint;
    Ref<engine::Label> headerText;
    Ref<engine::Label> bodyText;
    Ref<Node> elementsRoot;
    OptionalRef<Node> promoAssetRoot;
    std::string defaultPromoAssetId;

private:
    std::vector<AutoConversionResult> results;
    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
};

/// Reports the creature stones that were just transmuted into the transmutation item.
class AutoTransmutePopup : public Component, public IMenuView {
public:
    static constexpr std::string_view kAssetBundleGroup = "AutoTransmutePopup";
    static constexpr float kScrollDelay = 0.5f;
    static constexpr float kScrollSeconds = 0.5f;

    void Describe(Archive& archive) override;

    void Init(const MenuSetup& menuSetup, const GameConfig& gameConfig);
    void Show(const OrderedMap<std::string, ItemProgressionData::ConvertResult>& transmuteInventory);
    void Close() override;
    bool IsOpen() const override;
    void OnCloseButton() { Close(); }

    int RowCount() const { return rows; }

    Ref<AutoConversionElement> elementBlueprint;
    Ref<Node> elementsRoot;
    Ref<engine::Label> description;
    OptionalRef<engine::ScrollView> scrollRect;

private:
    engine::Routine ScrollToTop();

    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    ModalComponent* modalComponent = nullptr;
    int rows = 0;
};

}  // namespace grix
