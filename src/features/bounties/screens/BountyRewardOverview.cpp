/*
 * Shows the rewards of the bounty lanes as pages side by side, one per lane, each listing its
 * gangs from the last down to the first. Setup builds the pages and rows at once and then starts
 * ShowSequence, which waits for the layout before it moves to the wanted page and scrolls the
 * lists to the player's gang. The vectors pages and yourPositions share one index and are filled
 * together. The current page is not stored but read from the scroll, which the chevrons,
 * indicators and buttons all follow.
 */
#include "features/bounties/screens/BountyRewardOverview.h"

#include <algorithm>
#include <limits>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/modes/BountiesConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/liveevents/screens/TreasureHuntRewardOverviewList.h"
#include "progress/UserProgressionData.h"
#include "progress/bounties/BountiesProgressionData.h"
#include "progress/bounties/BountyProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsItemGrids.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

constexpr float kScrollDelaySeconds = 0.25f;
constexpr float kScrollSeconds = 0.25f;

}  // namespace

void BountyRewardOverview::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, listRoot, listBlueprint, elementBlueprint, pageIndicators, scrollRect, leftChevron,
                rightChevron);
    GRIX_METHODS(archive, OnLeftButton, OnRightButton, OnCloseButton);
}

void BountyRewardOverview::Setup(Rarity currentRarity, const MenuSetup& setup, const GameConfig& gameConfig,
                                 const UserProgressionData& userProgressionData, const std::string& assetBundleGroup) {
    // Set before the loop because SetupList reads it.
    menuSetup = &setup;
    yourPositions.clear();
    pages.clear();
    RenderUtil::DestroyChildren(&*listRoot, true);

    int pageToFocus = 0;
    const std::vector<const BountyConfig*> lanes =
        gameConfig.bounties != nullptr ? gameConfig.bounties->GetBounties(true) : std::vector<const BountyConfig*>{};
    for (const BountyConfig* lane : lanes) {
        if (lane == nullptr) {
            continue;
        }
        const std::shared_ptr<BountyProgressionData> record =
            userProgressionData.bounties.GetBounty(lane->bountyProgressId, false);
        // With -1 for a missing record, SetupList compares its row numbers with 0, which matches
        // no gang, so no row is marked as current.
        const int current = record != nullptr ? record->GetCurrentGlobalSetIndex() : -1;
        auto* page = RenderUtil::InstantiateBlueprint<TreasureHuntRewardOverviewList>(&*listBlueprint, &*listRoot);
        if (page == nullptr) {
            continue;
        }
        page->GetNode().SetActive(true);
        SetupList(*lane, *page, current, lane->rarity, assetBundleGroup);
        if (lane->rarity == currentRarity) {
            // Taken before the push, so it is the index this page is about to get, and lanes
            // skipped above do not shift it. With no matching lane the first page is shown.
            pageToFocus = static_cast<int>(pages.size());
        }
        pages.push_back(page);
        // Turns a set index into a row counted from the top, where the last gang stands: with 9
        // sets and index 3 the row is 9 - 1 - 3 = 5, and that row carries the number 4, the
        // player's gang. A missing record gives -1, which ShowSequence skips.
        yourPositions.push_back(record == nullptr ? -1 : lane->numSets - 1 - current);
    }
    numRarities = static_cast<int>(pages.size());
    pageIndicators->Setup(numRarities);
    StartRoutine(ShowSequence(pageToFocus));
}

// Walks tiers and sets backwards while number counts down from numSets, so with 9 sets the top row
// reads 9 and the bottom one 1.
void BountyRewardOverview::SetupList(const BountyConfig& config, TreasureHuntRewardOverviewList& list, int currentIndex,
                                     Rarity rarity, const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(&*list.listRoot, true);
    UIUtils::LutImages(list.lutImages, menuSetup->GetRarityMaterial(rarity, false));
    list.gnomeName->SetText(MenuSetup::GetBountyRarityString(rarity));

    int number = config.numSets;
    for (auto tier = config.tiers.rbegin(); tier != config.tiers.rend(); ++tier) {
        for (auto set = tier->sets.rbegin(); set != tier->sets.rend(); ++set) {
            auto* row = RenderUtil::InstantiateBlueprint<TreasureHuntRewardOverviewElement>(&*elementBlueprint,
                                                                                            &*list.listRoot);
            if (row == nullptr) {
                // The number still goes down for a row that could not be made, so the rows below
                // keep their own gang numbers.
                --number;
                continue;
            }
            row->GetNode().SetActive(true);
            row->levelText->SetText(std::to_string(number));
            int minPower = 0;
            int maxPower = 0;
            set->GetMinMaxPower(minPower, maxPower);
            // A set without encounters has no power range to show, so it gets a dash.
            row->powerText->SetText(
                set->encounters.empty() ? std::string("-") : std::to_string(minPower) + "-" + std::to_string(maxPower));
            RenderUtil::DestroyChildren(&*row->rewardRoot);
            for (const ItemAmountConfig& reward : set->totalSetReward) {
                if (reward.item != nullptr) {
                    UIUtils::AddItemToGrid(*menuSetup, *row->rewardRoot, reward.item->ToItemVisuals(), reward.amount,
                                           assetBundleGroup, false, false, true, false, false);
                }
            }
            row->oddBg->SetActive(number % 2 == 1);
            row->evenBg->SetActive(number % 2 == 0);
            // Row numbers start at 1 and currentIndex at 0, hence the added one. The current mark
            // is independent of the odd and even backgrounds.
            row->currentBg->SetActive(number == currentIndex + 1);
            --number;
        }
    }
}

engine::Routine BountyRewardOverview::ShowSequence(int pageToFocus) {
    // Rows made in this frame have no layout yet, and the page focus and scroll targets depend on
    // it.
    co_await engine::Wait::NextFrame();
    scrollRect->FocusOnChildIndex(pageToFocus, true);
    co_await engine::Wait::Seconds(kScrollDelaySeconds);
    // All pages are scrolled, not just the focused one, so a lane that the player turns to later
    // already stands at its gang.
    for (int page = 0; page < std::min(numRarities, static_cast<int>(yourPositions.size())); ++page) {
        const int row = yourPositions[static_cast<size_t>(page)];
        TreasureHuntRewardOverviewList* list = pages[static_cast<size_t>(page)];
        // Leaves a list where it is when the lane has no record or its position lies outside the
        // rows that were made.
        if (row < 0 || row >= list->listRoot->ChildCount()) {
            continue;
        }
        engine::ScrollView* view = list->GetNode().GetComponentInChildren<engine::ScrollView>();
        if (view == nullptr) {
            continue;
        }
        const float target = UIUtils::GetNormalizedVerticalScrollValue(*view, list->listRoot->GetChild(row).GetRect(),
                                                                       UIUtils::FocusOn::Middle);
        engine::Tweens::Value(*view, view->VerticalPosition(), target, kScrollSeconds, [view](float position) {
            view->SetVerticalPosition(position);
        }).Eased(engine::Ease::ExpoOut);
    }
}

int BountyRewardOverview::CurrentPage() const {
    return scrollRect->GetClosestTargetIndex();
}

// Reads the page anew in each frame, so dragging and the buttons both keep the indicators right.
// With 4 pages, page 0 hides the left chevron and page 3 the right one.
void BountyRewardOverview::OnFrame() {
    const int page = CurrentPage();
    pageIndicators->SetCurrentPage(page);
    leftChevron->SetActive(page > 0);
    rightChevron->SetActive(page < numRarities - 1);
}

void BountyRewardOverview::OnLeftButton() {
    const int page = CurrentPage();
    if (page > 0) {
        scrollRect->FocusOnChildIndex(page - 1, false);
    }
}

// Steps from the page nearest to the view at this moment, and does nothing on the last page.
void BountyRewardOverview::OnRightButton() {
    const int page = CurrentPage();
    if (page < numRarities - 1) {
        scrollRect->FocusOnChildIndex(page + 1, false);
    }
}

void BountyRewardOverview::OnCloseButton() {
    // Removes the popup from its container, whose child count is what the overview menu checks on
    // back.
    GetNode().Destroy();
}

void BountyRewardOverview::OnDisable() {
    RenderUtil::DestroyChildren(&*listRoot, true);
    // The pages were children of listRoot, so their pointers are dropped with them.
    pages.clear();
}

}  // namespace grix
