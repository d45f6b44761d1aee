/*
 * Builds a grid of reward icons with an optional header and a second list for converted items,
 * then scales the icons up and later down in a staggered run. Init must come first, because Show
 * uses the stored setup and menu systems unchecked. Show empties the old content, fills
 * lootSummaryItems and animates it; AnimateOut walks the same list and ends in Clear. The order of
 * that list is the order of the animation, and its first entry also drives the header.
 */
#include "features/postgame/screens/LootSummary.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "features/postgame/logic/ActiveRewardsState.h"
#include "features/postgame/screens/LootItemsSize.h"
#include "features/postgame/screens/LootOpeningMenuSetup.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/postgame/screens/RewardItemList.h"
#include "presentation/sound/SoundPlayer.h"
#include "ui/framework/MenuSystems.h"

namespace grix {

namespace {

namespace Tweens = engine::Tweens;
using engine::Ease;
using engine::Wait;

constexpr int kDefaultItemsPerRow = 4;
constexpr int kTransmutedItemsPerRow = 8;
constexpr float kItemScaleDuration = 0.2f;
constexpr float kTimeBetweenItems = 0.025f;
constexpr float kTimeBeforeClearing = 0.3f;

}  // namespace

void LootSummary::Describe(Archive& archive) {
    GRIX_FIELDS(archive, summaryTextTemplate, summaryItems, lootItemsSize, transmutedItemsBlueprint);
}

void LootSummary::Init(const MenuSetup& newMenuSetup, const LootOpeningMenuSetup& newLootOpeningMenuSetup,
                       SoundPlayer* newSoundPlayer, FastForwardController* /*fastForwardController*/,
                       MenuSystems& newMenuSystems, const GameConfig& newGameConfig, std::string newAssetBundleGroup) {
    // The references are kept as pointers, so the setups, menu systems and game config must
    // outlive the summary's use of them. Only the sound player is checked for null later.
    menuSetup = &newMenuSetup;
    lootOpeningMenuSetup = &newLootOpeningMenuSetup;
    soundPlayer = newSoundPlayer;
    menuSystems = &newMenuSystems;
    gameConfig = &newGameConfig;
    assetBundleGroup = std::move(newAssetBundleGroup);
}

// Takes both vectors by value because this is a coroutine: its frame then owns the items, and the
// spans made from them stay valid whenever it is resumed.
engine::Routine LootSummary::Show(std::vector<RewardItem> items, std::vector<RewardItem> transmutedItems) {
    // Clear destroys nodes but leaves this list alone, so it is emptied here; otherwise the old
    // holders would be animated along with the new ones.
    lootSummaryItems.clear();
    Clear();
    AddItemsToLootSummary(items, transmutedItems);
    menuSystems->modalManager.UpdateModalStack();
    co_await LootSummaryAnimateIn();
}

void LootSummary::AddItemsToLootSummary(std::span<const RewardItem> items,
                                        std::span<const RewardItem> transmutedItems) {
    int itemsPerRow = kDefaultItemsPerRow;
    bool showHeader = true;
    // The layout is chosen by the number of ordinary items alone; converted ones do not count.
    // With no layout, the header shows, rows take four items and the list keeps the scale it has.
    const LootItemsSizeData* layout =
        lootItemsSize != nullptr ? lootItemsSize->GetFromThreshold(static_cast<int>(items.size())) : nullptr;
    if (layout != nullptr) {
        showHeader = layout->showSummaryHeader;
        itemsPerRow = layout->maxItemsPerRow;
        summaryItems->GetNode().SetLocalScale(layout->itemsScale);
    }
    const float rotation = lootOpeningMenuSetup->summaryIconRotation;
    for (RewardItemHolder* holder :
         summaryItems->Populate(items, itemsPerRow, rotation, true, *menuSetup, *gameConfig, assetBundleGroup)) {
        // Ordinary items go in before converted ones, so the converted ones pop in last and, when
        // there are ordinary items, the header follows one of those.
        lootSummaryItems.emplace_back(holder);
    }
    // The second list is made only when something was converted. It hangs under the rows of the
    // first, and a template without a RewardItemList fails the check below.
    if (!transmutedItems.empty()) {
        auto* transmutedList =
            RenderUtil::InstantiateBlueprint<RewardItemList>(transmutedItemsBlueprint.Get(), summaryItems->rows.Get());
        Require(transmutedList != nullptr, "The converted items' template has no RewardItemList");
        for (RewardItemHolder* holder : transmutedList->Populate(transmutedItems, kTransmutedItemsPerRow, rotation,
                                                                 false, *menuSetup, *gameConfig, assetBundleGroup)) {
            lootSummaryItems.emplace_back(holder);
        }
    }
    // Forgets the header of an earlier showing, so that a layout without one leaves nothing for
    // the animations to scale.
    summaryHeader = nullptr;
    if (showHeader) {
        summaryHeader = RenderUtil::InstantiateBlueprint(summaryTextTemplate.Get(), &summaryItems->GetNode(), 0);
        // The header comes and goes with the first item, so that it never stands over a list still empty.
        if (summaryHeader != nullptr && !lootSummaryItems.empty()) {
            summaryHeader->SetLocalScale(lootSummaryItems.front()->GetNode().LocalScale());
        }
    }
}

// Each tween runs on while the next icon starts. With ten items the last starts at 9 * 0.025 =
// 0.225 s and ends at 0.425 s, but the routine is done at 0.25 s, so the last icons are still
// growing when it returns.
engine::Routine LootSummary::LootSummaryAnimateIn() {
    for (const Ref<RewardItemHolder>& holder : lootSummaryItems) {
        // A holder may be gone by the time its turn comes, as the routine is suspended between
        // items.
        if (holder == nullptr) {
            continue;
        }
        if (soundPlayer != nullptr) {
            soundPlayer->SummaryLootItemAnimateIn(Rarity::Common);
        }
        if (summaryHeader != nullptr && holder == lootSummaryItems.front()) {
            Tweens::Scale(*summaryHeader, Vector3(1), kItemScaleDuration).Eased(Ease::ExpoIn);
        }
        Tweens::Scale(holder->GetNode(), Vector3(1), kItemScaleDuration).Eased(Ease::ExpoIn);
        co_await Wait::Seconds(kTimeBetweenItems);
    }
}

engine::Routine LootSummary::AnimateOut() {
    for (const Ref<RewardItemHolder>& holder : lootSummaryItems) {
        if (holder == nullptr) {
            continue;
        }
        if (soundPlayer != nullptr) {
            soundPlayer->SummaryLootItemAnimateOut();
        }
        if (summaryHeader != nullptr && holder == lootSummaryItems.front()) {
            Tweens::Scale(*summaryHeader, Vector3(0), kItemScaleDuration).Eased(Ease::ExpoOut);
        }
        Tweens::Scale(holder->GetNode(), Vector3(0), kItemScaleDuration).Eased(Ease::ExpoOut);
        co_await Wait::Seconds(kTimeBetweenItems);
    }
    // The last shrink takes 0.2 s and only 0.025 s of it has passed here. The further 0.3 s lets
    // it end before Clear destroys the icons.
    co_await Wait::Seconds(kTimeBeforeClearing);
    Clear();
}

void LootSummary::Clear() {
    // The header was created under this same node, so it goes together with the icons.
    RenderUtil::DestroyChildren(&summaryItems->GetNode());
}

}  // namespace grix
