#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "content/Rarity.h"
#include "content/items/ItemType.h"
#include "content/items/ItemVisuals.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class LootNodeContentView;
class MenuSetup;
class MenuSystems;
class Settings;
class UserProgression;
class UserProgressionData;
struct ItemVisuals;
struct StandardItems;
struct LootItemType;
struct Product;
struct Reward;
struct Subscription;
struct Universe;

/// One line of the chest details: an item with its amounts, a rarity share or chance, or a header. Exactly one of its
/// three groups shows.
class ChestDetailsElement : public Component {
public:
    void Describe(Archive& archive) override;

    void OnPressed();
    /// From the scroll view's culler: the line's models show only while it is in view.
    void OnSetVisible(bool visible);

    OptionalRef<engine::UiImage> mainIcon;
    OptionalRef<Node> mainBlueprint;
    OptionalRef<Node> mainItemIconRoot;
    OptionalRef<engine::Label> mainText;
    OptionalRef<engine::UiImage> subIcon;
    OptionalRef<Node> subBlueprint;
    OptionalRef<engine::Label> subText;
    OptionalRef<engine::Label> headerText;
    OptionalRef<Node> mainGroup;
    OptionalRef<Node> subGroup;
    OptionalRef<Node> headerGroup;
    OptionalRef<Node> lightBgPanel;
    std::function<void()> onPressed;
};

/// What a chest or an offer can give: per item type its amounts, the share of each rarity and the chance of at least
/// one mythical or legendary item; each specific item; and the chance that the chest upgrades.
class ChestDetailsPopup : public Component {
public:
    static constexpr const char* kTrackingId = "chest_details_popup";
    /// More lines than this scroll.
    static constexpr int kMostLinesWithoutScroll = 16;

    void Describe(Archive& archive) override;

    void Setup(const Product* product, const Reward& reward, const MenuSetup& menuSetup, MenuSystems& menuSystems,
               const GameConfig& gameConfig, const Universe* universe, UserProgression& userProgression,
               const Subscription* subscription, const std::string& assetBundleGroup);
    void Show();
    void Close() { GetNode().SetActive(false); }

    /// Whether the lines of the reward, and of a subscription's daily reward when it is the same, need the scrolling
    /// form.
    static bool ShouldScroll(const Product* product, const Reward& reward, const Subscription* subscription);
    /// The percent of a fraction: whole from 0.1, one decimal from 0.01, three below.
    static std::string ToPercent(double percentage);
    /// The chance of at least one item of the rarity among the type's average count, at most 1.
    static double ChanceOfOne(const LootItemType& lootItemType, Rarity rarity);

    Ref<Node> chestDetailsElementBlueprint;
    Ref<Node> chestDetailsRoot;
    OptionalRef<engine::Label> headerText;
    OptionalRef<Node> secondHeaderRoot;
    OptionalRef<Node> secondDetailsRoot;
    OptionalRef<engine::Label> secondHeaderText;
    /// The picture of the chest-upgrade line.
    OptionalRef<engine::UiImage> spriteChestUpgrade;
    /// The scrolling form's content, scrolled from the bottom to the top as it opens.
    OptionalRef<Node> scrollContent;

private:
    void Build(const Reward& reward, Node& root);
    void AddLootItemType(const LootItemType& lootItemType, ItemType itemType, Node& root);
    ChestDetailsElement& AddElement(Node& root, bool background);
    void AddMainLine(Node& root, const std::string& text, const ItemVisuals* visuals, bool background);
    void AddHeaderLine(Node& root, const std::string& text);
    const StandardItems* GetStandardItems() const;
    std::optional<ItemVisuals> TypeVisuals(ItemType itemType, Rarity rarity) const;

    const Product* product = nullptr;
    UserProgression* userProgression = nullptr;
    MenuSystems* menuSystems = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    const Universe* universe = nullptr;
    std::string assetBundleGroup;
};

/// Keeps the two chest details popups of a screen, the plain and the scrolling one, each made on first use, and
/// opens the one that the last reward needed.
class ChestDetailsPopupHolder : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const Product* product, const Reward& reward, const MenuSetup& menuSetup, MenuSystems& menuSystems,
               const GameConfig& gameConfig, const Universe* universe, UserProgression& userProgression,
               const Subscription* subscription, const std::string& assetBundleGroup);
    void Show();
    bool IsOpen() const;
    void Close();
    ChestDetailsPopup* GetPopup() const { return shouldScroll ? popupScroll : popup; }

    Ref<Node> chestDetailsPopupBlueprint;
    Ref<Node> chestDetailsScrollablePopupBlueprint;

protected:
    void OnFrame() override;

private:
    ChestDetailsPopup* popup = nullptr;
    ChestDetailsPopup* popupScroll = nullptr;
    bool shouldScroll = false;
};

/// A chest's contents on the loot-opening screen: its loot node's items, and the debug text in cheat mode.
class ChestContentView : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const Reward& reward, Settings* settings, const UserProgressionData& userProgressionData,
              const GameConfig& gameConfig, const MenuSetup& menuSetup, const Universe* universe,
              bool draftChestVisualization, const std::string& assetBundleGroup);

    OptionalRef<Node> debugText;
    OptionalRef<LootNodeContentView> lootNodeContentView;
    bool forceLayout = false;

protected:
    void OnFrame() override;

private:
    Settings* settings = nullptr;
};

/// One rarity of a chest's contents: its name, amount and icon, as the template lays them out.
class ChestRarityContentElement : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::Label> rarityText;
    OptionalRef<engine::Label> amountText;
    OptionalRef<Node> iconRoot;
};

}  // namespace grix
