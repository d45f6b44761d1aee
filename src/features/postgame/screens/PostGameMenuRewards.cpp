/*
 * Merges a battle's rewards into one entry per item id, builds their icons in the reward rows, and
 * runs the walk that reveals them. GatherLoot fills lootObjects; LootSequence then calls
 * UpdateLootSequence step by step, which goes over that list twice, first for the creature stones
 * and then for the other items, before the hero's experience and the disk's. The walk's place is
 * kept in members (currentLootItemIndex, firstIteration), not in the routine, so a level-up can
 * stop the routine and RestartLootSequence can carry on from the same entry. Items and experience
 * fly into the top bar, whose callbacks drive that stop and restart. When nothing is left,
 * EndLootSequence offers a lesson, then the navigation prompt, then the continue button.
 */
#include <algorithm>
#include <memory>
#include <optional>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/flow/BattleConfig.h"
#include "battle/modes/GameEndData.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/items/ItemVariantsConfig.h"
#include "content/loot/LootResult.h"
#include "content/tutorials/MetaTutorials.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Tween.h"
#include "engine/assets/Assets.h"
#include "engine/render/images/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/layout/Layout.h"
#include "engine/ui/layout/LayoutElement.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/guildboss/screens/PostGameGuildBossContent.h"
#include "features/guildchallenge/screens/PostGameGuildChallengeContent.h"
#include "features/hero/logic/HeroSpellsProgression.h"
#include "features/liveevents/screens/PostGameBossArenaContent.h"
#include "features/liveevents/screens/PostGameTreasureCavesEventContent.h"
#include "features/liveevents/screens/treasurehunt/PostGameTreasureHuntContent.h"
#include "features/postgame/screens/DiskLevelUpMenu.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/NavigationPrompt.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/postgame/screens/PostGameHeroSpellWidget.h"
#include "features/postgame/screens/PostGameMenu.h"
#include "features/postgame/screens/PostGameMenuSetup.h"
#include "features/postgame/screens/PostGameSharedContent.h"
#include "features/postgame/screens/RewardItemHolder.h"
#include "features/pvp/screens/PostGamePvpContent.h"
#include "features/pvp/screens/PostGamePvpTournamentContent.h"
#include "features/treasurecaves/screens/PostGameTreasureCavesContent.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/Encounter.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/hero/HeroSpellsProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/UIUtils.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {

namespace {

namespace Tweens = engine::Tweens;
using engine::Wait;

// Side of the square slot for whatever stands on the stones' row, other items included when a
// battle shows everything there. A conversion also opens the keys' slot to this width, so the keys
// end up as wide as their neighbours.
constexpr float kGemRowSlotSize = 130;
constexpr std::string_view kExtraLootFallbackSprite = "emoji:➕";
constexpr float kItemRowSlotSize = 100;
/// Hidden, yet with a scale that keeps its layout.
constexpr float kHiddenScale = 0.001f;
constexpr float kMaxProgressCountUpSeconds = 1;
constexpr float kMaxConversionCountUpSeconds = 0.5f;
// Together with the cap above: 2 stones count up in 0.4 seconds, while 3 or more would take at
// least 0.6 and are held to 0.5.
constexpr float kConversionGemsPerSecond = 5;
constexpr float kGuildBossBaseWaitSeconds = 1;
constexpr float kGuildBossSecondsPerDamage = 0.075f;
constexpr float kGuildBossMaxExtraSeconds = 2;
/// The longest the walk's end waits for a level-up that a fly-in has announced: the top bar leaves its mark up when a
/// full state has meanwhile taken the level away, and the end must come all the same.
constexpr float kMaxLevelUpWaitSeconds = 6;

// A true result also tells that the config is there, and callers dereference it on that ground
// without another check.
bool IsCreatureStone(const ItemAmountVisuals& visuals) {
    return visuals.itemVisuals.config != nullptr && visuals.itemVisuals.config->itemType == ItemType::CreatureStone;
}

// Null for an item without gem data, and for a gem that unlocks nothing, so test the result before
// reading from it.
const UnitTypeConfig* CreatureOf(const ItemConfig& gem) {
    return gem.gem ? gem.gem->unlocks : nullptr;
}

int GemsToUnlock(const ItemConfig& gem) {
    return gem.gem ? gem.gem->numGemsToUnlockUnit : 0;
}

// Falls back to Common, so that an item without a config still gets a reveal sound and a look.
Rarity RarityOf(const ItemAmountVisuals& visuals) {
    return visuals.itemVisuals.config != nullptr ? visuals.itemVisuals.config->rarity : Rarity::Common;
}

/// The scale-in of one reward: the common values, or those of its rarity when a stone's rarity has its own.
struct RevealLook {
    // Points into the menu setup and is not owned; it must stay valid until the tween has been
    // given its curve.
    const engine::Curve* curve = nullptr;
    float duration = 0;
    // Seconds from the start of the scale-in until the progress bar may follow.
    float delay = 0;
    // Stays null for the common look; a rarity's own look may bring one.
    const Node* effect = nullptr;
};

}  // namespace

// The rows

int PostGameMenu::PostGameRewardItem::GemComparerPostGameItemAmount::Compare(const PostGameRewardItem& i1,
                                                                             const PostGameRewardItem& i2) const {
    // Without progress to compare against, all stones count as equal, and the stable sorts leave
    // them in the order they came in.
    if (userProgression == nullptr) {
        return 0;
    }
    const int order = UIUtils::CompareGems(i1.itemAmountVisuals.itemVisuals, i1.itemAmountVisuals.amount,
                                           i2.itemAmountVisuals.itemVisuals, i2.itemAmountVisuals.amount,
                                           userProgression->userProgressionData);
    // Flipping the sign reverses the order but keeps ties as ties, so equal stones hold their
    // relative order under a stable sort in either direction.
    return importantFirst ? order : -order;
}

// Works in three stages: merge the claimed reward and the drops by item id, sort and cut the
// stones to what the row can hold, then create the icons. It replaces mergedLoot but appends to
// lootObjects without clearing it or touching the walk's index, so a caller that wants a fresh row
// must empty the list first. The mode's block must be active by now, because the icons are created
// in whichever row GetGemLootTransform and GetCurrencyLootTransform name at this moment.
void PostGameMenu::GatherLoot(const GameEndData& data, const RewardResult* result) {
    mergedLoot.emplace();
    OrderedMap<std::string, PostGameRewardItem>& merged = *mergedLoot;
    if (result != nullptr) {
        for (const ItemAmountConfig& entry : result->everything.items) {
            if (entry.item == nullptr) {
                continue;
            }
            // A repeated item adds its amount and nothing else: 3 and then 5 of one item make a
            // single entry of 8, while the boosted mark and the stock before the reward stay those
            // of the first entry.
            if (PostGameRewardItem* known = merged.Find(entry.item->id)) {
                known->itemAmountVisuals.amount += entry.amount;
                continue;
            }
            merged[entry.item->id] = PostGameRewardItem{
                .itemAmountVisuals = {entry.item->ToItemVisuals(), entry.amount},
                .boosted = entry.IsBoostedReward(),
                .inventoryBeforeReward =
                    activeRewardsState ? activeRewardsState->GetAndConsumeStartAmount(entry.item->id, entry.amount)
                                       : 0};
        }
    }
    // The drops come second, so an item that is also in the claimed reward keeps the entry made
    // above and just grows by the dropped amount.
    if (data.ShouldGetLoot()) {
        for (const ItemAmountConfig& entry : data.gameStats.enemiesKilledLoot.items) {
            if (entry.item == nullptr) {
                continue;
            }
            if (PostGameRewardItem* known = merged.Find(entry.item->id)) {
                known->itemAmountVisuals.amount += entry.amount;
                continue;
            }
            // With 10 owned and 4 dropped, the entry starts from 6; with 2 owned and 4 dropped it
            // starts from 0 instead of -2.
            const int owned = userProgressionData != nullptr ? userProgressionData->items.GetAmountOf(entry.item) : 0;
            // The drops are in the inventory once the battle has applied them; before that, or with the stock spent
            // since, the player held none of them before the reward, never fewer than none, which would count a
            // creature's shard bar up from below zero to an empty bar.
            merged[entry.item->id] =
                PostGameRewardItem{.itemAmountVisuals = {entry.item->ToItemVisuals(), entry.amount},
                                   .boosted = entry.IsBoostedReward(),
                                   .inventoryBeforeReward = std::max(0, owned - entry.amount)};
        }
    }

    std::vector<PostGameRewardItem> gems;
    std::vector<PostGameRewardItem> others;
    // Splits the stones from the rest. The other items are not sorted afterwards: they go to the
    // row in the map's order.
    for (const auto& [id, entry] : merged) {
        (IsCreatureStone(entry.itemAmountVisuals) ? gems : others).push_back(entry);
    }
    if (gemComparerImportantFirst) {
        std::ranges::stable_sort(gems, *gemComparerImportantFirst);
    }
    // When the stones do not fit, the last slot is the symbol of the rest, which the popup lists most important first.
    const int capacity = maxGemsInLootReward;
    // With room for 5 and 8 stones won, the 4 most important stay on the row, the fifth slot goes
    // to the symbol and the other 4 go to the popup. With exactly 5 stones nothing is cut and no
    // symbol appears.
    const int count = static_cast<int>(gems.size());
    const bool overflows = capacity < count;
    std::vector<PostGameRewardItem> overflow;
    if (overflows) {
        // The lower bound keeps the cut inside the list when the capacity is zero.
        const auto cut = gems.begin() + std::max(0, capacity - 1);
        overflow.assign(cut, gems.end());
        gems.erase(cut, gems.end());
    }
    // The row shows the most important stone last, where the walk ends.
    if (gemComparerImportantLast) {
        // Just the stones that stay on the row are turned round here. The overflow is appended
        // afterwards and keeps its order, so kept stones A, B, C, D, with A the most important,
        // stand as D, C, B, A, followed by the symbol, while the popup still starts with its best.
        std::ranges::stable_sort(gems, *gemComparerImportantLast);
    }
    gems.insert(gems.end(), overflow.begin(), overflow.end());

    const Encounter* encounter = data.gameRoundValues.encounter.get();
    // A bounty shows its whole reward on the stones' row, which also gives the other items the
    // larger slot.
    const bool everythingOnGemRow = encounter != nullptr && encounter->bounty != nullptr;
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    // The index counts stones, not entries of lootObjects, which grows faster because of the
    // symbol and the keys added along the way. Comparisons with the capacity rely on that.
    for (int index = 0; index < static_cast<int>(gems.size()); ++index) {
        const PostGameRewardItem& gem = gems[index];
        // The symbol is added just before the first overflowing stone, so it takes the row's last
        // slot and is revealed after the stones that fit.
        if (overflows && index == capacity - 1) {
            AddExtraLootSymbol(1);
        }
        const bool extra = overflows && index >= capacity - 1;
        AddLootObject(gem, everythingOnGemRow, extra);
        const ItemConfig& config = *gem.itemAmountVisuals.itemVisuals.config;
        // Stones of a maxed-out creature can turn into keys. The arrow and a keys entry are then
        // prepared on the row, unseen, for GemConversionSequence to open.
        if (IsMaxedOut(gem.itemAmountVisuals) && transmutation != nullptr && transmutation->CanTransmute(config) &&
            gameConfig->standardItems.gemTransmutationItem != nullptr) {
            Node* arrow = RenderUtil::InstantiateBlueprint(arrowRightBlueprint.Get(), &GetGemLootTransform());
            if (arrow != nullptr) {
                arrow->SetLocalScale(0);
            }
            // The amount starts at 0 because the conversion counts the keys up itself. The keys go
            // to the stones' row whatever the battle, as they must stand beside the stones they
            // come from.
            AddLootObject(
                PostGameRewardItem{
                    .itemAmountVisuals = {gameConfig->standardItems.gemTransmutationItem->ToItemVisuals(), 0}},
                true, false);
            // A non-extra entry has just been pushed, so the last element is the keys. The
            // reference holds until the next push, which may move the vector's contents.
            LootObject& keys = lootObjects.back();
            if (keys.itemHolder) {
                // An unopened keys slot takes no width, so the row does not show a gap when the
                // stones turn out too few for a conversion. GemConversionSequence widens it.
                keys.itemHolder->layoutElement->SetPreferredWidth(0.0f);
            }
            keys.conversionArrow = arrow;
        }
    }
    for (const PostGameRewardItem& other : others) {
        AddLootObject(other, everythingOnGemRow, false);
    }
    // Loot that the back end answered late comes after the walk has made the experience's entry; the experience is
    // revealed last, so it keeps the end of its row.
    if (xpRewardItem && xpRewardItem->itemHolder) {
        xpRewardItem->itemHolder->GetNode().SetAsLastSibling();
    }
}

// False while there is no progress data, which makes GemsNeeded fall back to the unlock price.
bool PostGameMenu::IsCollected(const ItemConfig& gem) const {
    return userProgressionData != nullptr && userProgressionData->units.HasCollectedUnit(CreatureOf(gem));
}

// The progress data is read without a check because IsCollected can be true just when it exists.
// The result can be 0 for an item without gem data.
int PostGameMenu::GemsNeeded(const ItemConfig& gem) const {
    return IsCollected(gem) ? userProgressionData->units.GetShardsNeededForUpgrade(CreatureOf(gem), &gem)
                            : GemsToUnlock(gem);
}

// False for anything that unlocks no creature, so plain items and the symbol do not take the
// conversion path.
bool PostGameMenu::IsMaxedOut(const ItemAmountVisuals& gem) const {
    const ItemConfig* config = gem.itemVisuals.config;
    return config != nullptr && CreatureOf(*config) != nullptr && userProgressionData != nullptr &&
           userProgressionData->units.IsCreatureMaxedOut(CreatureOf(*config));
}

// Creates the holder and the icon but does not record them: AddLootObject does that, and GatherXp
// keeps its entry apart. A normal entry comes back with its icon at scale 0 inside a full-size
// holder, so the row keeps its place while the reward waits for its turn. An extra stone comes
// back fully visible, with its bar already set.
PostGameMenu::LootObject PostGameMenu::CreateRewardItem(const PostGameRewardItem& phatLoot, bool showEverythingOnGemRow,
                                                        bool addAsExtraGem) {
    const ItemAmountVisuals& visuals = phatLoot.itemAmountVisuals;
    const bool gem = IsCreatureStone(visuals);
    const bool onGemRow = gem || showEverythingOnGemRow;
    // Extra stones go under the popup's root; the rest go to the row that the active mode names.
    Node& parent = addAsExtraGem ? *extraLootRoot : (onGemRow ? GetGemLootTransform() : GetCurrencyLootTransform());

    auto* holder = RenderUtil::InstantiateBlueprint<RewardItemHolder>(menuSetup->rewardItemHolder.Get(), &parent);
    Require(holder != nullptr, "The menu setup's reward-item holder template has no RewardItemHolder");
    const float size = onGemRow ? kGemRowSlotSize : kItemRowSlotSize;
    holder->Init(size, size);
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), &holder->GetNode());
    Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
    icon->Init(visuals.itemVisuals, *menuSetup, std::string(kAssetBundleGroup), visuals.amount, false, false, true);
    icon->InitItemCard(false, false);
    holder->SetRewardItemBoosted(phatLoot.boosted);
    LootObject made{.itemIcon = icon,
                    .itemAmountVisuals = visuals,
                    .inventoryBeforeReward = phatLoot.inventoryBeforeReward,
                    .itemHolder = holder};

    if (gem) {
        icon->EnableRedDot(true);
        const ItemConfig& config = *visuals.itemVisuals.config;
        const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
        const int keysPerConversion =
            transmutation != nullptr ? transmutation->GetConversionAmounts(config.rarity).second : 0;
        // A creature that can still progress gets the ordinary bar. A maxed-out one gets the
        // conversion bar, or no bar at all when its rarity pays no keys.
        const bool maxed = IsMaxedOut(visuals);
        if (!maxed) {
            holder->AddProgressBar(menuSetup->smallUnitProgressBar.Get(), 0, 1, false);
        } else if (keysPerConversion >= 1) {
            holder->AddProgressBar(menuSetup->smallUnitConversionProgressBar.Get(), 0, 1, false);
        }
        if (addAsExtraGem) {
            // The popup's stones are not counted up one by one, so their bar shows the stock as it
            // is now rather than the stock before the reward.
            const int needed = GemsNeeded(config);
            const int owned = userProgressionData != nullptr ? userProgressionData->items.GetAmountOf(&config) : 0;
            holder->SetProgress(owned, needed);
            return made;
        }
        holder->progressBarLocator->SetLocalScale(kHiddenScale);
    } else if (addAsExtraGem) {
        return made;
    }
    icon->GetNode().SetLocalScale(0);
    return made;
}

// An extra stone is created but kept out of lootObjects. That keeps it out of the walk and out of
// the checks for important events, which read that list.
void PostGameMenu::AddLootObject(const PostGameRewardItem& phatLoot, bool showEverythingOnGemRow, bool addAsExtraGem) {
    LootObject made = CreateRewardItem(phatLoot, showEverythingOnGemRow, addAsExtraGem);
    if (addAsExtraGem && IsCreatureStone(phatLoot.itemAmountVisuals)) {
        return;  // listed in the popup, not revealed
    }
    made.itemIcon->GetNode().SetLocalScale(0);
    lootObjects.push_back(std::move(made));
}

// Adds the entry that stands for the stones in the popup. It is pushed without itemAmountVisuals,
// and that absence is how the walk tells it from a reward, so code that goes over lootObjects must
// test the optional before reading it.
void PostGameMenu::AddExtraLootSymbol(int amount) {
    auto* holder =
        RenderUtil::InstantiateBlueprint<RewardItemHolder>(menuSetup->rewardItemHolder.Get(), &GetGemLootTransform());
    Require(holder != nullptr, "The menu setup's reward-item holder template has no RewardItemHolder");
    holder->Init(kGemRowSlotSize, kGemRowSlotSize);
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), &holder->GetNode());
    Require(icon != nullptr, "The menu setup's icon template has no ItemIcon");
    const Item* symbol = universe != nullptr && universe->standardItems != nullptr
                             ? universe->standardItems->extraGemsPlusItem
                             : nullptr;
    if (symbol != nullptr) {
        icon->Init(UIUtils::ToItemVisuals(symbol), *menuSetup, std::string(kAssetBundleGroup), amount, false, false,
                   false);
    } else {
        // Content without the symbol's item still shows that there is more.
        icon->Init(engine::Assets::Load<engine::Sprite>(kExtraLootFallbackSprite), *menuSetup, nullptr, amount, false);
    }
    Ref<ItemIcon> tapped = icon;
    // The listener holds a Ref and tests it, as the icon may be gone by then. The position is read
    // at the tap, not here, because the row's layout can still move the symbol after it is made.
    icon->AddButtonListener([this, tapped] {
        if (tapped) {
            ShowExtraLoot(tapped->GetNode());
        }
    });
    icon->GetNode().SetLocalScale(kHiddenScale);
    lootObjects.push_back(LootObject{.itemIcon = icon, .itemHolder = holder});
}

void PostGameMenu::ShowExtraLoot(const Node& location) {
    extraLootPopup->SetPosition(location.Position());
    extraLootPopup->SetActive(true);
}

// Picks the first mode block that is active in the hierarchy and has a row of its own, otherwise
// the screen's row. The answer can change as blocks are switched on and off, so creating the
// entries and fitting the rows must happen under the same active block, or the fitting measures a
// row that the entries are not in.
Node& PostGameMenu::GetGemLootTransform() const {
    if (guildBossContent && guildBossContent->GetNode().IsActiveInHierarchy() &&
        guildBossContent->guildBossGemLootRoot() != nullptr) {
        return *guildBossContent->guildBossGemLootRoot();
    }
    if (pvpContent && pvpContent->GetNode().IsActiveInHierarchy() && pvpContent->LootRoot() != nullptr) {
        return *pvpContent->LootRoot();
    }
    if (festivalBossArenaContent && festivalBossArenaContent->GetNode().IsActiveInHierarchy() &&
        festivalBossArenaContent->gemLootRoot()) {
        return *festivalBossArenaContent->gemLootRoot();
    }
    return *gemLoot;
}

Node& PostGameMenu::GetCurrencyLootTransform() const {
    if (guildBossContent && guildBossContent->GetNode().IsActiveInHierarchy() &&
        guildBossContent->guildBossCurrencyLootRoot() != nullptr) {
        return *guildBossContent->guildBossCurrencyLootRoot();
    }
    // The PvP block has one root for both kinds, so here the stones' row and the item row are the
    // same node.
    if (pvpContent && pvpContent->GetNode().IsActiveInHierarchy() && pvpContent->LootRoot() != nullptr) {
        return *pvpContent->LootRoot();
    }
    if (festivalBossArenaContent && festivalBossArenaContent->GetNode().IsActiveInHierarchy() &&
        festivalBossArenaContent->currencyLootRoot()) {
        return *festivalBossArenaContent->currencyLootRoot();
    }
    return *currencyLoot;
}

// Must run again after entries are added, since both the rows' visibility and their scale come
// from what is in them at the time.
void PostGameMenu::FitRowsToWidth() {
    // A row without rewards would keep its height and push those of the other row down the panel.
    for (Node* row : {&GetGemLootTransform(), &GetCurrencyLootTransform()}) {
        // Rewards that wait for their turn are hidden by scale and not by deactivation, so they
        // count here and their row stays open for them.
        row->SetActive(std::ranges::any_of(row->Children(), [](const Node* entry) { return entry->IsActive(); }));
    }
    // Has to follow the activation and precede the measuring, as the widths read below are those
    // of the last layout.
    Layout::RebuildNow(GetNode());
    for (Node* row : {&GetGemLootTransform(), &GetCurrencyLootTransform()}) {
        const float needed = Layout::PreferredLength(*row, Axis::Horizontal);
        const float room = row->GetRect().Width();
        // A row of more rewards than the panel is wide for shrinks, whole, to its width.
        const float scale = needed > room && needed > 0 && room > 0 ? room / needed : 1.0f;
        // Six slots of 130 need 780, spacing aside; on a row 650 wide the scale is 650 / 780,
        // about 0.83, in both directions, so the icons keep their proportions. A row that fits, or
        // one whose rect has no width, gets 1, which also undoes an earlier shrink.
        row->SetLocalScale(Vector3(scale, scale, 1));
    }
}

// Hides the entries and tells the top bar which amounts are about to arrive. It belongs before the
// walk, since it would hide what has already been revealed.
void PostGameMenu::WillTriggerRewards() {
    TopBar* topBar = menuSystems->TopBar();
    for (const LootObject& entry : lootObjects) {
        entry.itemIcon->GetNode().SetLocalScale(0);
        if (entry.itemHolder) {
            entry.itemHolder->progressBarLocator->SetLocalScale(0);
        }
        if (entry.conversionArrow) {
            entry.conversionArrow->SetLocalScale(0);
        }
        // Stones are left out of the announcement because they count into their own bars on the
        // row and do not fly to the top bar.
        if (topBar != nullptr && entry.itemAmountVisuals && !IsCreatureStone(*entry.itemAmountVisuals) &&
            entry.itemAmountVisuals->itemVisuals.visuals != nullptr) {
            topBar->WillTriggerReward(*entry.itemAmountVisuals->itemVisuals.visuals, entry.itemAmountVisuals->amount);
        }
    }
}

void PostGameMenu::GatherXp(const GameEndData& data, bool showEverythingOnGemRow) {
    // Set before the early return on purpose: even when there is no experience to show,
    // WillHeroLevelUpFromPendingXp must learn that no entry is still to come.
    heroXpGathered = true;
    const Item* xpItem =
        universe != nullptr && universe->standardItems != nullptr ? universe->standardItems->xpItem : nullptr;
    if (data.xpGained < 1 || xpItem == nullptr) {
        return;
    }
    // Kept outside lootObjects, so neither pass of the walk touches it;
    // CountUpXpSeparatelySequence reveals it after them.
    xpRewardItem =
        CreateRewardItem(PostGameRewardItem{.itemAmountVisuals = {UIUtils::ToItemVisuals(xpItem), data.xpGained}},
                         showEverythingOnGemRow, false);
    // The sparkle alone could be any reward: the hero's experience says what it is.
    if (xpRewardItem->itemHolder) {
        xpRewardItem->itemHolder->ShowCaption(LocalizationUtil::GetString("term:ui/post_game_hero_xp"));
        // The caption comes in with its sparkle, which waits unseen for its turn in the walk.
        if (const OptionalRef<engine::Label>& caption = xpRewardItem->itemHolder->caption) {
            caption->GetNode().SetLocalScale(0);
        }
    }
}

// The walk

engine::Routine PostGameMenu::LootSequence(std::shared_ptr<GameEndData> data, bool didLevelUp) {
    // With didLevelUp true this is a restart after a level-up screen: the experience is not
    // gathered again, the mode's own sequence is not replayed and the walk's position is not
    // reset, so it goes on where it was stopped. The battle's data comes as a shared pointer by
    // value, which keeps it alive across the waits.
    const PostGameMenuSetup& setup = *postGameMenuSetup;
    sharedContent->ContinueButton().SetActive(true);
    sharedContent->DisableButtonInteraction();
    co_await Wait::While([] { return Loader::IsLoading(); });
    co_await Wait::Seconds(setup.initialDelay);
    // The player may leave early unless something is coming that they should not skip, such as a
    // level-up or a new creature. In that case the button stays disabled until a later step
    // enables it.
    if (!WillTriggerImportantEvent()) {
        sharedContent->EnableButtonInteraction();
    }

    if (!didLevelUp) {
        const Encounter* encounter = data->gameRoundValues.encounter.get();
        GatherXp(*data, encounter != nullptr && encounter->bounty != nullptr);
        // The experience joins the item row after the loot, which may now be too wide for it.
        FitRowsToWidth();
        const LocationType type =
            encounter != nullptr && encounter->location != nullptr ? encounter->location->type : LocationType::Campaign;
        // A mode's own counting runs to its end before the first reward appears. Each block is
        // tested for being active, as it may exist without being shown for this battle.
        if (type == LocationType::TreasureCaves && treasureCavesContent &&
            treasureCavesContent->GetNode().IsActiveInHierarchy()) {
            co_await treasureCavesContent->LootSequence(false);
        }
        if (type == LocationType::TreasureHuntEvent && treasureHuntContent &&
            treasureHuntContent->GetNode().IsActiveInHierarchy()) {
            co_await treasureHuntContent->Sequence(data->rewardResult);
        }
        if (type == LocationType::GuildBoss && encounter != nullptr) {
            // Health left below zero counts as zero, so the damage is at most the health at the
            // start. A damage of 20 waits 1 + 1.5 = 2.5 seconds; from 27 on, the extra time is
            // held at 2 and the wait at 3.
            const int damage = encounter->enemyStartHp - std::max(0, data->enemyHpLeft);
            co_await Wait::Seconds(kGuildBossBaseWaitSeconds +
                                   std::min(kGuildBossMaxExtraSeconds, kGuildBossSecondsPerDamage * damage));
        }
        // The challenge's counts and exhausted creatures come before a disk level-up.
        if (type == LocationType::GuildChallenge && guildChallengeContent) {
            // The content is tested again on each check, as it may go away while this routine
            // waits.
            co_await Wait::While([this] { return guildChallengeContent && guildChallengeContent->InSequence(); });
        }
        if (festivalBossArenaContent && festivalBossArenaContent->GetNode().IsActiveInHierarchy()) {
            co_await Wait::While([this] { return festivalBossArenaContent && festivalBossArenaContent->InSequence(); });
        }
        // Restarts the two passes from the first entry. This sits inside the first-run branch, as
        // a restart after a level-up has to keep its position.
        firstIteration = true;
        currentLootItemIndex = 0;
    }

    while (true) {
        // The walk stays for the whole loot wait, so that loot that comes late is still revealed.
        while (HasMoreLootItems() || GotDiskXp() || GotHeroXp() || isWaitingForLoot) {
            // Each call handles one entry or waits, and then the conditions above are read afresh.
            // That is how late loot, or a count that has just finished, gets noticed.
            co_await UpdateLootSequence();
        }
        if (!setup.enableTest) {
            break;
        }
        // Reached with the test setting on, where the same entries are walked again without end.
        firstIteration = true;
        currentLootItemIndex = 0;
    }
    // The last fly-ins reach the top bar, whose experience opens its level-up screen, after the walk's last wait: the
    // end (a lesson, the navigation prompt whose tap leads off, or continue) waits for them, so that the player has
    // seen every reward counted in. The level-up's screen stops this walk, and the one that starts again once it
    // closes ends here at once.
    float waited = 0;
    co_await Wait::While([this, &waited] {
        // Counts frame time towards the limit. The wait ends at once when there is no top bar to
        // wait for.
        waited += engine::Time::Delta();
        const TopBar* topBar = MenuOf(menuSystems->topBar, false);
        return topBar != nullptr && (topBar->HasPendingLevelUp() || !topBar->RewardAnimationIsOver()) &&
               waited < kMaxLevelUpWaitSeconds;
    });
    EndLootSequence();
}

// One step of the walk, in a fixed priority: an open level-up screen holds everything, then come
// the entries of the rows, then the wait for late loot, then the hero's experience, and last the
// disk's. The caller loops, so a branch can return as soon as it has done its part.
engine::Routine PostGameMenu::UpdateLootSequence() {
    const PostGameMenuSetup& setup = *postGameMenuSetup;
    // The loot waits while a level-up covers the screen.
    const DiskLevelUpMenu* diskLevelUp = menuSystems->GetDiskLevelUpMenu(false);
    const LevelUpMenu* levelUp = menuSystems->GetLevelUpMenu(false);
    if ((diskLevelUp != nullptr && diskLevelUp->IsOpen()) || (levelUp != nullptr && levelUp->IsOpen())) {
        co_await engine::Wait::NextFrame();
        co_return;
    }
    if (HasMoreLootItems()) {
        // Copied rather than referenced, because late loot may be appended to the list during the
        // waits below, and a vector that grows can move its elements.
        const LootObject current = GetCurrentLootObject();
        const bool gem = IsGem(current);
        const bool plainItem = current.itemAmountVisuals && !gem && !current.conversionArrow;
        const bool maxedGem = gem && IsMaxedOut(*current.itemAmountVisuals);
        const bool last = IsLastLootItem();
        const bool onGemPass = firstIteration;
        // With the entries stones, coins: the first pass reveals the stones and passes over the
        // coins, the index wraps to 0, and the second pass passes over the stones and reveals the
        // coins. Keys match none of these cases, as their stones reveal them.
        if (!current.itemAmountVisuals || (gem && onGemPass) || (plainItem && !onGemPass)) {
            const std::optional<LootObject> next = GetNextLootObject();
            co_await ShowSingleLootItemSequence(current, next);
            // The conversion has already dealt with the keys that follow, so this steps onto them
            // and the common step below goes past them.
            if (maxedGem && next && next->conversionArrow) {
                ConsumeCurrentLootObject();
            }
            if (gem && onGemPass && !last) {
                const bool nextHasOwnLook =
                    next && IsGem(*next) && setup.GetSetup(RarityOf(*next->itemAmountVisuals)).enabled;
                // The pause is chosen by the stone that comes next, not by the one just shown, so
                // a rare stone can have its own build-up.
                co_await Wait::Seconds(nextHasOwnLook
                                           ? setup.GetSetup(RarityOf(*next->itemAmountVisuals)).timeBetweenGems
                                           : setup.timeBetweenGems);
            } else if (plainItem && !last) {
                co_await Wait::Seconds(setup.timeBetweenItems);
            } else if (last && GotHeroXp()) {
                co_await Wait::Seconds(setup.timeBetweenRewardsAndDiskXp);
            }
        }
        ConsumeCurrentLootObject();
        // True just once, on the step that wrapped from the first pass to the second: onGemPass
        // was read before the step, and the wrap has since cleared firstIteration.
        if (onGemPass && IsOnFirstLootObjectOnSecondRow()) {
            co_await Wait::Seconds(setup.timeBetweenGemsAndItems);
        }
        co_return;
    }
    if (isWaitingForLoot) {
        // The experience follows the loot. Once the screen says that it is fetching the loot, the player may leave
        // without it.
        if (fetchingLootGroup->IsActive() && !sharedContent->IsContinueAvailable()) {
            sharedContent->EnableButtonInteraction();
        }
        co_await Wait::NextFrame();
        co_return;
    }
    if (GotHeroXp()) {
        co_await CountUpXpSeparatelySequence();
        co_return;
    }
    // The disk waits for the hero's level-up only while the hero's experience is still to come: once it has been
    // applied, the hero's record no longer tells what this battle's experience does.
    if (GotDiskXp() && !WillHeroLevelUpFromPendingXp()) {
        TriggerDiskXpCountUp();
        // Set before the wait, because the disk's level-up can stop this routine during it. The
        // restarted walk would otherwise find the experience still unshown and send it again.
        hasShownDiskXpCountUp = true;
        co_await Wait::Seconds(setup.timeToLevelUp);
        co_return;
    }
    // Nothing to reveal until the loot is in.
    co_await Wait::NextFrame();
}

// Both entries are taken by value: a coroutine keeps copies of its value parameters across its
// waits, while a reference could outlive the caller's object.
engine::Routine PostGameMenu::ShowSingleLootItemSequence(LootObject lootItem, std::optional<LootObject> nextLootItem) {
    const PostGameMenuSetup& setup = *postGameMenuSetup;
    RevealLook look{
        .curve = &setup.scaleInCurve, .duration = setup.scaleInDuration, .delay = setup.spawnToShowProgressBarDelay};
    if (IsGem(lootItem)) {
        const PostGameMenuSetup::RarityBasedSetup& own = setup.GetSetup(RarityOf(*lootItem.itemAmountVisuals));
        // The rarity's look replaces the common one as a whole, curve, times and effect together,
        // so the two are not mixed.
        if (own.enabled) {
            look = {&own.scaleInCurve, own.scaleInDuration, own.spawnToShowProgressBarDelay, own.effectBlueprint.Get()};
        }
    }
    Node& iconNode = lootItem.itemIcon->GetNode();
    const auto scaleIn = [&look](Node& node) { Tweens::Scale(node, Vector3(1), look.duration).Eased(*look.curve); };

    if (!lootItem.itemAmountVisuals) {
        scaleIn(iconNode);
        co_await Wait::Seconds(look.delay);
        co_return;
    }
    const ItemAmountVisuals& visuals = *lootItem.itemAmountVisuals;
    if (!IsCreatureStone(visuals)) {
        if (lootItem.conversionArrow) {
            co_return;  // revealed by its stones
        }
        scaleIn(iconNode);
        if (soundPlayer != nullptr) {
            soundPlayer->SummaryLootItemAnimateIn(RarityOf(visuals));
        }
        if (TopBar* topBar = menuSystems->TopBar()) {
            topBar->SlideIn();
        }
        // Just schedules the fly-in and returns, so the walk moves on while it is under way.
        // LootSequence waits for the last ones at its end.
        TriggerReward(visuals, *lootItem.itemIcon, setup.spawnToShowRewardDelay);
        co_return;
    }

    scaleIn(iconNode);
    if (soundPlayer != nullptr) {
        soundPlayer->SummaryLootItemAnimateIn(RarityOf(visuals));
    }
    RenderUtil::InstantiateBlueprint(look.effect, &iconNode);
    const ItemConfig& config = *visuals.itemVisuals.config;
    const int start = lootItem.inventoryBeforeReward;
    const int owned = start + visuals.amount;
    const bool collected = IsCollected(config);
    const int needed = GemsNeeded(config);
    // Decides between a bar on the row and the creature's profile. For a creature not yet
    // collected that needs 30: from 10 to 15 stones just moves the bar; from 0 to 5 opens the
    // profile, as these are its first stones; from 28 to 33 opens it too, as there are now enough.
    // WillTriggerImportantEvent tests the same cases in advance, so the two must be changed
    // together.
    if (collected || (start > 0 && owned < needed)) {
        co_await Wait::Seconds(look.delay);
        if (IsMaxedOut(visuals)) {
            co_await GemConversionSequence(lootItem, nextLootItem, look.duration);
        } else {
            co_await GemProgressSequence(lootItem, 0);
        }
        co_return;
    }
    co_await Wait::Seconds(setup.spawnToShowUnit);
    co_await CreatureRevealSequence(lootItem);
}

// Opens the profile over a backdrop, counts the stones in, then waits for the player: to summon,
// to leave, or to look at a creature that cannot be summoned yet. It needs an entry for which
// IsGem holds, since it reads the visuals and their config unchecked. A level-up may stop it at
// one of its waits, so what it opens must also be cleaned up from outside; OnLevelUpCompleted
// closes the backdrop for that reason.
engine::Routine PostGameMenu::CreatureRevealSequence(LootObject lootItem) {
    static constexpr float kMostCountUpSeconds = 1.5f;
    static constexpr float kCountUpBaseSeconds = 0.2f;
    static constexpr float kCountUpSecondsPerShard = 0.125f;
    static constexpr float kNotSummonableSeconds = 1;
    static constexpr float kAfterSummonSeconds = 2;
    static constexpr float kAfterProfileSeconds = 1;
    static constexpr int kBackdropDepth = 450;

    const ItemAmountVisuals& visuals = *lootItem.itemAmountVisuals;
    const ItemConfig& config = *visuals.itemVisuals.config;
    const UnitTypeConfig* unit = config.gem ? config.gem->unlocks : nullptr;
    const int start = lootItem.inventoryBeforeReward;
    const int owned = start + visuals.amount;
    const int needed = GemsNeeded(config);
    if (lootItem.itemHolder) {
        lootItem.itemHolder->progressBarLocator->SetLocalScale(1);
        lootItem.itemHolder->SetProgress(start, needed);
    }
    UnitProfileMenu* profile = unit != nullptr ? menuSystems->GetUnitProfileMenu() : nullptr;
    // Without a creature or a profile menu the stones still count in, on their bar in the row.
    if (profile == nullptr) {
        co_await GemProgressSequence(lootItem, 0);
        co_return;
    }
    menuSystems->CloseAllTooltips();
    PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop();
    if (backdrop != nullptr) {
        // The game camera goes off behind the backdrop. The end of this routine turns it on again,
        // or OnLevelUpCompleted does when a level-up has stopped the routine in between.
        backdrop->ShowModal(
            false, [backdrop] { backdrop->DisableGameCamera(); }, std::nullopt, true, ModalGroup::SlideUps,
            kBackdropDepth);
    }
    profile->ShowUnitOnly(unit, nullptr);
    const UnitType* asset = unit->GetUnitAsset();
    if (start == 0 && asset != nullptr) {
        profile->ShowNewSunGemPopup(*asset);
    }
    // A creature's first stones, too few to summon it: its profile is the player's to look at from its opening, with
    // Back, while the stones count in, rather than only once they have.
    const bool firstStonesTooFew = start == 0 && owned < needed;
    if (firstStonesTooFew) {
        profile->ShowUI();
        profile->HideMenu();
    }
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    // The count's callbacks may come after this routine has been stopped: they write to a state of their own.
    struct CountState {
        bool counted = false;
        bool summonable = false;
    };
    const auto state = std::make_shared<CountState>();
    if (start < needed) {
        // Stones beyond the price do not lengthen the count: from 25 to 40 with 30 needed is 5
        // stones, so 0.2 + 5 * 0.125 = 0.825 seconds. From 11 stones on, the 1.5 second cap
        // applies.
        const int toCount = std::min(owned, needed) - start;
        profile->CountUpShards(
            start, owned,
            std::min(kMostCountUpSeconds, kCountUpBaseSeconds + kCountUpSecondsPerShard * static_cast<float>(toCount)),
            nullptr, [state, &units, unit] { state->summonable = units.CanSummonUnit(unit); },
            [state] { state->counted = true; });
        // The second condition ends the wait when the player leaves the profile in the middle of
        // the count, where waiting for the callback alone could last for ever.
        while (!state->counted && profile->IsShowingProgress()) {
            co_await Wait::NextFrame();
        }
    } else if (units.CanSummonUnit(unit)) {
        // Nothing is left to count when the stock before the reward already covered the price, so
        // the total is set directly.
        profile->SetShardCount(owned, needed);
        state->summonable = true;
    }
    const bool summonable = state->summonable;
    if (lootItem.itemHolder) {
        // The row's own bar, out of focus during the profile, jumps to the final count so that it
        // is right when the player comes back.
        lootItem.itemHolder->SetProgress(owned, needed);
    }
    if (!summonable) {
        if (!firstStonesTooFew) {
            co_await Wait::Seconds(kNotSummonableSeconds);
        }
        // A creature's first stones: its profile is the player's to look at, its stones towards the summon and its
        // locked abilities, until they leave it by Back, where it went again before it could be read.
        if (start == 0 && profile->IsOpen()) {
            profile->HideNewSunGemPopup();
            profile->ShowUI();
            profile->HideMenu();
            while (profile->IsOpen()) {
                co_await Wait::NextFrame();
            }
            co_await Wait::Seconds(kAfterProfileSeconds);
        }
    } else {
        profile->HideNewSunGemPopup();
        // Raised before the button is shown, as OnSummonButton lowers it. The flag later tells the
        // two ways out apart: lowered means summoned, still raised means that the player left the
        // profile.
        waitForSummon = true;
        // An earlier run that was stopped before its own clean-up may have left a subscription;
        // dropping it first keeps a single one.
        profile->onSummonButtonComplete.Unsubscribe(this);
        profile->onSummonButtonComplete.Subscribe(this, [this] { OnSummonButton(); });
        profile->ShowSummonButton();
        // The summon is the player's to make now or later, from the collection: they may also leave.
        profile->OfferBackBeforeSummon();
        TopBar* topBar = MenuOf(menuSystems->topBar, false);
        // Remembered so that the bar comes back at the end just when it was open here.
        const bool topBarWasOpen = topBar != nullptr && topBar->IsOpen();
        if (topBarWasOpen) {
            topBar->SlideOut(0);
        }
        // Ends on the summon or on the profile closing, whichever comes first.
        while (waitForSummon && profile->IsOpen()) {
            co_await Wait::NextFrame();
        }
        profile->onSummonButtonComplete.Unsubscribe(this);
        if (!waitForSummon) {
            co_await Wait::Seconds(kAfterSummonSeconds);
            profile->ShowUI();
            profile->HideMenu();
        }
        // Cleared for the player who left without summoning, so the flag does not stay raised into
        // the next creature.
        waitForSummon = false;
        while (profile->IsOpen()) {
            co_await Wait::NextFrame();
        }
        if (topBarWasOpen) {
            if (TopBar* bar = MenuOf(menuSystems->topBar, false)) {
                bar->SlideIn();
            }
        }
        co_await Wait::Seconds(kAfterProfileSeconds);
    }
    // The menus are asked for again instead of using the pointers from before the waits.
    if (PostGameBackdrop* shown = menuSystems->GetPostGameBackdrop(false)) {
        shown->Close();
        shown->EnableGameCamera();
    }
    if (UnitProfileMenu* open = menuSystems->GetUnitProfileMenu(false); open != nullptr && open->GetNode().IsActive()) {
        open->Back();
        // The next reward waits until the profile is really out of sight, so it is not revealed
        // underneath.
        while (open->GetNode().IsActive()) {
            co_await Wait::NextFrame();
        }
    }
}

// Does no more than lower the flag; CreatureRevealSequence sees it on its next frame and goes on
// from there.
void PostGameMenu::OnSummonButton() {
    waitForSummon = false;
}

// Counts one stone entry's bar from the stock before the reward to the stock after it. An entry
// without a holder has no bar and ends at once.
engine::Routine PostGameMenu::GemProgressSequence(LootObject lootItem, float delay) {
    const PostGameMenuSetup& setup = *postGameMenuSetup;
    if (delay > 0) {
        co_await Wait::Seconds(delay);
    }
    if (!lootItem.itemHolder) {
        co_return;
    }
    const ItemAmountVisuals& visuals = *lootItem.itemAmountVisuals;
    const ItemConfig& config = *visuals.itemVisuals.config;
    const int start = lootItem.inventoryBeforeReward;
    const int owned = start + visuals.amount;
    const int needed = GemsNeeded(config);
    // Both ends are clamped to the price, so just the visible part of the bar sets the time: from
    // 28 to 35 with 30 needed counts as 2, and a bar that was already full counts as 0.
    const int toCount = std::min(owned, needed) - std::min(start, needed);

    RewardItemHolder& holder = *lootItem.itemHolder;
    holder.progressBarLocator->SetLocalScale(1);
    holder.SetProgress(start, needed);
    co_await Wait::Seconds(setup.progressBarCountupDelay);
    // At 10 stones a second, 2 stones take 0.2 seconds, and 10 or more reach the cap of 1. The
    // lower bound on the speed avoids a division by zero.
    const float duration =
        std::min(kMaxProgressCountUpSeconds, static_cast<float>(toCount) / std::max(0.01f, setup.shardsPerSecond));
    holder.CountUp(start, owned, needed, duration);
    // Without this setting the walk goes on while the bar is still filling.
    if (setup.waitForCountup) {
        co_await Wait::Seconds(duration);
    }
}

engine::Routine PostGameMenu::GemConversionSequence(LootObject lootItem, std::optional<LootObject> nextLootItem,
                                                    float duration) {
    const PostGameMenuSetup& setup = *postGameMenuSetup;
    const ItemAmountVisuals& visuals = *lootItem.itemAmountVisuals;
    const GemTransmutationConfig* transmutation = gameConfig->gemTransmutationConfig.get();
    // Two zeros stand for no conversion, and the check below returns on them. It has to: with 0
    // stones per conversion the loop would convert without end, as its target is then large enough
    // each time.
    const auto [gemsPerConversion, keysPerConversion] =
        transmutation != nullptr ? transmutation->GetConversionAmounts(RarityOf(visuals)) : std::pair<int, int>{0, 0};
    const bool hasKeys = nextLootItem && nextLootItem->conversionArrow;
    // A rarity without a conversion shows its stones alone.
    if (gemsPerConversion < 1 || keysPerConversion < 1 || !lootItem.itemHolder || !hasKeys) {
        co_return;
    }
    RewardItemHolder& holder = *lootItem.itemHolder;
    holder.progressBarLocator->SetLocalScale(1);
    holder.ShowText();
    int rewarded = visuals.amount;
    int inventory = lootItem.inventoryBeforeReward;
    int keys = 0;
    ItemIcon& keyIcon = *nextLootItem->itemIcon;
    lootItem.itemIcon->InitAmount(rewarded, true);
    holder.SetProgress(inventory, gemsPerConversion);
    co_await Wait::Seconds(setup.progressBarCountupDelay);

    while (true) {
        // With 10 stones for 2 keys, 4 owned and 18 won: the first round fills the bar from 4 to
        // 10, leaving 12 stones and 2 keys; the second fills it from 0 to 10, leaving 2 stones and
        // 4 keys; the third fills it from 0 to 2, converts nothing and ends the loop. Of the 22
        // stones, 20 became keys and 2 remain.
        int target = rewarded + inventory;
        bool converted = false;
        if (target >= gemsPerConversion) {
            rewarded = target - gemsPerConversion;
            keys += keysPerConversion;
            converted = true;
            target = gemsPerConversion;
        }
        const float countUp =
            std::min(kMaxConversionCountUpSeconds, static_cast<float>(target - inventory) / kConversionGemsPerSecond);
        holder.CountUp(inventory, target, gemsPerConversion, countUp);
        co_await Wait::Seconds(countUp);
        if (converted) {
            // A full bar has been paid out, so the next round starts from an empty one; the stones
            // left over are all in rewarded by now.
            inventory = 0;
        }
        // The keys are 0 until a first conversion and a conversion pays at least 1, so stones that
        // do not fill the bar open no slot. The width and the arrow grow together, and the keys'
        // icon follows once there is room for it.
        if (keys == keysPerConversion) {
            if (nextLootItem->itemHolder) {
                engine::LayoutElement& width = *nextLootItem->itemHolder->layoutElement;
                Tweens::Value(width, 0.0f, kGemRowSlotSize, duration, [&width](float value) {
                    width.SetPreferredWidth(value);
                }).Eased(setup.scaleInCurve);
            }
            Tweens::Scale(*nextLootItem->conversionArrow, Vector3(1), duration).Eased(setup.scaleInCurve);
            co_await Wait::Seconds(duration);
            Tweens::Scale(keyIcon.GetNode(), Vector3(1), duration).Eased(setup.scaleInCurve);
            keyIcon.InitAmount(keys, true);
            co_await Wait::Seconds(duration);
        }
        if (converted) {
            keyIcon.InitAmount(keys, true);
            if (soundPlayer != nullptr) {
                soundPlayer->OnTransmutationKeyReward();
            }
        }
        lootItem.itemIcon->InitAmount(rewarded, true);
        if (!converted) {
            break;
        }
    }
    // The arrow goes again at the end, while the keys stay beside the stones that are left.
    Tweens::Scale(*nextLootItem->conversionArrow, Vector3(0), duration).Eased(setup.scaleInCurve);
    holder.HideText();
}

// Reveals the hero's experience and sends it to the top bar. It runs after both passes and once no
// loot is awaited any more.
engine::Routine PostGameMenu::CountUpXpSeparatelySequence() {
    const PostGameMenuSetup& setup = *postGameMenuSetup;
    if (!xpRewardItem || !xpRewardItem->itemIcon) {
        // Clearing the entry matters here too: GotHeroXp would otherwise stay true and keep the
        // walk's loop going.
        xpRewardItem.reset();
        co_return;
    }
    // A copy, as the member is reset further down while the icon is still in use.
    const LootObject xp = *xpRewardItem;
    const engine::Tween scale =
        Tweens::Scale(xp.itemIcon->GetNode(), Vector3(1), setup.scaleInDuration).Eased(setup.scaleInCurve);
    std::optional<engine::Tween> captionScale;
    if (xp.itemHolder && xp.itemHolder->caption) {
        captionScale = Tweens::Scale(xp.itemHolder->caption->GetNode(), Vector3(1), setup.scaleInDuration)
                           .Eased(setup.scaleInCurve);
    }
    if (soundPlayer != nullptr) {
        soundPlayer->SummaryLootItemAnimateIn(RarityOf(*xp.itemAmountVisuals));
    }
    if (TopBar* topBar = menuSystems->TopBar()) {
        topBar->SlideIn();
    }
    co_await Wait::Seconds(setup.timeBetweenGemsAndItems);
    if (!xp.itemIcon) {
        co_return;  // the menu went
    }
    // Raised before the entry is cleared, so there is no moment when the experience looks neither
    // pending nor under way. WillHeroLevelUpFromPendingXp relies on that to hold back the disk
    // until the top bar has answered.
    heroXpInFlight = true;
    TriggerReward(*xp.itemAmountVisuals, *xp.itemIcon, setup.spawnToShowRewardDelay);
    scale.Complete();
    if (captionScale) {
        captionScale->Complete();
    }
    xpRewardItem.reset();
    TopBar* topBar = menuSystems->TopBar();
    co_await Wait::Seconds(setup.timeBetweenGemsAndItems +
                           (topBar != nullptr ? topBar->xpReward->GetCountupDelay() : 0));
}

void PostGameMenu::TriggerReward(const ItemAmountVisuals& itemAmountVisuals, ItemIcon& itemIcon, float delay) {
    // Scheduled rather than a routine of the node: a fly-in that the top bar holds an amount back for still lands
    // when Continue hides the screen meanwhile.
    // The icon goes with the closed screen, so the fly-in starts from where it last stood.
    Ref<ItemIcon> icon(&itemIcon);
    const Vector3 shownAt = itemIcon.GetNode().Position();
    // The visuals are captured by value, since the caller's entry may be gone when the delay is
    // over.
    Schedule(
        delay,
        [this, itemAmountVisuals, icon, shownAt] {
            TriggerReward(itemAmountVisuals, icon ? icon->GetNode().Position() : shownAt);
        },
        kTriggerRewardSequence);
}

void PostGameMenu::TriggerReward(const ItemAmountVisuals& itemAmountVisuals, const Vector3& from) {
    TopBar* topBar = menuSystems->TopBar();
    if (topBar == nullptr || itemAmountVisuals.itemVisuals.visuals == nullptr) {
        return;
    }
    const Item* xpItem =
        universe != nullptr && universe->standardItems != nullptr ? universe->standardItems->xpItem : nullptr;
    // Recognised by comparing with the catalogue's experience item. A catalogue without that item
    // gives null, which cannot match, as null visuals have already returned above.
    const bool heroXp = itemAmountVisuals.itemVisuals.visuals == xpItem;
    topBar->TriggerReward(*itemAmountVisuals.itemVisuals.visuals, itemAmountVisuals.amount, from, false,
                          Bind(this, &PostGameMenu::OnLevelUp), Bind(this, &PostGameMenu::OnLevelUpCompleted),
                          Bind(this,
                               [this, heroXp] {
                                   if (heroXp) {
                                       heroXpInFlight = false;  // it landed without a level-up
                                   }
                               }),
                          false, 0);
}

void PostGameMenu::TriggerDiskXpCountUp() {
    if (TopBar* topBar = menuSystems->TopBar()) {
        topBar->SlideIn();
    }
    // The effect ends in the top bar, which opens the disk level-up screen between the two callbacks.
    heroSpellWidget->TriggerXpEffect(Bind(this, &PostGameMenu::OnLevelUp),
                                     Bind(this, &PostGameMenu::OnLevelUpCompleted), [] {});
}

// Runs as a level-up screen takes over. Stopping the walk loses its local state but not its place,
// which is in members.
void PostGameMenu::OnLevelUp() {
    hiddenForLevelUp = true;
    UIUtils::Hide(this, true, false, false);
    lootSequenceRoutine.Stop();
}

void PostGameMenu::OnLevelUpCompleted() {
    // The experience is in the hero's record by now, so this battle's gain must no longer be
    // weighed against it; clearing the mark lets the disk's experience follow.
    heroXpInFlight = false;
    hiddenForLevelUp = false;
    menuSystems->modalManager.Show(*this, std::string(kTrackingId), kModalDepth, false, true, false, false,
                                   ModalGroup::SlideUps);
    // The level-up screen puts the sheet away with the rest of the menu, and may close before it is gone.
    swipeToClose->GetNode().SetActive(true);
    swipeToClose->Open(false, false);
    // The walk may have been stopped in the middle of a creature's reveal, with the backdrop still
    // up and the camera off.
    if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
        backdrop->Close();
        backdrop->EnableGameCamera();
    }
    RestartLootSequence();
}

// Passes true for didLevelUp, so the walk continues instead of starting over. The wait for late
// loot is started again as well when the loot is still out.
void PostGameMenu::RestartLootSequence() {
    lootSequenceRoutine = StartRoutine(LootSequence(gameEndData, true));
    if (isWaitingForLoot) {
        lootWaitRoutine = StartRoutine(WaitForEncounterLoot());
    }
    if (guildChallengeContent) {
        guildChallengeContent->ReShow();
    }
    if (festivalBossArenaContent) {
        festivalBossArenaContent->ReShow();
    }
    if (pvpTournamentContent && pvpTournamentContent->GetNode().IsActiveInHierarchy()) {
        pvpTournamentContent->ReShow();
    }
}

void PostGameMenu::EndLootSequence() {
    // The order matters: the prompt is tried just when no lesson came up, and the button is
    // enabled here just when neither did. After a lesson, CompleteTutorial enables it.
    if (ShowTutorials() || TryShowNavigationPrompt()) {
        return;
    }
    sharedContent->ContinueButton().SetActive(true);
    sharedContent->EnableButtonInteraction();
}

// Reports whether a popup really came up, not whether a lesson was due, because the caller leaves
// the continue button to the popup on a true result.
bool PostGameMenu::ShowTutorials() {
    if (userProgression == nullptr || !userProgression->ftueProgression->ShowHeroSpellPostGameTutorial()) {
        return false;
    }
    const MetaTutorial* tutorial = MetaTutorials::Find(universe, &MetaTutorials::heroSpells_PostGameTutorial);
    // The lesson is marked as shown when its popup closes, not when it opens.
    ShowBasicPopup(tutorial, "post_game_hero_spell", Bind(this, [this] {
                       userProgression->ftueProgression->SetHeroSpellPostGameTutorialShown();
                       CompleteTutorial();
                   }));
    // It points at nothing of the screen: it leaves the loot's figures in sight, and stands over the header where
    // the screen has no room elsewhere.
    if (currentTutorial != nullptr) {
        auto [inSight, atNeed] = WhatLessonsLeaveInSight();
        currentTutorial->KeepClearOf(std::move(inSight), std::move(atNeed));
    }
    // Without its popup the walk ends as when no tutorial is due.
    return currentTutorial != nullptr;
}

void PostGameMenu::ShowBasicPopup(const MetaTutorial* metaTutorial, const std::string& tutorialDialogId,
                                  std::function<void()> onCloseCallback) {
    // Leaves currentTutorial as it was, which ShowTutorials reads to see whether there is a popup.
    if (metaTutorial == nullptr || menuSystems == nullptr || menuSetup == nullptr) {
        return;
    }
    DestroyTutorial();
    Globals* globals = Globals::GetDontCreate();
    currentTutorial = std::make_unique<BasicPopupContainer>(
        metaTutorial, *menuSystems, *menuSetup, globals != nullptr ? globals->heroGearManager.Get() : nullptr,
        tutorialDialogId);
    currentTutorial->Show(std::move(onCloseCallback));
}

void PostGameMenu::CompleteTutorial() {
    // The inner call that comes through the popup's callback finds currentTutorial already empty,
    // skips this block and goes straight to the button.
    if (currentTutorial != nullptr) {
        // The close runs this again through the popup's callback: the popup is taken first.
        std::unique_ptr<BasicPopupContainer> closing = std::move(currentTutorial);
        if (closing->IsOpen()) {
            closing->CloseAndTrack();
        }
        closing->Destroy();
        retiredTutorial = std::move(closing);
    }
    sharedContent->ContinueButton().SetActive(true);
    sharedContent->EnableButtonInteraction();
}

void PostGameMenu::DestroyTutorial() {
    if (currentTutorial != nullptr) {
        currentTutorial->Destroy();
        retiredTutorial = std::move(currentTutorial);
    }
}

std::pair<std::vector<Ref<const Node>>, std::vector<Ref<const Node>>> PostGameMenu::WhatLessonsLeaveInSight() const {
    // The loot's figures, the creatures' stones and the currency's row with their counts, are what the player came
    // to the end of the battle for: a lesson never covers them. The header, the win and the line-up, it leaves in
    // sight where the screen has room for it, and covers where it has none.
    std::vector<Ref<const Node>> inSight;
    if (gemLoot.Get() != nullptr) {
        inSight.emplace_back(gemLoot.Get());
    }
    // An empty currency row has no figures to protect, so it is not reserved and the lesson may
    // use its place.
    if (currencyLoot.Get() != nullptr && !currencyLoot->Children().empty()) {
        inSight.emplace_back(currencyLoot.Get());
    }
    std::vector<Ref<const Node>> atNeed;
    if (units.Get() != nullptr) {
        atNeed.emplace_back(units.Get());
    }
    if (sharedContent.Get() != nullptr && sharedContent->WinText() != nullptr) {
        atNeed.emplace_back(sharedContent->WinText());
    }
    return {std::move(inSight), std::move(atNeed)};
}

// Needs the merged loot, so it returns false when nothing has been gathered, and also for
// treasure-cave battles. A true result means that the prompt is up and the walk's end is left to
// it.
bool PostGameMenu::TryShowNavigationPrompt() {
    const Encounter* encounter = gameEndData != nullptr ? gameEndData->gameRoundValues.encounter.get() : nullptr;
    if ((encounter != nullptr && encounter->treasureCavesEncounter != nullptr) || !mergedLoot) {
        return false;
    }
    LootResult loot;
    for (const auto& [id, entry] : *mergedLoot) {
        // Entries without a config cannot be described as loot items and are left out.
        if (entry.itemAmountVisuals.itemVisuals.HasConfig()) {
            loot.items.emplace_back(entry.itemAmountVisuals.itemVisuals.config, entry.itemAmountVisuals.amount,
                                    RewardItemProperties::Create(entry.boosted));
        }
    }
    NavigationPrompt* prompt = menuSystems->GetNavigationPrompt();
    const MetaTutorial* guide =
        MetaTutorials::Find(menuSystems->menuReference.universe, &MetaTutorials::postGameMenuNavigationPromptTutorial);
    auto [inSight, atNeed] = WhatLessonsLeaveInSight();
    return prompt != nullptr && prompt->TryShow(guide, &loot,
                                                Bind(this,
                                                     [this] {
                                                         // The tap may come after the screen has closed or
                                                         // its callbacks have been cleared, so both are
                                                         // checked at that moment.
                                                         if (GetNode().IsActive() && callbacks.onNavigateCallback) {
                                                             RunAndClear(&Callbacks::onNavigateCallback);
                                                         }
                                                     }),
                                                std::move(inSight), std::move(atNeed));
}

// The walk's questions

std::optional<PostGameMenu::LootObject> PostGameMenu::GetNextLootObject() const {
    // Returns the neighbour in the list, whichever pass is running, so it may be an entry that
    // this pass goes over. It is a copy, for the same reason as the current one.
    if (IsLastLootItem()) {
        return std::nullopt;
    }
    return lootObjects.at(currentLootItemIndex + 1);
}

// With 3 entries the index goes 0, 1, 2 and wraps to 0 with firstIteration cleared; the second
// time it stops at 3, where HasMoreLootItems turns false. An empty list is not consumed at all, so
// firstIteration stays true and loot that comes late into it still gets both passes.
void PostGameMenu::ConsumeCurrentLootObject() {
    ++currentLootItemIndex;
    if (firstIteration && currentLootItemIndex >= static_cast<int>(lootObjects.size())) {
        firstIteration = false;
        currentLootItemIndex = 0;
    }
}

// When true, the visuals and their config are both present, which callers count on when they
// dereference them.
bool PostGameMenu::IsGem(const LootObject& lootObject) const {
    return lootObject.itemAmountVisuals && IsCreatureStone(*lootObject.itemAmountVisuals);
}

// Adds the battle's experience to the hero's current record, so the answer holds just while that
// experience has not been applied.
bool PostGameMenu::WillHeroLevelUp() const {
    return gameEndData && gameEndData->xpGained >= 1 && userProgressionData != nullptr &&
           userProgressionData->hero.WillLevelUp(gameEndData->xpGained);
}

bool PostGameMenu::WillHeroLevelUpFromPendingXp() const {
    // Before the walk has made the experience's entry, the experience is still to come too.
    return (!heroXpGathered || GotHeroXp() || heroXpInFlight) && WillHeroLevelUp();
}

bool PostGameMenu::GotDiskXp() const {
    return gameEndData && gameEndData->actualDiskXpGained >= 1 && !hasShownDiskXpCountUp;
}

// Unlike the hero's, the disk's record already includes this battle's gain. The gain is therefore
// taken back off, and a different level before it means that the walk has a level-up to show.
bool PostGameMenu::WillDiskLevelUpOrUnlock() const {
    if (hasShownDiskXpCountUp || !gameEndData || userProgression == nullptr) {
        return false;
    }
    bool unlockedNow = false;
    userProgression->heroSpellsProgression->IsHeroSpellsFeatureUnlocked(unlockedNow);
    if (unlockedNow) {
        return true;
    }
    const HeroSpellsProgressionData& spells = userProgressionData->heroSpells;
    const LevelXpTable::LevelAndXp before = gameConfig->playerAttunementXpTable->GetLevelAndXpAfter(
        spells.attunementLevel, spells.attunementXp, -gameEndData->actualDiskXpGained);
    return before.level != spells.attunementLevel;
}

// Asked once, at the start of the walk, to decide whether the continue button may be enabled
// early. Stones in the popup are not in lootObjects and so do not count.
bool PostGameMenu::WillTriggerImportantEvent() const {
    if (WillHeroLevelUpFromPendingXp() || WillDiskLevelUpOrUnlock()) {
        return true;
    }
    for (const LootObject& entry : lootObjects) {
        if (!IsGem(entry)) {
            continue;
        }
        const ItemConfig& config = *entry.itemAmountVisuals->itemVisuals.config;
        // The same cases that send a stone to CreatureRevealSequence: the first stones of a
        // creature, or enough to summon it. With 30 needed, 0 and 5 won counts, 10 and 5 won does
        // not, and 28 and 5 won does.
        if (!IsCollected(config) &&
            (entry.inventoryBeforeReward == 0 ||
             entry.inventoryBeforeReward + entry.itemAmountVisuals->amount >= GemsToUnlock(config))) {
            return true;
        }
    }
    if (universe == nullptr || userProgression == nullptr) {
        return false;
    }
    // Last come the items whose arrival would make the navigation prompt appear at the end, which
    // the player should not miss by leaving early.
    return std::ranges::any_of(lootObjects, [this](const LootObject& entry) {
        return entry.itemAmountVisuals && entry.itemAmountVisuals->itemVisuals.HasConfig() &&
               NavigationPrompt::WillLootItemTriggerTutorial(*entry.itemAmountVisuals->itemVisuals.config, *universe,
                                                             *userProgression);
    });
}

}  // namespace grix
