#pragma once

#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Routine.h"

namespace grix {

class GameConfig;
class MenuSetup;
class PageIndicators;
class ScrollRectWithSnap;
class TreasureHuntRewardOverviewList;
class UserProgressionData;
struct BountyConfig;

/// The bounty board's info popup: a page per lane, lowest rarity first, swiped sideways, each listing every gang of the
/// lane from the last down with its number, its villains' power range and its whole reward, the player's gang marked.
/// The bounty overview makes one per opening in its popup place.
class BountyRewardOverview : public Component {
public:
    void Describe(Archive& archive) override;

    /// Builds the pages and shows the page of `currentRarity` (the first when no lane has it).
    void Setup(Rarity currentRarity, const MenuSetup& menuSetup, const GameConfig& gameConfig,
               const UserProgressionData& userProgressionData, const std::string& assetBundleGroup);
    /// `currentIndex` is the player's global gang on the lane, -1 for none.
    void SetupList(const BountyConfig& config, TreasureHuntRewardOverviewList& list, int currentIndex, Rarity rarity,
                   const std::string& assetBundleGroup);
    void OnLeftButton();
    void OnRightButton();
    void OnCloseButton();

    int NumPages() const { return numRarities; }
    int CurrentPage() const;

    Ref<Node> listRoot;
    Ref<Node> listBlueprint;
    Ref<Node> elementBlueprint;
    Ref<PageIndicators> pageIndicators;
    Ref<ScrollRectWithSnap> scrollRect;
    Ref<Node> leftChevron;
    Ref<Node> rightChevron;

protected:
    void OnFrame() override;
    void OnDisable() override;

private:
    engine::Routine ShowSequence(int pageToFocus);

    const MenuSetup* menuSetup = nullptr;
    /// By page: the row of the player's gang, counted from the top; -1 without a record of the lane.
    std::vector<int> yourPositions;
    std::vector<TreasureHuntRewardOverviewList*> pages;
    int numRarities = 0;
};

}  // namespace grix
