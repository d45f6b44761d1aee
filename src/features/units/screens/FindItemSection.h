#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/GameMode.h"
#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "features/units/logic/ItemFinder.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace engine {
class Button;
class Label;
class Sprite;
class UiImage;
}  // namespace engine

class GameConfig;
class ItemIcon;
class LootChestView;
class MenuSetup;
class PageIndicators;
class ScrollRectWithSnap;
class UserProgressionData;

/// One place of the find-item list that is not a quest: a campaign location, a product, a mode's coin store or a
/// live event, with its name, icon, status and a button that leads there.
class FindItemLocation : public Component {
public:
    using OnFindMethod = std::function<void(const FindItemResult&)>;

    void Describe(Archive& archive) override;

    /// False when the entry has nowhere to lead; it then hides itself.
    bool Set(const FindItemResult& findItemResult, OnFindMethod onFind, const MenuSetup& menuSetup,
             const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
             const std::string& assetBundleGroup);
    /// Shows the item's model only while the entry is fully in sight.
    void OnSetFullyVisible(bool fullyVisible);
    void OnButtonPressed();

    const FindItemResult& Result() const { return findItemResult; }

    OptionalRef<engine::Label> locationName;
    OptionalRef<engine::Label> statusText;
    OptionalRef<engine::Label> badStatusText;
    OptionalRef<Node> lockIcon;
    OptionalRef<Node> gemContainer;
    /// The item's icon, for an item without a model.
    OptionalRef<ItemIcon> gemIcon;
    OptionalRef<Node> iconBlueprintContainer;
    OptionalRef<Node> rarityIconRoot;
    OptionalRef<Node> raidOrBattle;
    OptionalRef<Node> raidOrBattle2;
    OptionalRef<Node> iconGroup;
    OptionalRef<engine::Button> button;
    OptionalRef<engine::UiImage> icon;
    OptionalRef<engine::UiImage> iconLevel;
    OptionalRef<LootChestView> lootChestView;
    const engine::Sprite* storeIcon = nullptr;
    OptionalRef<engine::UiImage> rarityIconBlueprint;

private:
    /// The store name of a product result, or false when no store shows it.
    bool FindStorePlace(const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
                        std::string& storeName);
    void SetStatus(const MenuSetup& menuSetup, const GameConfig& gameConfig, bool& bad);
    bool SetChest(const MenuSetup& menuSetup, const GameConfig& gameConfig,
                  const UserProgressionData& userProgressionData, const std::string& assetBundleGroup);
    void SetNameAndIcon(const MenuSetup& menuSetup, const GameConfig& gameConfig, bool chestShown,
                        const std::string& storeName, const UserProgressionData& userProgressionData,
                        const std::string& assetBundleGroup);

    FindItemResult findItemResult;
    OnFindMethod onFind;
};

/// Where an item can be got, and the way there: heroic campaign locations, quests, live events and festivals,
/// store and event chests, products and the modes' coin stores, as a list or as pages. The find tab of the item card
/// and the find-item popup show it.
class FindItemSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Init(const MenuReference& menuReference, std::string assetBundleGroup);
    /// The number of places found; 0, changing nothing, for an unknown item or one that cannot be found.
    int Populate(const std::string& itemId, std::function<void()> onGoToItem, std::function<void()> onPreGamePlay);

    /// The entries that the last population placed.
    int numberOfLocations = 0;

    Ref<Node> content;
    OptionalRef<Node> findItemLocationBlueprint;
    OptionalRef<Node> questFindItemLocationBlueprint;
    OptionalRef<Node> noHitsRoot;
    /// Below 1: 99.
    int maxLocationsDisplayed = 0;
    OptionalRef<ScrollRectWithSnap> scrollRect;
    /// With a page template the places are laid out on pages.
    OptionalRef<Node> findItemPageBlueprint;
    OptionalRef<PageIndicators> pageIndicators;
    int maxLocationsWithoutPaging = 5;
    int maxLocationsOnPage = 5;

    /// The rarity tab of a coin store to open for a result: the cheapest tab below the result's own whose product
    /// the player can afford, else the result's own.
    static Rarity GetCoinStoreRarity(const FindItemResult& result, const UserProgressionData& userProgressionData);

protected:
    /// The pages follow the scroll view's width.
    void OnSizeChanged() override;

private:
    void Place(const FindItemResult& result, Node& parent);
    /// A page is as wide as the scroll view.
    float PageWidth() const;
    void OnFind(const FindItemResult& result);
    void GoTo(const FindItemResult& result);
    void GoToCoinStore(const FindItemResult& result);

    MenuSystems* menuSystems = nullptr;
    UserProgression* userProgression = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuReference menuReference;
    std::string assetBundleGroup;
    std::function<void()> onGoToItem;
    std::function<void()> onPreGamePlay;
};

}  // namespace grix
