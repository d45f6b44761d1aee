/*
 * Fills two treasure hunt views: a panel with the score items a fight pays, and an overview with a
 * page per rarity and a row per level. The overview's Setup rebuilds its pages from the player's
 * progression, notes which row to scroll to on each, and starts a routine that focuses a page and
 * then scrolls the rows. Each frame refits the pages to the pager and refreshes the page
 * indicators and chevrons. Disabling the overview destroys its pages, so Setup has to run again
 * before they can be shown.
 */
#include "features/liveevents/screens/treasurehunt/TreasureHuntRewardPanel.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/parser/RewardReaders.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/ScrollView.h"
#include "messages/config/GameModesConfigDto.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventsProgressionData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"
#include "ui/widgets/utils/UIUtilsItems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

// The overload is picked by the field's declared type: an optional label that is unset is skipped
// silently, while a Ref is used without a test.
void SetText(const OptionalRef<engine::Label>& label, const std::string& text) {
    if (label) {
        label->SetText(text);
    }
}

void SetText(const Ref<engine::Label>& label, const std::string& text) {
    label->SetText(text);
}

void SetActive(const OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

void SetActive(const Ref<Node>& node, bool active) {
    node->SetActive(active);
}

}  // namespace

// The reward panel

void TreasureHuntRewardPanel::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, gnomeLevelText, gnomeRewardList, gnomeHitRewardList, ingameRewardList, baselineRewardList,
                targetRewardList, lutImages);
}

// The kill reward and the target are plain amounts, while the three per-hit values are passed as
// multipliers. With a null score item every assigned list ends up empty.
void TreasureHuntRewardPanel::Setup(const std::string& gnomeLevel, const ItemConfig* scoreItem, int targetScore,
                                    int gnomeKillReward, int gnomeRewardMultiplier, int enemyRewardMultiplier,
                                    int baselineRewardMultiplier, const MenuSetup& menuSetup,
                                    const std::string& assetBundleGroup) {
    SetText(gnomeLevelText,
            LocalizationUtil::GetString2("term:ui/general_npc_level").Replace("level", gnomeLevel).ToString());
    SetupRewards(gnomeRewardList.Get(), scoreItem, gnomeKillReward, false, menuSetup, assetBundleGroup);
    SetupRewards(gnomeHitRewardList.Get(), scoreItem, gnomeRewardMultiplier, true, menuSetup, assetBundleGroup);
    SetupRewards(ingameRewardList.Get(), scoreItem, enemyRewardMultiplier, true, menuSetup, assetBundleGroup);
    SetupRewards(baselineRewardList.Get(), scoreItem, baselineRewardMultiplier, true, menuSetup, assetBundleGroup);
    SetupRewards(targetRewardList.Get(), scoreItem, targetScore, false, menuSetup, assetBundleGroup);
}

void TreasureHuntRewardPanel::SetupRewards(Node* list, const ItemConfig* item, int amount, bool amountIsMultiplier,
                                           const MenuSetup& menuSetup, const std::string& assetBundleGroup) {
    if (list == nullptr) {
        return;
    }
    // Clearing comes before the item test, so a null item leaves an empty list instead of the icon
    // from an earlier call.
    RenderUtil::DestroyChildren(list, true);
    if (item == nullptr) {
        return;
    }
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup.iconWithoutCanvas.Get(), list)) {
        icon->Init(item->ToItemVisuals(), menuSetup, assetBundleGroup, amount, false, false, true, nullptr,
                   amountIsMultiplier);
    }
}

// The overview

void TreasureHuntRewardOverview::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, listRoot, listBlueprint, elementBlueprint, pageIndicators, scrollRect, infoText, leftChevron,
                rightChevron);
    GRIX_METHODS(archive, OnLeftButton, OnRightButton, Close);
}

// Safe to call repeatedly, since positions, pages and the focus target are all rebuilt from the
// data passed in.
void TreasureHuntRewardOverview::Setup(const LiveEventEncounterProgressionData& treasureHuntLiveEvent,
                                       const MenuSetup& newMenuSetup, const GameConfig& gameConfig,
                                       const UserProgressionData& userProgressionData,
                                       const std::string& assetBundleGroup) {
    // Stored before the loop because SetupPage reads it. Only the address is kept, so the menu
    // setup must outlive this component's use of it.
    menuSetup = &newMenuSetup;
    const std::vector<LiveEventsProgressionData::TreasureHuntMenuTierData> tierData =
        userProgressionData.liveEvents.GetTreasureHuntConfigGroup(treasureHuntLiveEvent);
    yourPositions.clear();

    const ItemConfig* scoreItem = nullptr;
    // Each test protects the next, so front() is reached only on a list that exists and has an
    // entry. Only the first score item is shown; without one, the rows get no reward icon.
    if (treasureHuntLiveEvent.treasureHunt && treasureHuntLiveEvent.treasureHunt->scoreItemIds &&
        !treasureHuntLiveEvent.treasureHunt->scoreItemIds->empty()) {
        scoreItem = gameConfig.GetItem(treasureHuntLiveEvent.treasureHunt->scoreItemIds->front(), false);
    }

    RenderUtil::DestroyChildren(listRoot.Get(), true);
    pages.clear();
    // Stays at the first page if no group entry has the event's rarity.
    int pageToFocus = 0;
    for (size_t index = 0; index < tierData.size(); ++index) {
        const LiveEventsProgressionData::TreasureHuntMenuTierData& data = tierData[index];
        if (auto* page =
                RenderUtil::InstantiateBlueprint<TreasureHuntRewardOverviewList>(listBlueprint.Get(), listRoot.Get())) {
            page->GetNode().SetActive(true);
            SetupPage(*page, data.tiers, data.rarity, data.currentTier, scoreItem, gameConfig, assetBundleGroup);
            pages.emplace_back(page);
        }
        // Rows run from the highest level down, so the tier index has to be flipped. With 5 tiers
        // and current tier 1 this gives 5 - 1 - 1 = 3, the fourth row from the top. Casting the
        // size to int first lets an empty list give a negative number instead of wrapping around;
        // ShowRoutine skips such positions.
        yourPositions.push_back(static_cast<int>(data.tiers.size()) - 1 - data.currentTier);
        if (data.rarity == treasureHuntLiveEvent.rarity) {
            pageToFocus = static_cast<int>(index);
        }
    }
    numRarities = static_cast<int>(tierData.size());
    if (pageIndicators) {
        pageIndicators->Setup(numRarities);
    }
    // Without treasure hunt data the description shows 0 defeats.
    const int defeats =
        treasureHuntLiveEvent.treasureHunt ? treasureHuntLiveEvent.treasureHunt->numLossesForTierDown : 0;
    SetText(infoText, LocalizationUtil::GetString2("term:treasurehunt/treasure_hunt_gnome_level_description")
                          .Replace("defeats", defeats)
                          .ToString());
    // Places the new pages at once; ShowRoutine repeats this a frame later, and OnFrame keeps it
    // up to date.
    LayOutPages();
    StartRoutine(ShowRoutine(pageToFocus));
}

// Relies on menuSetup, which Setup assigns first. Rows are added in the order they appear on
// screen, and the position arithmetic in Setup depends on that order.
void TreasureHuntRewardOverview::SetupPage(TreasureHuntRewardOverviewList& page,
                                           const std::vector<TreasureHuntTierDto>& tiers, Rarity rarity,
                                           int currentTier, const ItemConfig* scoreItem, const GameConfig& gameConfig,
                                           const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(page.listRoot.Get(), true);
    UIUtils::LutImages(page.lutImages, menuSetup->GetRarityMaterial(rarity, false));
    SetText(page.gnomeName, MenuSetup::GetTreasureGnomeRarityString(rarity));
    const ItemConfig* gold = gameConfig.standardItems.goldItem;
    // The highest level on top.
    for (int index = static_cast<int>(tiers.size()) - 1; index >= 0; --index) {
        // The loop counts down with a signed index, since an unsigned one could never fall below
        // zero to end it. The cast back is only for the subscript.
        const TreasureHuntTierDto& tier = tiers[static_cast<size_t>(index)];
        auto* row =
            RenderUtil::InstantiateBlueprint<TreasureHuntRewardOverviewElement>(elementBlueprint.Get(), page.listRoot);
        if (row == nullptr) {
            continue;
        }
        row->GetNode().SetActive(true);
        // Tiers are indexed from 0 but shown from 1, so index 0 reads as level 1.
        SetText(row->levelText, std::to_string(index + 1));
        SetText(row->powerText, std::to_string(tier.encounterPower));
        SetText(row->maxRewardText, std::to_string(tier.scoreTarget));
        // Remains 0 when the tier has no readable reward, gold is not configured, or the reward
        // contains no gold.
        int firstTimeGold = 0;
        // The shared pointer lives for the whole if block, which keeps the reward alive while the
        // item found in it is read.
        if (const std::shared_ptr<const Reward> reward =
                GameConfigParser::GetReward(gameConfig, tier.firstTimeTierUpReward, "Treasure hunt reward overview");
            reward != nullptr && gold != nullptr) {
            if (const LootItem* item = reward->GetItem(gold->id)) {
                firstTimeGold = item->min;
            }
        }
        if (scoreItem != nullptr) {
            RenderUtil::DestroyChildren(row->rewardRoot.Get(), true);
            if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->iconWithoutCanvas.Get(),
                                                                        row->rewardRoot.Get())) {
                icon->Init(scoreItem->ToItemVisuals(), *menuSetup, assetBundleGroup, firstTimeGold, false, true, true);
            }
        }
        // Striping follows the tier index, not the row's place on screen, so the lowest level
        // always has the even background however many levels there are.
        SetActive(row->oddBg, index % 2 == 1);
        SetActive(row->evenBg, index % 2 == 0);
        // A current tier outside the list matches no index, and then no row is marked.
        SetActive(row->currentBg, index == currentTier);
    }
}

// Leaves out references whose page is gone, so callers need no null test. The pointers own nothing
// and should be used straight away, not stored across frames.
std::vector<TreasureHuntRewardOverviewList*> TreasureHuntRewardOverview::Pages() const {
    std::vector<TreasureHuntRewardOverviewList*> shown;
    for (const Ref<TreasureHuntRewardOverviewList>& page : pages) {
        if (page) {
            shown.push_back(page.Get());
        }
    }
    return shown;
}

// The order matters: wait a frame, fit the pages, and only then focus, because the focus depends
// on where the pages stand. The vertical scrolling follows after a further delay.
engine::Routine TreasureHuntRewardOverview::ShowRoutine(int pageToFocus) {
    co_await engine::Wait::NextFrame();
    LayOutPages();
    scrollRect->FocusOnChildIndex(pageToFocus, true);
    co_await engine::Wait::Seconds(kScrollDelaySeconds);
    // Fetched after the wait, not before it, because the pages may have been destroyed or rebuilt
    // in the meantime.
    const std::vector<TreasureHuntRewardOverviewList*> shown = Pages();
    // Taking the smaller count keeps both lists within bounds; after OnDisable there are no pages
    // and the loop does nothing.
    const size_t count = std::min(shown.size(), yourPositions.size());
    for (size_t index = 0; index < count; ++index) {
        auto* view = shown[index]->GetNode().GetComponentInChildren<engine::ScrollView>(true);
        const std::vector<Node*> rows = shown[index]->listRoot->Children();
        const int position = yourPositions[index];
        // Skips a page without a scroll view and a position that matches no row, such as the -1
        // that comes from an empty tier list.
        if (view == nullptr || position < 0 || position >= static_cast<int>(rows.size())) {
            continue;
        }
        const float target = UIUtils::GetNormalizedVerticalScrollValue2(view, rows[static_cast<size_t>(position)],
                                                                        UIUtils::FocusOn::Middle, 0);
        // The tween is not awaited, so all the pages scroll during the same quarter of a second.
        // It starts from the view's present position, which avoids a jump.
        engine::Tweens::Value(*view, view->VerticalPosition(), target, kScrollSeconds, [view](float value) {
            view->SetVerticalPosition(value);
        }).Eased(engine::Ease::ExpoOut);
    }
}

int TreasureHuntRewardOverview::CurrentPage() const {
    return scrollRect ? scrollRect->GetClosestTargetIndex() : 0;
}

// Fits the pages first, so that a pager whose size has changed is laid out again before the
// nearest page is read.
void TreasureHuntRewardOverview::OnFrame() {
    LayOutPages();
    const int current = CurrentPage();
    if (pageIndicators) {
        pageIndicators->SetCurrentPage(current);
    }
    // With 3 rarities, page 0 shows only the right chevron, page 1 both and page 2 only the left.
    // With one rarity or none, neither shows, as 0 is not below 0 or -1.
    SetActive(leftChevron, current > 0);
    SetActive(rightChevron, current < numRarities - 1);
}

void TreasureHuntRewardOverview::OnLeftButton() {
    const int current = CurrentPage();
    // Uses the same limit as the chevron, so a press on the first page does nothing.
    if (current > 0) {
        scrollRect->FocusOnChildIndex(current - 1, false);
    }
}

void TreasureHuntRewardOverview::OnRightButton() {
    const int current = CurrentPage();
    // The last index is one less than the number of rarities, so a press there does nothing.
    if (current < numRarities - 1) {
        scrollRect->FocusOnChildIndex(current + 1, false);
    }
}

// Only switches the node off; the pages themselves are destroyed in OnDisable.
void TreasureHuntRewardOverview::Close() {
    GetNode().SetActive(false);
}

// Each reference is tested because its page may already be gone. The positions and the rarity
// count are left alone and keep the last Setup's values.
void TreasureHuntRewardOverview::OnDisable() {
    for (const Ref<TreasureHuntRewardOverviewList>& page : pages) {
        if (page) {
            page->GetNode().Destroy();
        }
    }
    pages.clear();
}

// Runs every frame, so it writes to a transform only when something differs. With no pages it
// returns early and leaves the holder's size as it was.
void TreasureHuntRewardOverview::LayOutPages() {
    auto* view = scrollRect->GetNode().GetComponent<RectTransform>();
    auto* holder = listRoot->GetComponent<RectTransform>();
    const std::vector<TreasureHuntRewardOverviewList*> shown = Pages();
    if (view == nullptr || holder == nullptr || shown.empty()) {
        return;
    }
    const Vector2 size = view->Size();
    for (size_t index = 0; index < shown.size(); ++index) {
        auto* rect = shown[index]->GetNode().GetComponent<RectTransform>();
        // Each page starts where the one before ends: in a pager 800 wide, three pages stand at 0,
        // 800 and 1600.
        const Vector2 position(size.x * static_cast<float>(index), 0);
        if (rect == nullptr || (rect->Size() == size && rect->AnchoredPosition() == position)) {
            continue;
        }
        // Both anchors and the pivot share one corner, so the offset is measured from there and
        // the page does not stretch when the holder widens.
        rect->SetAnchors(Vector2(0, 1), Vector2(0, 1));
        rect->SetPivot(Vector2(0, 1));
        rect->SetSize(Axis::Horizontal, size.x);
        rect->SetSize(Axis::Vertical, size.y);
        rect->SetAnchoredPosition(position);
    }
    // The holder spans all the pages together, for example 3 times 800 = 2400, which gives the
    // pager its full range to scroll.
    const float width = size.x * static_cast<float>(shown.size());
    if (holder->Size().x != width || holder->Size().y != size.y) {
        holder->SetSize(Axis::Horizontal, width);
        holder->SetSize(Axis::Vertical, size.y);
    }
}

}  // namespace grix
