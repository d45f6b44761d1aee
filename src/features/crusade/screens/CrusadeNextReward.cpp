/*
 * Places and fills the reward panel above a crusade's progress bar. Init and Show only store what
 * they are given; Refresh then takes the bar's numbers, rebuilds the chests and the encounter
 * icon, and calls Layout. Layout decides which parts show and takes their x from the children of
 * progressBarSegmentsRoot. The static layout functions use no member state and end in
 * LayoutMovingPanel, so other screens can call them with their own nodes.
 */
#include "features/crusade/screens/CrusadeNextReward.h"

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemVisuals.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/modes/CrusadesConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootChestView.h"
#include "features/store/screens/PurchasePopup.h"
#include "progress/crusades/CrusadeProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

namespace {

/// The reward of the crusade's next encounter.
std::shared_ptr<const Reward> CurrentEncounterReward(const CrusadeProgressionData& crusade) {
    const CrusadeSetConfig* set = crusade.GetCurrentSetConfiguration();
    // The index counts within the current set: with 4 encounters, 0 to 3 give a reward, while -1
    // or 4 gives null, which RefreshEncounterReward shows as an empty locator.
    const CrusadeEncounterConfig* encounter =
        set != nullptr && crusade.encounter >= 0 && crusade.encounter < static_cast<int>(set->encounters.size())
            ? &set->encounters[static_cast<size_t>(crusade.encounter)]
            : nullptr;
    return encounter != nullptr ? encounter->reward : nullptr;
}

}  // namespace

void CrusadeNextReward::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, boundaries, movingArrow, movingContent, nextSetReward, tierChestContainer, setChestContainer,
                movingChestView, movingItemLocator, encounterRewardGroup, setRewardGroup, chestBlueprint,
                setChestBlueprint);
}

// Keeps plain pointers without owning them, so the menus, progression, setup and segments root
// must outlive their use here. It has to run before the first Refresh, because the chest view and
// the item icon need menuSetup. A null segmentsRoot is accepted and leaves the panel where it
// stands.
void CrusadeNextReward::Init(MenuSystems& menus, UserProgression& progression, const MenuSetup& setup,
                             Node* segmentsRoot, std::string group) {
    menuSystems = &menus;
    userProgression = &progression;
    menuSetup = &setup;
    progressBarSegmentsRoot = segmentsRoot;
    assetBundleGroup = std::move(group);
}

void CrusadeNextReward::Show(std::shared_ptr<CrusadeProgressionData> lane) {
    crusade = std::move(lane);
}

void CrusadeNextReward::Refresh(int newCompleted, int newNextSet, int newTotal, std::shared_ptr<const Reward> newSet,
                                std::shared_ptr<const Reward> newTier, const std::string& group) {
    if (crusade != nullptr) {
        // The refreshed lane may be null; the encounter icon is then cleared, as for a lane
        // without a reward.
        crusade = crusade->Refresh();
    }
    assetBundleGroup = group;
    nextSet = newNextSet;
    total = newTotal;
    completed = newCompleted;
    // Layout runs at the end of this call and once more on the second OnFrame after it (2, 1, 0).
    // Another Refresh in between restarts the count.
    needslayout = 2;
    // A null set reward means no change: the previous chest and its reward stay.
    if (newSet != nullptr) {
        setReward = std::move(newSet);
        if (setChestContainer) {
            // Where the chest view draws the set's chest, its container is only the button over it.
            const bool drawn = movingChestView && RewardExtension::GetChestVisuals(*setReward) != nullptr;
            RefreshChestContainer(*setChestContainer,
                                  drawn && setChestBlueprint ? setChestBlueprint.Get() : chestBlueprint.Get(),
                                  setReward);
        }
        if (movingChestView && menuSetup != nullptr) {
            movingChestView->InitChestModel(setReward.get(), true, *menuSetup, assetBundleGroup, nullptr);
        }
    }
    if (movingItemLocator) {
        RefreshEncounterReward();
    }
    // Rewards are compared by pointer, so the tier chest is rebuilt only for a different object. A
    // change to null empties the container.
    if (newTier != tierReward && tierChestContainer) {
        tierReward = std::move(newTier);
        RefreshChestContainer(*tierChestContainer, chestBlueprint.Get(), tierReward);
    }
    Layout();
}

void CrusadeNextReward::RefreshChestContainer(Node& container, const Node* blueprint,
                                              const std::shared_ptr<const Reward>& reward) {
    // Clearing comes before the null checks, so a missing reward or blueprint leaves an empty
    // container and no outdated chest.
    RenderUtil::DestroyChildren(&container, true);
    if (reward == nullptr || blueprint == nullptr) {
        return;
    }
    Node* chest = RenderUtil::InstantiateBlueprint(blueprint, &container);
    if (chest == nullptr) {
        return;
    }
    if (auto* button = chest->GetComponent<engine::Button>()) {
        // The handler captures the shared pointer by value, which keeps this reward alive for the
        // preview even after setReward or tierReward moves on.
        button->onClick.Subscribe(this, [this, reward] { PreviewReward(reward); });
    }
}

void CrusadeNextReward::PreviewReward(const std::shared_ptr<const Reward>& reward) {
    if (menuSystems == nullptr) {
        return;
    }
    if (PurchasePopup* popup = menuSystems->GetPurchasePopup()) {
        popup->Show(reward, PurchaseContext::Store, nullptr, false, nullptr, false, "", false);
    }
}

void CrusadeNextReward::RefreshEncounterReward() {
    const std::shared_ptr<const Reward> reward = crusade != nullptr ? CurrentEncounterReward(*crusade) : nullptr;
    if (reward == encounterReward) {
        return;
    }
    // Recorded before the checks below, so a reward that yields no icon is not tried again until a
    // different one arrives.
    encounterReward = reward;
    RenderUtil::DestroyChildren(movingItemLocator.Get(), true);
    if (reward == nullptr || menuSetup == nullptr || reward->GetItems().empty()) {
        return;
    }
    // One icon stands for the whole reward: the first entry in the container's own order.
    const LootItem& first = reward->GetItems().begin()->second;
    if (first.item == nullptr) {
        return;
    }
    if (auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), movingItemLocator.Get())) {
        icon->Init(ItemVisuals{first.item, first.item->GetItemAsset()}, *menuSetup, assetBundleGroup, first.GetMin());
    }
}

void CrusadeNextReward::Layout() {
    if (encounterRewardGroup) {
        encounterRewardGroup->SetActive(false);
    }
    if (setRewardGroup) {
        setRewardGroup->SetActive(false);
    }
    if (movingItemLocator) {
        movingItemLocator->SetActive(true);
    }
    // With completed 3, nextSet 5 and total 12 the set's chest shows above divider 5 and the
    // moving panel targets divider 4. At completed 11 the moving panel hides, since 12 is not
    // below 12.
    nextSetReward->SetActive(completed < nextSet && nextSet < total);
    movingContent->SetActive(completed + 1 < total);
    movingArrow->SetActive(completed + 1 < total);
    Layout(progressBarSegmentsRoot, completed + 1, boundaries ? boundaries.Get() : nullptr, *movingArrow,
           *movingContent);
    if (nextSet < total && progressBarSegmentsRoot != nullptr && nextSet < progressBarSegmentsRoot->ChildCount()) {
        // Only x follows the divider; the height and depth set in the scene are kept.
        Vector3 position = nextSetReward->Position();
        position.x = progressBarSegmentsRoot->GetChild(nextSet).Position().x;
        nextSetReward->SetPosition(position);
    }
}

void CrusadeNextReward::Layout(const Node* segmentsRoot, int targetRewardIndex, const Node* boundaries,
                               Node& movingArrow, Node& movingContent) {
    if (segmentsRoot == nullptr || targetRewardIndex < 0 || targetRewardIndex >= segmentsRoot->ChildCount()) {
        return;
    }
    LayoutMovingPanel(segmentsRoot->GetChild(targetRewardIndex).Position().x, boundaries, movingArrow, movingContent);
}

void CrusadeNextReward::LayoutTH(const Node* segmentsRoot, float xDelta, const Node* boundaries, Node& movingArrow,
                                 Node& movingContent) {
    // Two dividers are needed to interpolate; with fewer, the panel keeps its place.
    if (segmentsRoot == nullptr || segmentsRoot->ChildCount() < 2) {
        return;
    }
    const float first = segmentsRoot->GetChild(0).Position().x;
    const float second = segmentsRoot->GetChild(1).Position().x;
    // Dividers at 100 and 200 with xDelta 0.25 give 75 + 50 = 125. xDelta is not clamped, so
    // values outside 0 to 1 land beyond the two dividers.
    LayoutMovingPanel((1 - xDelta) * first + xDelta * second, boundaries, movingArrow, movingContent);
}

void CrusadeNextReward::LayoutMovingPanel(float targetX, const Node* boundaries, Node& movingArrow,
                                          Node& movingContent) {
    // Both nodes move first because the content's corners are measured below at its new place.
    for (Node* node : {&movingArrow, &movingContent}) {
        Vector3 position = node->Position();
        position.x = targetX;
        node->SetPosition(position);
    }
    if (boundaries == nullptr) {
        return;
    }
    // Bottom-left, top-left, top-right, bottom-right.
    const auto bounds = boundaries->GetRect().WorldCorners();
    const auto content = movingContent.GetRect().WorldCorners();
    Vector3 position = movingContent.Position();
    // With bounds from 0 to 500 and content from 430 to 530, the content shifts left by 30 while
    // the arrow stays on the target. Content that overhangs both sides is aligned to the left edge
    // only.
    if (content[0].x < bounds[0].x) {
        position.x += bounds[0].x - content[0].x;
    } else if (content[3].x > bounds[3].x) {
        position.x -= content[3].x - bounds[3].x;
    }
    movingContent.SetPosition(position);
}

void CrusadeNextReward::OnFrame() {
    // Layout reads the dividers' positions as they are when it runs, so this later pass picks up
    // dividers that moved in the meantime.
    if (needslayout > 0 && --needslayout == 0) {
        Layout();
    }
}

}  // namespace grix
