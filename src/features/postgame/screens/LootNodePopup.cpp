/*
 * Turns a reward into rows of certain and possible loot and lets the player walk into nested loot
 * nodes and back. ShowInternal builds the root node of a reward, and the popup then keeps the path
 * to the current node as a stack whose last entry is the one drawn. Opening a row pushes an entry
 * and going back pops one, and both then redraw the whole list. For a product with chest levels,
 * the selector chooses the reward and calls ShowInternal on the popup again for each page. Init
 * has to run before either Show, since the pointers it stores are used unchecked.
 */
#include "features/postgame/screens/LootNodePopup.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/loot/Reward.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/ScrollView.h"
#include "features/postgame/screens/LootNodeElement.h"
#include "progress/UserProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/LootVisualization.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

/// A node whose random rolls add up to this much gives one of them for certain.
constexpr float kFullChance = 0.9999f;

}  // namespace

// The popup pointer, the rewards and the current page are not archived; Init and Show set them at
// run time.
void LootNodePopupSelector::Describe(Archive& archive) {
    GRIX_FIELDS(archive, header, leftArrow, rightArrow);
    GRIX_METHODS(archive, OnLeftPressed, OnRightPressed);
}

// Keeps a plain pointer, so the popup must outlive the selector. Refresh uses it without a check.
void LootNodePopupSelector::Init(LootNodePopup& lootNodePopup) {
    popup = &lootNodePopup;
}

void LootNodePopupSelector::Show(std::vector<std::shared_ptr<const Reward>> newRewards, std::string newDisplayName,
                                 int currentLevel, bool newDraftChestVisualization) {
    rewards = std::move(newRewards);
    displayName = std::move(newDisplayName);
    current = currentLevel;
    draftChestVisualization = newDraftChestVisualization;
    Refresh();
}

// Redraws the page at `current`, which is also the index into the rewards. An empty list returns
// early, because the clamp needs an upper bound of at least 0.
void LootNodePopupSelector::Refresh() {
    if (rewards.empty()) {
        return;
    }
    // With three rewards a `current` of 5 becomes 2, so the header says level 3 and the right
    // arrow is hidden.
    current = std::clamp(current, 0, static_cast<int>(rewards.size()) - 1);
    // A null entry leaves the popup's rows as they were, while the header and arrows still move to
    // the new level.
    if (rewards[current] != nullptr) {
        popup->ShowInternal(*rewards[current], displayName, 0, false, draftChestVisualization);
    }
    header->SetText(LocalizationUtil::GetString2("ui/chest_level").Replace("chest_level", current + 1).ToString());
    leftArrow->SetActive(current > 0);
    rightArrow->SetActive(current < static_cast<int>(rewards.size()) - 1);
}

void LootNodePopupSelector::OnLeftPressed() {
    current = std::max(0, current - 1);
    Refresh();
}

// With no rewards this sets `current` to -1, but Refresh then returns before using it as an index.
void LootNodePopupSelector::OnRightPressed() {
    current = std::min(static_cast<int>(rewards.size()) - 1, current + 1);
    Refresh();
}

void LootNodePopup::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, guaranteedElementsContainer, elementsContainer, guaranteedRoot, possibleRoot,
                guaranteedHeaderText, headerText, listHeaderText, buttonBlueprint, backButton, expandingContent,
                expandingRoot, fixedSizeRoot, scrollingRoot, scrollRect, selector, debugMode, lootNodeId);
    GRIX_METHODS(archive, OnBackButton, OnCloseButton);
}

void LootNodePopup::Init(UserProgressionData& newUserProgressionData, const GameConfig& newGameConfig,
                         const Universe* newUniverse, MenuSystems& newMenuSystems, const MenuSetup& newMenuSetup) {
    userProgressionData = &newUserProgressionData;
    gameConfig = &newGameConfig;
    universe = newUniverse;
    menuSystems = &newMenuSystems;
    menuSetup = &newMenuSetup;
    selector->Init(*this);
    selector->GetNode().SetActive(false);
}

// A single reward has no levels to page through, so the selector is hidden. The rows are built
// before the modal is handed to the manager.
void LootNodePopup::Show(const Reward& reward, const std::string& header, int newMultiBuyAmount,
                         bool newShowMultiBuyAmount, bool newDraftChestVisualization) {
    selector->GetNode().SetActive(false);
    ShowInternal(reward, header, newMultiBuyAmount, newShowMultiBuyAmount, newDraftChestVisualization);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

void LootNodePopup::Show(std::vector<std::shared_ptr<const Reward>> rewards, const std::string& displayName,
                         int currentLevel, int newMultiBuyAmount, bool newShowMultiBuyAmount,
                         bool newDraftChestVisualization) {
    multiBuyAmount = newMultiBuyAmount;
    showMultiBuyAmount = newShowMultiBuyAmount;
    draftChestVisualization = newDraftChestVisualization;
    // The selector fills the popup through Refresh and ShowInternal, so this overload doesn't
    // build the rows itself.
    selector->GetNode().SetActive(true);
    selector->Show(std::move(rewards), displayName, currentLevel, newDraftChestVisualization);
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::Popups);
}

// Starts afresh from one reward. It is also the way in for the selector, so it leaves the modal
// and the selector's visibility alone.
void LootNodePopup::ShowInternal(const Reward& reward, const std::string& header, int newMultiBuyAmount,
                                 bool newShowMultiBuyAmount, bool newDraftChestVisualization) {
    multiBuyAmount = newMultiBuyAmount;
    showMultiBuyAmount = newShowMultiBuyAmount;
    draftChestVisualization = newDraftChestVisualization;
    // A chest's loot node and loot stand in its chest reward, a plain reward's in the reward itself.
    const LootNodeReward* node = reward.GetLootNodeReward();
    lootNodeId = node != nullptr ? node->lootNodeId : std::string();
    // Paging to another level while a nested node is open therefore lands on the root of the new
    // reward, not at the old depth.
    lootNodeStack.clear();
    headerText->SetText(header);
    const LootCalculatorContext context =
        userProgressionData->loot.GetLootCalculatorContext(&reward, TimeManager::ServerTimeUtc());
    NextNode(LootVisualization::GetVisualization(node != nullptr ? node->lootNode : nullptr, reward.GetLoot(), 0,
                                                 &context, multiBuyAmount));
}

// `next` is taken by value and pushed before the redraw, because Populate destroys the rows,
// including the one whose callback holds the other reference to this node.
void LootNodePopup::NextNode(std::shared_ptr<LootNodeVisualization> next) {
    if (next == nullptr) {
        return;
    }
    lootNodeStack.push_back(std::move(next));
    Populate();
}

// At depth 3 this shows the second node again. At depth 1, or with an empty stack, there is
// nothing to go back to and the popup closes.
void LootNodePopup::OnBackButton() {
    if (lootNodeStack.size() < 2) {
        Close();
        return;
    }
    lootNodeStack.pop_back();
    Populate();
}

void LootNodePopup::OnModalBackButtonPressed(bool& consume) {
    // Set in both cases, even when the press closes the popup, so the caller sees it as handled.
    consume = true;
    OnBackButton();
}

void LootNodePopup::Close() {
    GetNode().SetActive(false);
    lootNodeStack.clear();
    // The same group name is given to each row in AddElement, so this must stay in step with it.
    GrixAssets::UnloadAssetBundleGroup(std::string(kAssetBundleGroup));
}

int LootNodePopup::CountRows() const {
    return guaranteedElementsContainer->ChildCount() + elementsContainer->ChildCount();
}

// Rebuilds the list for the last entry of the stack. The order matters: old rows go first, new
// ones are added, and only then can CountRows choose the layout.
void LootNodePopup::Populate() {
    if (lootNodeStack.empty()) {
        return;
    }
    // Both sections start hidden, and the overload for a node turns on just those that have rows.
    guaranteedRoot->SetActive(false);
    possibleRoot->SetActive(false);
    RenderUtil::DestroyChildren(guaranteedElementsContainer.Get(), true);
    RenderUtil::DestroyChildren(elementsContainer.Get(), true);

    Populate(*lootNodeStack.back());

    // Ten rows still expand the popup; an eleventh moves the same content node under the scrolling
    // root.
    const bool scrolls = CountRows() > maxExpandingElements;
    expandingContent->SetParent(scrolls ? scrollingRoot.Get() : expandingRoot.Get(), engine::Keep::Local);
    fixedSizeRoot->SetActive(scrolls);
    expandingRoot->SetActive(!scrolls);
    if (scrollRect != nullptr) {
        // The scroll position and the vertical offset are reset, so a new node doesn't open where
        // the previous list was left. The horizontal offset is kept.
        scrollRect->SetVerticalPosition(1);
    }
    if (RectTransform* content = expandingContent->FindRect()) {
        content->SetAnchoredPosition({content->AnchoredPosition().x, 0});
    }
    backButton->SetActive(lootNodeStack.size() > 1);
    menuSystems->modalManager.UpdateModalStack();
}

void LootNodePopup::Populate(const LootNodeVisualization& node) {
    if (debugMode) {
        // In debug mode the id replaces the title on each redraw. Otherwise the title set by
        // ShowInternal stays while nested nodes are open.
        headerText->SetText(node.lootNodeId);
    }
    // The amount belongs to the purchase as a whole, so only the root shows it: an amount of 3
    // gives "3x: " there and nothing on nested nodes. An amount of 1 gives no prefix.
    const bool first = lootNodeStack.size() == 1;
    const std::string prefix =
        showMultiBuyAmount && multiBuyAmount >= 2 && first ? std::to_string(multiBuyAmount) + "x: " : std::string();

    guaranteedHeaderText->SetText(prefix + LocalizationUtil::GetString("product/product_chest_each_of_the_following"));
    for (const LootRollVisualization& roll : node.guaranteedRolls) {
        AddElement(*guaranteedElementsContainer, roll);
    }
    if (!node.guaranteedRolls.empty()) {
        guaranteedRoot->SetActive(true);
        if (node.draft) {
            // Replaces the general header set above. The number of picks is fixed at 1, and the
            // number of stacks is the node's draft count.
            guaranteedHeaderText->SetText(prefix + LocalizationUtil::GetString2("product/draft_chest_pick_num_picks")
                                                       .Replace("draft_num_picks", 1)
                                                       .Replace("draft_num_stacks", node.numDrafts)
                                                       .ToString());
        }
    }

    for (const LootRollVisualization& roll : node.randomRolls) {
        AddElement(*elementsContainer, roll);
    }
    listHeaderText->GetNode().SetActive(!node.randomRolls.empty());
    if (node.randomRolls.empty()) {
        return;
    }
    possibleRoot->SetActive(true);
    // The threshold sits just below 1 to absorb float rounding: a sum of 0.99995 reads as certain,
    // while 0.95 gets the "chance" texts.
    const bool full = node.sumRandomVisualPercentages >= kFullChance;
    const int low = node.minRandomRolls;
    const int high = node.maxRandomRolls;
    std::string text;
    if (low != high) {
        // A node with 1 to 3 random rolls comes here and fills in both bounds.
        text = LocalizationUtil::GetString2(full ? "product/product_chest_range_of_the_following"
                                                 : "product/product_chest_range_chances_on_one_of_the_following")
                   .Replace("number_low", low)
                   .Replace("number_high", high)
                   .ToString();
    } else if (low == 1) {
        // Exactly one roll has its own text, without a number to replace. Other equal bounds, such
        // as 2 and 2, use the text below.
        text = LocalizationUtil::GetString(full ? "product/product_chest_one_of_the_following"
                                                : "product/product_chest_chance_on_one_of_the_following");
    } else {
        text = LocalizationUtil::GetString2(full ? "product/product_chest_number_of_the_following"
                                                 : "product/product_chest_number_chances_on_one_of_the_following")
                   .Replace("number", low)
                   .ToString();
    }
    listHeaderText->SetText(prefix + text);
}

// Adds one row. The callback captures `this`, so rows must not outlive the popup.
void LootNodePopup::AddElement(Node& container, const LootRollVisualization& roll) {
    auto* element = RenderUtil::InstantiateBlueprint<LootNodeElement>(buttonBlueprint.Get(), &container);
    Require(element != nullptr, "The loot popup's row template has no LootNodeElement");
    // The copied pointer keeps the nested node alive for as long as the row's callback exists. For
    // a roll without a nested node it is null, and NextNode ignores the press.
    std::shared_ptr<LootNodeVisualization> nested = roll.lootNode;
    element->Show(
        roll, *menuSystems, *menuSetup, *gameConfig, universe, [this, nested] { NextNode(nested); }, multiBuyAmount,
        draftChestVisualization, std::string(kAssetBundleGroup));
}

}  // namespace grix
