#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix {

namespace engine {
class Label;
class ScrollView;
}  // namespace engine

class GameConfig;
class MenuSetup;
class MenuSystems;
class UserProgressionData;
struct LootNodeVisualization;
struct LootRollVisualization;
struct Reward;
struct Universe;

class LootNodePopup;

/// Pages the loot popup through the chest levels of an upgrading product.
class LootNodePopupSelector : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(LootNodePopup& lootNodePopup);
    void Show(std::vector<std::shared_ptr<const Reward>> rewards, std::string displayName, int currentLevel,
              bool draftChestVisualization);
    void Refresh();
    void OnLeftPressed();
    void OnRightPressed();

    int Current() const { return current; }

private:
    Ref<engine::Label> header;
    Ref<Node> leftArrow;
    Ref<Node> rightArrow;

    LootNodePopup* popup = nullptr;
    std::vector<std::shared_ptr<const Reward>> rewards;
    std::string displayName;
    int current = 0;
    bool draftChestVisualization = false;
};

/// What a reward may give, before it is bought or earned: its certain rolls and its chances, row by row, where a row
/// that is a loot node of its own opens one level deeper and back goes up again.
class LootNodePopup : public AModal, public IMenuView {
public:
    using AModal::IsOpen;

    static constexpr std::string_view kTrackingId = "LootNodePopup";
    static constexpr std::string_view kAssetBundleGroup = "LootNodePopup";
    static constexpr int kModalDepth = 450;
    /// More rows than this scroll in a list of fixed size.
    static constexpr int maxExpandingElements = 10;

    void Describe(Archive& archive) override;

    void Init(UserProgressionData& userProgressionData, const GameConfig& gameConfig, const Universe* universe,
              MenuSystems& menuSystems, const MenuSetup& menuSetup);
    void Show(const Reward& reward, const std::string& headerText, int multiBuyAmount, bool showMultiBuyAmount,
              bool draftChestVisualization);
    /// The chest levels of an upgrading product, from `currentLevel`.
    void Show(std::vector<std::shared_ptr<const Reward>> rewards, const std::string& displayName, int currentLevel,
              int multiBuyAmount, bool showMultiBuyAmount, bool draftChestVisualization);
    void ShowInternal(const Reward& reward, const std::string& headerText, int multiBuyAmount, bool showMultiBuyAmount,
                      bool draftChestVisualization);
    /// Ignores none.
    void NextNode(std::shared_ptr<LootNodeVisualization> next);
    void OnBackButton();
    void OnCloseButton() { Close(); }

    void OnModalBackButtonPressed(bool& consume) override;
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }

    size_t Depth() const { return lootNodeStack.size(); }

private:
    void Populate();
    void Populate(const LootNodeVisualization& node);
    void AddElement(Node& container, const LootRollVisualization& roll);
    int CountRows() const;

    Ref<Node> guaranteedElementsContainer;
    Ref<Node> elementsContainer;
    Ref<Node> guaranteedRoot;
    Ref<Node> possibleRoot;
    Ref<engine::Label> guaranteedHeaderText;
    Ref<engine::Label> headerText;
    Ref<engine::Label> listHeaderText;
    Ref<Node> buttonBlueprint;
    Ref<Node> backButton;
    Ref<Node> expandingContent;
    Ref<Node> expandingRoot;
    Ref<Node> fixedSizeRoot;
    Ref<Node> scrollingRoot;
    OptionalRef<engine::ScrollView> scrollRect;
    Ref<LootNodePopupSelector> selector;
    bool debugMode = false;
    std::string lootNodeId;

    std::vector<std::shared_ptr<LootNodeVisualization>> lootNodeStack;
    int multiBuyAmount = 0;
    bool showMultiBuyAmount = false;
    bool draftChestVisualization = false;
    UserProgressionData* userProgressionData = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
};

}  // namespace grix
