#pragma once

#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"
#include "features/liveevents/screens/TreasureHuntRewardOverviewList.h"

namespace grix {

class GameConfig;
class MenuSetup;
class PageIndicators;
class ScrollRectWithSnap;
class UserProgressionData;
struct ItemConfig;
struct LiveEventEncounterProgressionData;
struct TreasureHuntTierDto;

namespace engine {
class Label;
class UiImage;
}  // namespace engine

/// What one fight of a treasure hunt pays: the gnome's level, and the score item for the gnome's kill, for each hit
/// on the gnome, on the other enemies and on the portal, and at the target.
class TreasureHuntRewardPanel : public Component {
public:
    void Describe(Archive& archive) override;

    void Setup(const std::string& gnomeLevel, const ItemConfig* scoreItem, int targetScore, int gnomeKillReward,
               int gnomeRewardMultiplier, int enemyRewardMultiplier, int baselineRewardMultiplier,
               const MenuSetup& menuSetup, const std::string& assetBundleGroup);
    /// The list then holds one icon of the item alone; other screens show their single rewards with it too.
    static void SetupRewards(Node* list, const ItemConfig* item, int amount, bool amountIsMultiplier,
                             const MenuSetup& menuSetup, const std::string& assetBundleGroup);

    OptionalRef<engine::Label> gnomeLevelText;
    OptionalRef<Node> gnomeRewardList;
    OptionalRef<Node> gnomeHitRewardList;
    OptionalRef<Node> ingameRewardList;
    OptionalRef<Node> baselineRewardList;
    OptionalRef<Node> targetRewardList;
    std::vector<Ref<engine::UiImage>> lutImages;
};

/// Every rarity of a treasure hunt's group, a page each paged sideways, with the gnome's levels from the highest
/// down and the player's own level marked and scrolled to the middle.
class TreasureHuntRewardOverview : public Component {
public:
    static constexpr float kScrollDelaySeconds = 0.25f;
    static constexpr float kScrollSeconds = 0.25f;

    void Describe(Archive& archive) override;

    void Setup(const LiveEventEncounterProgressionData& treasureHuntLiveEvent, const MenuSetup& menuSetup,
               const GameConfig& gameConfig, const UserProgressionData& userProgressionData,
               const std::string& assetBundleGroup);
    void OnLeftButton();
    void OnRightButton();
    /// Its close button: the pre-game screen may be swiped again.
    void Close();

    int NumRarities() const { return numRarities; }
    /// The page that the pager stands nearest to.
    int CurrentPage() const;
    const std::vector<int>& YourPositions() const { return yourPositions; }
    /// The pages in order, for the screens and tests that read them.
    std::vector<TreasureHuntRewardOverviewList*> Pages() const;

    Ref<Node> listRoot;
    Ref<Node> listBlueprint;
    Ref<Node> elementBlueprint;
    OptionalRef<PageIndicators> pageIndicators;
    Ref<ScrollRectWithSnap> scrollRect;
    OptionalRef<engine::Label> infoText;
    OptionalRef<Node> leftChevron;
    OptionalRef<Node> rightChevron;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    void SetupPage(TreasureHuntRewardOverviewList& page, const std::vector<TreasureHuntTierDto>& tiers, Rarity rarity,
                   int currentTier, const ItemConfig* scoreItem, const GameConfig& gameConfig,
                   const std::string& assetBundleGroup);
    engine::Routine ShowRoutine(int pageToFocus);
    /// Every page as large as the pager, side by side.
    void LayOutPages();

    const MenuSetup* menuSetup = nullptr;
    std::vector<Ref<TreasureHuntRewardOverviewList>> pages;
    std::vector<int> yourPositions;
    int numRarities = 0;
};

}  // namespace grix
