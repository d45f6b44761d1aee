#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "ui/widgets/rewards/RewardVisualConfig.h"

namespace grix::engine {
class Label;
}  // namespace grix::engine

namespace grix {

class GameConfig;
class IStringReplaceParameters;
class MenuSetup;
class MenuSystems;
class RewardContainer;
class UserProgressionData;
struct ProductItem;
struct Universe;

/// The item block of an offer: one large featured item or a grid of them, the further items as one large, one small
/// or a grid of slots, a plus between the two, the banners over them and a progress bar under a single item. It does
/// not choose the items: the reward visual configuration brings them sorted and filtered, and it places and labels
/// them.
class OfferItemsSection : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const RewardVisualConfig& rewardVisualConfig, int purchaseAmount,
               const IStringReplaceParameters* stringParameters, const MenuSetup& menuSetup, const Universe& universe,
               const GameConfig& gameConfig, MenuSystems* menuSystems, const UserProgressionData& userProgressionData,
               const std::string& assetBundleGroup);
    void UpdateTexts();
    void UpdateRewards();
    /// The bar of the single slot again, as the player's amounts change.
    void UpdateSingleProgressBarHackyStyle();
    void ShowProgressBar(bool showMaxed, int numCurrently, int numNeeded, int addedAmount, bool isMaxed,
                         bool canBeMaxed);
    /// Flies the shown items into the top bar and the world menu, one every 0.25 s unless `noDelay`.
    void TriggerTopBarRewards(bool noDelay, float zOffset);
    /// The same for the experience among them alone.
    void TriggerTopBarXpRewards();

    /// Creates and fills one slot under `root`.
    static RewardContainer& AddItem(const ProductItem& productItem, int amountMultiplier, Node& root,
                                    bool withProgressBar, bool chestClickable, Node* itemIconAmountTextBlueprint,
                                    const MenuSetup& menuSetup, const Universe& universe, const GameConfig& gameConfig,
                                    MenuSystems* menuSystems, const std::string& assetBundleGroup,
                                    bool draftChestVisualization);

    const std::vector<Ref<RewardContainer>>& RewardContainers() const { return rewardContainers; }
    RewardContainer* SingleRewardContainerWithBar() const { return singleRewardContainerWithBar.Get(); }

    OptionalRef<Node> featuredItemRoot;
    OptionalRef<Node> featuredItemGridRoot;
    OptionalRef<Node> singleItemRoot;
    OptionalRef<Node> singleItemSmallRoot;
    OptionalRef<Node> listOfItemsGridRoot;
    OptionalRef<Node> plusGroup;
    OptionalRef<Node> plusTextObject;
    OptionalRef<engine::Label> bannerText;
    OptionalRef<engine::Label> splitBannerText1;
    OptionalRef<engine::Label> splitBannerText2;
    OptionalRef<Node> singleBannerGroup;
    OptionalRef<Node> splitBannerGroup;
    OptionalRef<Node> splitBannerFeaturedGroup;
    OptionalRef<Node> splitBannerListOfItemsGroup;
    /// The banner images that a template's colour overrides reach.
    std::vector<Ref<Node>> bannerImageGraphicObjects;
    OptionalRef<Node> draftWidgetLocatorInItems;

private:
    /// The shard bar of an entry: a creature stone's progress to its creature's next rank, or a chest token's to its
    /// chest. False when the entry gets no bar.
    struct Bar {
        int current = 0;
        int needed = 0;
        bool showMaxed = false;
        bool isMaxed = false;
        bool canBeMaxed = false;
    };
    bool GetProgressBar(const ProductItem* entry, Bar& bar) const;
    void AddWithBar(const ProductItem& entry, Node& root);
    static int AddedAmount(const ProductItem& entry);
    void StartFlyOut(bool xpOnly, float delay, float zOffset);
    /// Puts the plus before the list of items: in the template's place beside a single item, and on a line of its own
    /// over a grid of them, which stands on a row below the featured items, where it would end their row alone.
    void PlacePlus(bool beforeGrid);

    /// Where the template put the plus, taken at the first set-up.
    Node* plusHome = nullptr;
    int plusHomeIndex = -1;

    RewardVisualConfig rewardVisualConfig;
    int purchaseAmount = 1;
    const IStringReplaceParameters* stringParameters = nullptr;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
    OptionalRef<RewardContainer> singleRewardContainerWithBar;
    std::vector<Ref<RewardContainer>> rewardContainers;
};

/// The flat item block of the battle pass's claim popup: every item in one row, or one slot large or small.
class OfferItemsSectionSimple : public Component {
public:
    static constexpr float kFlyOutDelay = 0.25f;

    void Describe(Archive& archive) override;

    void Setup(const RewardVisualConfig& rewardVisualConfig, const MenuSetup& menuSetup, const Universe& universe,
               const GameConfig& gameConfig, MenuSystems* menuSystems, const UserProgressionData& userProgressionData,
               const std::string& assetBundleGroup);
    /// Seconds that the fly-out takes, as its caller waits for it.
    float TriggerTopBarRewards();
    void TriggerTopBarXpRewards();
    void ShowProgressBar(bool showMaxed, int numCurrently, int numNeeded, int addedAmount, bool isMaxed,
                         bool canBeMaxed);

    const std::vector<ProductItem>& ListOfItems() const { return listOfItems; }

    OptionalRef<Node> singleItemRoot;
    OptionalRef<Node> singleItemSmallRoot;
    OptionalRef<Node> listOfItemsGridRoot;

private:
    Node* FlyOutRoot() const;

    RewardVisualConfig rewardVisualConfig;
    std::vector<ProductItem> listOfItems;
    const MenuSetup* menuSetup = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    MenuSystems* menuSystems = nullptr;
    const UserProgressionData* userProgressionData = nullptr;
    std::string assetBundleGroup;
    OptionalRef<RewardContainer> singleRewardContainerWithBar;
};

}  // namespace grix
