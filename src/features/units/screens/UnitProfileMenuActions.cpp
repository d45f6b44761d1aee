/*
 * Carries out what the player does on the unit profile: filling gem slots, ranking a unit up and
 * summoning it. A tap on a slot goes from OnRuneClicked through ShowRune's card to TryApplyRune
 * and FillRuneSlot, while RankUp and OnSummonButton are entered directly. Each action changes the
 * progression data or the pending reward first and then starts a routine that shows the result.
 * The routines share the in-sequence flags, which hold back further actions while they run, so a
 * path that ends a sequence has to release its flag. Experience from slots and rank-ups goes
 * through TriggerXpReward, which may close the profile for a level-up and open it again.
 */
#include <algorithm>
#include <memory>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "battle/definitions/skills/SkillDefinition.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/StandardAssets.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/heroes/LevelXpTable.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitPresentation.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProfileMenuRankUpSection.h"
#include "features/units/screens/UnitProfileMenuSetup.h"
#include "features/units/screens/UnitProgressBar.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "presentation/sound/SoundPlayer.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/GameModeLineups.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/animation/MenuReward.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

namespace {

/// How long the shard bar counts the shards of a fill away, and the pause after it.
constexpr float kSlotInCountSeconds = 1;
// Waited after the gem's Spawn trigger and before the shard bar starts to count.
constexpr float kSlotInSpawnSeconds = 0.1f;
/// How long a summoned unit is shown over the backdrop before the screen comes back.
constexpr float kCollectSeconds = 5;
// Depth of the backdrop in CollectSequence; the one in RankUpSequence is shown without a depth.
constexpr int kBackdropDepth = 450;

// An unset reference is skipped, so callers need no test of their own.
void SetActive(OptionalRef<Node>& node, bool active) {
    if (node) {
        node->SetActive(active);
    }
}

}  // namespace

// Puts the screen back to rest whatever was playing. A routine that is stopped halfway never
// reaches its own clean-up, so the flags are cleared by hand here; an inSlotInSequence left set,
// for instance, would keep CanRankUp false the next time the profile is used.
void UnitProfileMenu::OnDisable() {
    HoldToastsBack(false);
    EndMaxedOutSequenceAtOnce(false);
    ShowSheetGrounds(true);
    animateNewlyEquippedIdol = false;
    inRankUpSequence = false;
    inSlotInSequence = false;
    inMaxedOutSequence = false;
    onTapToContinue = {};
    if (maxedOutTapGroup) {
        maxedOutTapGroup->SetActive(false);
    }
    if (!modelRoot->IsActive()) {
        ShowTheCreaturesStand(true);
    }
    StopAllRoutines();
}

// Gem slots

const std::vector<Ref<RuneHolder>>* UnitProfileMenu::FetchRuneHolderRarity(Rarity rarity) const {
    switch (rarity) {
        case Rarity::Common:
            return &commonRuneHolders;
        case Rarity::Rare:
            return &rareRuneHolders;
        case Rarity::Epic:
            return &epicRuneHolders;
        case Rarity::Legendary:
            return &legendaryRuneHolders;
        case Rarity::Mythical:
            return &mythicalRuneHolders;
        // Poor and Uncommon end here too. PopulateRunes leaves runeHolders as it is when it gets
        // null.
        default:
            return nullptr;
    }
}

// Rebuilds the slots for one rank: old models and taps go first, then each upgrade of the rank
// gets a slot and, where one exists, a holder. Without a unit, an upgrade table or a collected
// unit the list stays empty. Whether a slot is filled is not decided here but in UpdateRunes.
void UnitProfileMenu::PopulateRunes(int rank) {
    for (RuneSlot& slot : runeSlots) {
        if (Node* rune = slot.rune.Get()) {
            rune->Destroy();
        }
    }
    runeSlots.clear();
    // These are still the holders of the last call. They have to be hidden and unsubscribed before
    // runeHolders is replaced below, or the holders of another rarity would stay visible and keep
    // reacting to taps.
    for (const Ref<RuneHolder>& holder : runeHolders) {
        holder->GetNode().SetActive(false);
        holder->button->onClick.Unsubscribe(this);
    }
    if (unit == nullptr) {
        return;
    }
    if (const std::vector<Ref<RuneHolder>>* holders = FetchRuneHolderRarity(unit->rarity);
        holders != nullptr && !holders->empty()) {
        runeHolders = *holders;
    }
    if (!unit->upgradeTable || !IsUnitCollected()) {
        return;
    }
    const std::vector<UnitUpgradeSlot>& upgrades = unit->upgradeTable->GetUpgradesForRank(rank);
    const std::string group = GetAssetBundleGroup(unit);
    const bool fan = unit->rarity == Rarity::Poor || unit->rarity == Rarity::Uncommon;
    const float count = static_cast<float>(upgrades.size());
    for (size_t i = 0; i < upgrades.size(); ++i) {
        RuneSlot slot;
        slot.runeSlot = static_cast<int>(i);
        slot.upgradeSlot = upgrades[i];
        slot.item = userProgression->universe.GetRuneItem(upgrades[i].upgrade, unit->element);
        RuneHolder* holder = i < runeHolders.size() ? runeHolders[i].Get() : nullptr;
        // A rank with more upgrades than holders keeps the slot, without a holder, a model or a tap.
        if (holder != nullptr) {
            if (const Node* blueprint = slot.item != nullptr ? slot.item->LoadBlueprint(group) : nullptr) {
                if (Node* rune = RenderUtil::InstantiateBlueprint(blueprint, holder->hole.Get())) {
                    rune->SetLocalPosition({0, 0, 0});
                    rune->SetLocalScale(1);
                    rune->SetLocalRotation(Quaternion(1, 0, 0, 0));
                    RenderUtil::SetLayerRecursive(*rune, engine::Layers::kUi);
                    // Models wait hidden until UpdateRunes finds the slot filled or SlotInSequence
                    // plays the gem's arrival.
                    rune->SetActive(false);
                    slot.rune = rune;
                }
            }
            holder->GetNode().SetActive(true);
            if (fan) {
                // Without a layout of their own, the slots of the lowest rarities fan out around the unit.
                const float degrees = 180 - (static_cast<float>(i) - (count - 1) / 2) * 25;
                // Neighbours stand 25 degrees apart, centred on 180: three slots get 205, 180 and
                // 155 degrees, two get 192.5 and 167.5.
                holder->GetNode().SetLocalRotation(glm::angleAxis(glm::radians(degrees), Vector3(0, 1, 0)));
            }
            // The tap keeps the index and not the slot, because runeSlots is still growing here
            // and is rebuilt on the next call, which would leave a reference to an element
            // dangling.
            const int index = static_cast<int>(i);
            holder->button->onClick.Subscribe(this, [this, index] { OnRuneClicked(index); });
        }
        runeSlots.push_back(slot);
    }
}

// Brings slot flags and visuals in line with the unit's record; without a unitConfig every slot
// counts as empty. Passing disable clears canAdd, and with it the highlight, but leaves available
// alone, which is what OnRuneClicked goes by.
void UnitProfileMenu::UpdateRunes(bool disable) {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    const bool available = unit != nullptr && units.CanUpgradeUnit(unit);
    for (RuneSlot& slot : runeSlots) {
        slot.filled = unitConfig && std::ranges::find(unitConfig->filledRuneSlots, slot.runeSlot) !=
                                        unitConfig->filledRuneSlots.end();
        slot.available = available;
        slot.canAdd = !slot.filled && !disable && available;
        // The flags above are set for a slot without a holder as well; there is just nothing to
        // draw for it.
        if (slot.runeSlot >= static_cast<int>(runeHolders.size())) {
            continue;
        }
        RuneHolder& holder = *runeHolders[slot.runeSlot];
        const engine::Sprite* icon = slot.item != nullptr ? slot.item->icon.Get() : nullptr;
        if (icon != nullptr) {
            holder.symbol->SetSprite(icon);
        }
        // An empty slot shows a faint outline of its gem; a filled one the gem's model, or without a model the gem at
        // full strength.
        Node* rune = slot.rune.Get();
        if (rune != nullptr && rune->IsActive() != slot.filled) {
            rune->SetActive(slot.filled);
        }
        holder.symbol->GetNode().SetActive(!slot.filled || rune == nullptr);
        holder.symbol->SetColor(slot.filled ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0.3f));
        holder.hole->SetActive(slot.filled);
        holder.tutorialHighlight->SetActive(!slot.filled && slot.canAdd);
    }
}

// Sorts a tap by the state of its slot: a filled one opens a card for reading, an empty one the
// card that offers the slot-in. Taps during a sequence or with an index outside runeSlots are
// dropped.
void UnitProfileMenu::OnRuneClicked(int index) {
    if (IsInSequence() || index < 0 || index >= static_cast<int>(runeSlots.size())) {
        return;
    }
    const RuneSlot& slot = runeSlots[index];
    ItemCard* card = menuSystems->GetItemCardPopupSimple();
    if (card == nullptr) {
        return;
    }
    const int slotInXp =
        unitConfig ? userProgression->userProgressionData.units.GetSlotInXpRewardAtRank(unit, unitConfig->rank) : 0;
    // Relies on the slot having a holder, which is why PopulateRunes subscribes taps for those
    // slots alone.
    RectTransform* target = runeHolders[index]->button->GetNode().FindRect();
    if (slot.filled) {
        // In cheat mode, left Control with a tap empties a filled slot again.
        if (IsCheatMode() && engine::Input::GetKey(engine::KeyCode::LeftControl)) {
            userProgression->unitProgression->Cheat_ClearRuneSlotOnUnit(unit, slot.runeSlot);
            UpdateUnit(false, false);
            return;
        }
        // A guide on the screen asks for something else; a filled slot has nothing to do for it.
        if (tutorialPopup != nullptr) {
            return;
        }
        // No action, no price and no shards are passed, so this card informs about the gem without
        // offering a slot-in.
        card->ShowGemSlot({slot.item, slot.upgradeSlot}, target, {}, true, 0, true, true, slotInXp, -1, 0, nullptr);
        return;
    }
    if (IsCheatMode() && engine::Input::GetKey(engine::KeyCode::LeftControl)) {
        if (slot.available) {
            FillRuneSlot(slot.runeSlot, true);
        } else {
            // Adds just the difference: with 10 shards needed and 4 owned, 6 are asked for.
            userProgression->unitProgression->Cheat_AddMissingItems(false, unit->gem,
                                                                    GetShardsNeeded() - GetOwnedShards(), true, 0);
            userProgression->userProgressionData.SaveAfterFrame();
            UpdateUnit(false, false);
        }
        return;
    }
    ShowRune(slot, slot.available);
}

// Collects price, experience and stones for the card and hands it TryApplyRune as its action. The
// action captures index and cost by value, since the slots can be rebuilt while the card is open.
// The price is therefore the one read when the card opened.
void UnitProfileMenu::ShowRune(const RuneSlot& slot, bool applyInteractable) {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    const int rank = unitConfig ? unitConfig->rank : 0;
    const int cost = units.GetSlotInGoldCostAtRank(unit, rank);
    // The unit's own price, beside which the card shows a live event's discount.
    const int standardSlotInGoldCost =
        unit->unitRankCostReward != nullptr ? unit->unitRankCostReward->GetCostRewardAtRank(rank).slotInGoldCost : -1;
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    // Diamonds that can be traded in count here, whereas TryApplyRune compares gold alone. The
    // card can thus show the price as affordable and the press still lead to the offer for the
    // missing gold.
    const bool canAfford =
        userProgression->userProgressionData.items.HasItemAmountsWithDiamondTradeIn({ItemAmountConfig(gold, cost)});
    const int slotInXp = units.GetSlotInXpRewardAtRank(unit, rank);
    const int index = slot.runeSlot;
    // The stones that the slot-in takes stand beside their count: the stone's model, or else its picture as the
    // find button shows it.
    const Item* shard = unit->gem != nullptr ? unit->gem->GetItemAsset() : nullptr;
    const Node* shardModel = shard != nullptr ? shard->LoadBlueprint(GetAssetBundleGroup(unit)) : nullptr;
    const bool shardPicture = shardModel == nullptr && canRankUpShardImage && shard != nullptr;
    if (shardPicture) {
        shardModel = &canRankUpShardImage->GetNode();
    }
    ItemCard& card = *menuSystems->GetItemCardPopupSimple();
    // Slot in stays pressable without the stones, whose count shows red: the press then leads to where they are
    // found, where it did nothing.
    const bool hasStones = GetOwnedShards() >= GetShardsNeeded();
    card.ShowGemSlot({slot.item, slot.upgradeSlot}, runeHolders[index]->button->GetNode().FindRect(),
                     Bind(this, [this, index, cost](const ItemConfig*) { TryApplyRune(index, cost); }),
                     applyInteractable || !hasStones, cost, canAfford, applyInteractable, slotInXp,
                     standardSlotInGoldCost, GetShardsNeeded(), shardModel);
    // The picture comes from the find button, where it may be hidden or placed off centre, so the
    // card's first child is switched on and moved to the middle.
    if (shardPicture && card.gemCostGemContainer->ChildCount() > 0) {
        Node& picture = card.gemCostGemContainer->GetChild(0);
        picture.SetActive(true);
        if (auto* rect = picture.GetComponent<RectTransform>()) {
            rect->SetAnchoredPosition({0, 0});
        }
    }
}

// Checks stones first, then gold, and fills the slot when both suffice. Cheat mode skips the check
// for stones but not the one for gold.
void UnitProfileMenu::TryApplyRune(int index, int slotInGoldCost) {
    if (GetOwnedShards() < GetShardsNeeded() && !IsCheatMode()) {
        if (ItemCard* card = menuSystems->GetItemCardPopupSimple(false)) {
            card->Close();
        }
        FindButtonPressed();
        return;
    }
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    const int owned = userProgression->userProgressionData.items.GetAmountOf(gold);
    if (owned < slotInGoldCost) {
        // At a cost of 500 with 300 owned, the popup asks for 200. Its retry enters this method
        // again from the top, so stones and gold are both checked anew after the purchase.
        ShowNotEnoughGold(slotInGoldCost - owned, PurchaseContext::CreatureGemSlotIn,
                          [this, index, slotInGoldCost] { TryApplyRune(index, slotInGoldCost); });
        return;
    }
    FillRuneSlot(index, IsCheatMode());
    // The card closes whether or not the slot could be filled.
    if (ItemCard* card = menuSystems->GetItemCardPopupSimple(false)) {
        card->Close();
    }
}

// Books the upgrade and then starts its animation. When UpgradeUnit refuses, it returns false and
// the screen stays as it was.
bool UnitProfileMenu::FillRuneSlot(int index, bool cheat) {
    // Both numbers have to be read before UpgradeUnit spends the stones, because the bar counts
    // down from the amount owned before.
    const int shardsBefore = GetOwnedShards();
    const int shardsUsed = GetShardsNeeded();
    const bool upgraded = userProgression->unitProgression->UpgradeUnit(unit, index, cheat, false);
    if (!upgraded) {
        return false;
    }
    StartRoutine(SlotInSequence(index, shardsBefore, shardsUsed));
    UpdateUnit(false, false);
    return true;
}

// Shows an upgrade that is already booked: the gem arrives, the shard bar counts down, a unit that
// is now complete celebrates, and the experience flies off last. The shard counts come in as
// parameters because the record has moved on by now.
engine::Routine UnitProfileMenu::SlotInSequence(int index, int shardsBefore, int shardsUsed) {
    inSlotInSequence = true;
    if (soundPlayer != nullptr && unit != nullptr) {
        soundPlayer->OnGemApply(unit->rarity);
    }
    if (unitView->GetUnit() != nullptr) {
        unitView->GetUnit()->TriggerCheer();
    }
    if (index >= 0 && index < static_cast<int>(runeSlots.size())) {
        if (Node* rune = runeSlots[static_cast<size_t>(index)].rune.Get()) {
            // The model has been hidden since PopulateRunes, so it is switched on before its
            // animator gets the trigger.
            rune->SetActive(true);
            if (auto* animator = rune->GetComponent<engine::Animator>()) {
                animator->SetTrigger("Spawn");
            }
        }
    }
    co_await engine::Wait::Seconds(kSlotInSpawnSeconds);

    shardProgressBar->GetNode().SetActive(true);
    shardProgressBar->IncreaseShardCount(shardsBefore, shardsBefore - shardsUsed, shardsUsed, kSlotInCountSeconds, 0,
                                         nullptr, {}, {});
    co_await engine::Wait::Seconds(kSlotInCountSeconds);
    // Fixes the bar at the end value of the count: with 12 shards before and 5 used, it stands at
    // 7 against a need of 5.
    shardProgressBar->SetProgress(static_cast<float>(shardsBefore - shardsUsed), shardsUsed, true);

    // With the last slot of the highest rank filled no rank-up can follow, so the closing
    // celebration plays here, and to its end, before any experience is given.
    if (IsMaxRank() && IsAllRuneSlotsFilled()) {
        co_await MaxedOutSequence(shardsBefore - shardsUsed, shardsUsed);
    }

    const int xp = GetSlotInXpReward();
    const bool reward = xp > 0 && MenuOf(menuSystems->topBar, false) != nullptr && XpItem() != nullptr;
    // The flag is released here unless a level-up follows. In that case it stays set, so that
    // CanRankUp keeps refusing until the level-up has taken over the screen.
    if (!reward || !WillLevelUp(xp)) {
        inSlotInSequence = false;
    }
    UpdateUnit(false, false);
    co_await engine::Wait::Seconds(1);
    if (!reward) {
        co_return;
    }
    const Vector3 from = index >= 0 && index < static_cast<int>(runeHolders.size())
                             ? runeHolders[index]->GetNode().Position()
                             : GetNode().Position();
    TriggerXpReward(xp, from, -3, {});
}

// Sends experience from a point on the screen to the top bar and gets the profile out of the way
// of a level-up. The first callback closes the profile, the second opens it again and then calls
// onReopened. Without a top bar or an experience item it returns without calling onReopened, so a
// caller that depends on that call has to test for both first.
void UnitProfileMenu::TriggerXpReward(int xp, Vector3 from, float zOffset, std::function<void()> onReopened) {
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    const Item* xpItem = XpItem();
    if (topBar == nullptr || xpItem == nullptr) {
        return;
    }
    // Close handler and unit are kept as copies, because the profile is closed in between and has
    // to come back with the same unit and the same opener.
    std::function<void()> keptClose = onClose;
    const UnitTypeConfig* shown = unit;
    reopenAfterLevelUp = false;
    topBar->TriggerReward(*xpItem, xp, from, false,
                          Bind(this,
                               [this] {
                                   // A profile that the player left while the experience flew stays closed, and
                                   // its opener has been told once.
                                   reopenAfterLevelUp = IsOpen();
                                   if (reopenAfterLevelUp) {
                                       // Emptied before Close, so that the opener is not told of a
                                       // closing that is only temporary; Show puts the kept
                                       // handler back.
                                       onClose = {};
                                       Close();
                                   }
                               }),
                          Bind(this,
                               [this, shown, keptClose, onReopened] {
                                   if (PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop(false)) {
                                       backdrop->Close();
                                   }
                                   // The profile was already closed when the level-up came.
                                   // Nothing is reopened and onReopened is not called, so the
                                   // flags that the sequences left set are released here.
                                   if (!reopenAfterLevelUp) {
                                       inRankUpSequence = false;
                                       inSlotInSequence = false;
                                       return;
                                   }
                                   reopenAfterLevelUp = false;
                                   Show(shown, keptClose, false, nullptr);
                                   if (onReopened) {
                                       onReopened();
                                   }
                               }),
                          {}, true, zOffset);
}

int UnitProfileMenu::GetSlotInXpReward() const {
    return unitConfig ? userProgression->userProgressionData.units.GetSlotInXpRewardAtRank(unit, unitConfig->rank) : 0;
}

// Counts xp on top of the level progress recorded now, so callers ask before they send the reward.
// Without a level table the answer is no.
bool UnitProfileMenu::WillLevelUp(int xp) const {
    const UserProgressionData& record = userProgression->userProgressionData;
    const LevelXpTable* table = gameConfig->playerLevelXpTable.get();
    return table != nullptr && table->WillChangeLevelAfter(record.hero.level, record.hero.xpOnLevel, xp);
}

const Item* UnitProfileMenu::XpItem() const {
    const StandardItems* standard = userProgression->universe.standardItems;
    return standard != nullptr ? standard->xpItem : nullptr;
}

// Rank-up

bool UnitProfileMenu::CanRankUp() const {
    // A rank-up must not start underneath an open level-up menu.
    if (const LevelUpMenu* levelUp = menuSystems->GetLevelUpMenu(false)) {
        if (levelUp->IsOpen()) {
            return false;
        }
    }
    // An empty list is refused explicitly, since PopulateRunes leaves it empty for a unit that is
    // not collected or has no upgrade table.
    if (unit == nullptr || IsMaxRank() || runeSlots.empty() || !IsAllRuneSlotsFilled()) {
        return false;
    }
    return !inSlotInSequence;
}

void UnitProfileMenu::OnRankUpButton() {
    RankUp();
}

// Books the rank-up first and plays it afterwards. A refusal by the progression is answered with
// the gold offer: at a price of 1000 with 650 owned, it asks for 350, and its retry runs every
// check here again.
void UnitProfileMenu::RankUp() {
    if (!CanRankUp()) {
        return;
    }
    UnitProgressionData& units = userProgression->userProgressionData.units;
    // Read before the rank changes; the tutorial test and the price of a refused rank-up both need
    // the old rank.
    const int rankBefore = units.GetUnitRank(unit);
    const std::vector<const UnitType*>& tutorialUnits = userProgression->universe.GetRankUpTutorialUnits();
    const auto found = std::ranges::find(tutorialUnits, unit->GetUnitAsset());
    // The tutorial belongs to the first rank-up of a listed unit: with a start rank of 0 it shows
    // when leaving rank 0, but no longer when leaving rank 1.
    const bool showAbilityTutorial = found != tutorialUnits.end() && rankBefore <= unit->startRank;
    if (found != tutorialUnits.end()) {
        rankUpIndexForTutorials = static_cast<int>(found - tutorialUnits.begin());
    }
    if (!userProgression->unitProgression->RankUp(unit)) {
        const int price = units.GetRankUpGoldCostAtRank(unit, rankBefore);
        const int owned = userProgression->userProgressionData.items.GetAmountOf(gameConfig->standardItems.goldItem);
        ShowNotEnoughGold(price - owned, PurchaseContext::CreatureRankUp, [this] { RankUp(); });
        return;
    }
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->Open(false, true);
    }
    // Set ahead of UpdateUnit, so that this refresh already sees a rank-up running.
    inRankUpSequence = true;
    UpdateUnit(true, true);
    StartRoutine(RankUpSequence(showAbilityTutorial));
}

// Plays a rank-up that is already booked, in a fixed order: backdrop, celebration, ability popup,
// return of the screen, unlock effect, experience. Every way out has to lead to EndRankUpSequence
// or to the callbacks of TriggerXpReward, or inRankUpSequence would stay set.
engine::Routine UnitProfileMenu::RankUpSequence(bool showAbilityTutorial) {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    const int newRank = units.GetUnitRank(unit);
    // The reward belongs to the rank just left, and the record already holds the new one: reaching
    // rank 2 pays the reward of rank 1. The lower bound keeps the lookup from going below rank 0.
    const int xp = units.GetRankUpXpRewardAtRank(unit, std::max(0, newRank - 1));
    PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop();
    // Below the profile, as the last of the group under the popups'; the sheet's own ground gives way to it.
    if (backdrop != nullptr) {
        ShowSheetGrounds(false);
        // Notes that the backdrop was put up here, so that EndRankUpCelebration closes it and
        // leaves one shown by others alone.
        rankUpShowsBackdrop = true;
        backdrop->ShowModal(menuSetup->GetSummonBackgroundTopColor(unit->element),
                            menuSetup->GetSummonBackgroundMiddleColor(unit->element),
                            menuSetup->GetSummonBackgroundBottomColor(unit->element), false, {}, ModalGroup::SlideUps,
                            nullptr);
    }
    co_await engine::Wait::Seconds(0.5f);

    BeginRankUpCelebration();
    if (rankUpSequence) {
        rankUpSequence->StartSequence(unit->GetUnitAsset(), unitView->GetUnit(), soundPlayer, rankupJingle,
                                      unit->rarity);
    }
    if (unitView->GetUnit() != nullptr) {
        co_await engine::Wait::Seconds(unitRankUpCheerDelay);
        // Looked up again, because the shown unit may be gone after the wait.
        if (unitView->GetUnit() != nullptr) {
            unitView->GetUnit()->TriggerCheer();
        }
    }
    UpdateBasePlate();
    co_await engine::Wait::Seconds(GetSetup().startRankUpToAbilityPopup);

    // Rank 1 presents the unit's first spell and rank 2 its first attack. At any other rank, or
    // when the list is empty, upgradeMenu stays null and the reward effect further down is
    // skipped.
    const bool attackReward = newRank == 2;
    const bool spellReward = newRank == 1;
    ShowUpgradeMenu* upgradeMenu = nullptr;
    const UnitType* asset = unit->GetUnitAsset();
    if ((attackReward || spellReward) && asset != nullptr) {
        const std::vector<const SkillDefinition*>& skills = attackReward ? asset->attacks : asset->spells;
        upgradeMenu = !skills.empty() ? menuSystems->GetShowUpgradeMenu() : nullptr;
        if (upgradeMenu != nullptr) {
            upgradeMenu->ShowAbilityRankUp(skills.front(), 0, ShowUpgradeMenu::AbilityChange::Unlock, unit,
                                           attackReward ? UnitAbility::Attack : UnitAbility::Spell,
                                           GetSetup().abilityPopupCloseDelay, GetSetup().abilityPopupCloseDuration);
            co_await engine::Wait::While([upgradeMenu] { return upgradeMenu->IsOpen(); });
        }
    }

    // Has to come before the experience is sent, because the celebration closed the top bar that
    // the experience flies to.
    EndRankUpCelebration();
    co_await engine::Wait::Seconds(GetSetup().tapToTriggerAbilityEffect);

    if (upgradeMenu != nullptr) {
        OptionalRef<MenuReward>& widget = attackReward ? attackRewardWidget : spellRewardWidget;
        if (widget) {
            // The effect starts from the popup's icon although the popup has closed by now, so its
            // nodes still have to exist at this point.
            widget->ShowReward(upgradeMenu->GetIconContainer()->Position(), "", 10, 0);
        }
        co_await engine::Wait::Seconds(GetSetup().triggerAbilityEffectToUnlockEffect);
    }
    PopulateSpells(unitConfig ? unitConfig->rank : newRank, true);
    co_await engine::Wait::Seconds(GetSetup().unlockEffectToXpReward);

    // TriggerXpReward would return silently in the last two cases and never call back, so the
    // sequence is ended here.
    if (xp <= 0 || MenuOf(menuSystems->topBar, false) == nullptr || XpItem() == nullptr) {
        EndRankUpSequence(showAbilityTutorial);
        co_return;
    }
    Node* from = rankUpSection->GetXpRewardTransform();
    // Asked before the reward goes out, since the recorded experience may have changed once the
    // wait below is over.
    const bool levelsUp = WillLevelUp(xp);
    TriggerXpReward(xp, from != nullptr ? from->Position() : GetNode().Position(), -1,
                    [this, showAbilityTutorial] { EndRankUpSequence(showAbilityTutorial); });
    if (backdrop != nullptr) {
        RenderUtil::SetSortingLayer(backdrop->GetNode(), "Default");
    }
    co_await engine::Wait::Seconds(0.8f);
    // On a level-up the callback given to TriggerXpReward ends the sequence after the profile has
    // reopened; ending it here too would run the closing steps twice.
    if (!levelsUp) {
        EndRankUpSequence(showAbilityTutorial);
    }
}

// Clears the screen around the unit; EndRankUpCelebration is its counterpart. Whether the top bar
// was open is remembered, so that one that was closed before does not appear afterwards.
void UnitProfileMenu::BeginRankUpCelebration() {
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    rankUpClosedTopBar = topBar != nullptr && topBar->IsOpen();
    if (rankUpClosedTopBar) {
        topBar->Close();
    }
    SetActive(backgroundGroup, false);
    uiGroup->SetActive(false);
    ShowOverlay(false);
    ShowStatsGroup(false);
    // Nothing of the screen is to be pressed while the unit is celebrated: the way out comes back with the screen.
    backButton->GetNode().SetActive(false);
    ShowNavigationArrows(false);
}

void UnitProfileMenu::ShowStatsGroup(bool shown) {
    // Faded, the stats keep their place in the sheet, so that nothing below them moves up into the celebration.
    if (engine::CanvasGroup* group = statsGroup ? statsGroup->GetComponent<engine::CanvasGroup>() : nullptr) {
        group->SetAlpha(shown ? 1 : 0);
        // At zero alpha the stats would still catch touches, so these are switched off along with
        // the picture.
        group->SetBlocksRaycasts(shown);
    }
}

// Brings back what BeginRankUpCelebration and the backdrop took away. The two flags tell whether
// top bar and backdrop were touched at all, and both are cleared for the next rank-up.
void UnitProfileMenu::EndRankUpCelebration() {
    if (TopBar* topBar = rankUpClosedTopBar ? MenuOf(menuSystems->topBar, false) : nullptr) {
        topBar->Show();
    }
    rankUpClosedTopBar = false;
    if (PostGameBackdrop* backdrop = rankUpShowsBackdrop ? menuSystems->GetPostGameBackdrop(false) : nullptr;
        backdrop != nullptr && backdrop->IsOpen()) {
        backdrop->Close();
    }
    rankUpShowsBackdrop = false;
    ShowSheetGrounds(true);
    SetActive(backgroundGroup, true);
    uiGroup->SetActive(true);
    ShowOverlay(true);
    ShowStatsGroup(true);
    // Back button and arrows return by the rules that hold now and not by an earlier state, as a
    // tutorial may be waiting for the player by this time.
    backButton->GetNode().SetActive(!InTutorialWait());
    ShowNavigationArrows(hasNavigation && menuState == MenuState::ShowFullMenu && !waitForRankUp && !waitForUpgrade);
}

void UnitProfileMenu::EndRankUpSequence(bool showAbilityTutorial) {
    if (showAbilityTutorial) {
        ShowAbilityTutorial();
    }
    // Cleared before the section and the unit are refreshed, so that both are drawn for a screen
    // at rest.
    inRankUpSequence = false;
    if (unit != nullptr) {
        rankUpSection->Setup2(*unit, *userProgression, *gameConfig, userProgression->universe, *menuSetup);
    }
    UpdateUnit(false, false);
}

// Offers the missing gold. Accepting closes the popup and runs retry, declining just closes it. If
// no popup can be had, nothing happens and retry is not called.
void UnitProfileMenu::ShowNotEnoughGold(int missing, PurchaseContext context, std::function<void()> retry) {
    NotEnoughGoldPopup* popup = menuSystems->GetNotEnoughGoldPopup();
    if (popup == nullptr) {
        return;
    }
    popup->Show(missing, context,
                Bind(this,
                     [this, retry = std::move(retry)] {
                         if (NotEnoughGoldPopup* shown = menuSystems->GetNotEnoughGoldPopup(false)) {
                             shown->Close();
                         }
                         // Runs after the popup has closed, because the retry may find the gold
                         // still short and open the same popup again, which a later Close would
                         // take away.
                         retry();
                     }),
                Bind(this, [this] {
                    if (NotEnoughGoldPopup* shown = menuSystems->GetNotEnoughGoldPopup(false)) {
                        shown->Close();
                    }
                    // A player who will not pay gems for the gold is not held to the slot or the rank-up by its
                    // guide.
                    if (inWaitForUpgradeSequence || inWaitForRankUpSequence) {
                        guidedGoldOfferDeclined = true;
                    }
                }));
}

// Summoning

bool UnitProfileMenu::IsFtueSummonUnit() const {
    const Unlocks* unlocks = userProgression->universe.GetUnlocks();
    if (unlocks == nullptr || unit == nullptr) {
        return false;
    }
    const std::vector<const UnitType*>& first = unlocks->ftueUnlockedUnits;
    // Just the first two entries count: with three units listed, the third gives false. A shorter
    // list is searched to its end.
    for (size_t i = 0; i < first.size() && i < 2; ++i) {
        if (first[i] == unit->GetUnitAsset()) {
            return true;
        }
    }
    return false;
}

// Summons the shown unit, notes the summon on a pending reward, or forces it in cheat mode. A
// regular summon takes precedence over the other two. Afterwards the unit is shown alone until a
// tap, or over a backdrop for a set time, depending on menuState.
void UnitProfileMenu::OnSummonButton() {
    if (seasonalInfo) {
        seasonalInfo->GetNode().SetActive(false);
    }
    if (unit == nullptr) {
        return;
    }
    UnitProgressionData& units = userProgression->userProgressionData.units;
    const bool canSummon = units.CanSummonUnit(unit);
    // Without a pending reward and without the means to summon, cheat mode alone gets past this,
    // and then only for a unit not yet collected.
    if (delayedReward == nullptr && !canSummon && (!IsCheatMode() || IsUnitCollected())) {
        return;
    }
    if (canSummon) {
        userProgression->unitProgression->SummonUnit(unit, false, true);
    } else if (delayedReward != nullptr) {
        // The unit is only noted on the reward here; SummonUnit is not called for it.
        delayedReward->summonedUnits.push_back(unit);
    } else {
        userProgression->unitProgression->Cheat_SummonUnit(unit, false, true);
    }
    UpdateFtue();
    // Saved before the show starts and after UpdateFtue, so that leaving the app during the
    // animation loses neither the summon nor the change of lineup.
    userProgression->userProgressionData.SaveNow();

    timeWhenUnlocked = engine::Time::Now();
    if (menuState == MenuState::ShowUnitOnly) {
        RenderUtil::Animate(&GetNode(), "Summon");
    } else {
        StartRoutine(CollectSequence());
    }
    StartUnitSummonSequence();
    if (abilityHighlight) {
        abilityHighlight->SetActive(false);
    }
    summonButton->GetNode().SetActive(false);
    if (backBeforeSummon) {
        // The summoning plays to its end; whoever showed the creature hands the screen over afterwards.
        backBeforeSummon = false;
        backButton->GetNode().SetActive(false);
    }
    onSummonButtonComplete();
    UpdateUnit(false, true, delayedReward != nullptr);
    if (menuState == MenuState::ShowUnitOnly) {
        // Has to start after StartUnitSummonSequence: the routine waits while IsSummoning holds,
        // and started earlier it could find nothing running and allow the tap at once.
        StartRoutine(EnableTapToContinueSequence());
    }
}

// Puts a unit from the starting list into the default lineup of its element. Unlike
// IsFtueSummonUnit it searches the whole list, and it expects a unit to be set.
void UnitProfileMenu::UpdateFtue() {
    const Unlocks* unlocks = userProgression->universe.GetUnlocks();
    if (unlocks == nullptr ||
        std::ranges::find(unlocks->ftueUnlockedUnits, unit->GetUnitAsset()) == unlocks->ftueUnlockedUnits.end()) {
        return;
    }
    userProgression->unitProgression->UpdateLineup(unit->element, GameModeLineups::GetDefaultLineupId(), unit->id,
                                                   false, true);
}

void UnitProfileMenu::StartUnitSummonSequence() {
    ShowNavigationArrows(false);
    if (summoningSequence) {
        summoningSequence->StartSequence(unit, unitView->GetUnit());
    }
}

bool UnitProfileMenu::IsSummoning() const {
    return summoningSequence && summoningSequence->IsRunning();
}

// Presents the summoned unit over a backdrop for kCollectSeconds and then restores the screen. The
// top bar comes back only if it was open at the start.
engine::Routine UnitProfileMenu::CollectSequence() {
    ShowNavigationArrows(false);
    TopBar* topBar = MenuOf(menuSystems->topBar, false);
    const bool topBarWasOpen = topBar != nullptr && topBar->IsOpen();
    if (topBarWasOpen) {
        topBar->Close();
    }
    PostGameBackdrop* backdrop = menuSystems->GetPostGameBackdrop();
    if (backdrop != nullptr) {
        backdrop->ShowModal(false, {}, std::nullopt, true, ModalGroup::Popups, kBackdropDepth);
        // The backdrop was just placed in the Popups group, so the profile is shown in that group
        // too, to be ordered against it.
        menuSystems->modalManager.Show(*this, std::string(kTrackingId) + "_CollectSequence", kModalDepth, false, false,
                                       false, true, ModalGroup::Popups);
    }
    co_await engine::Wait::Seconds(kCollectSeconds);
    if (backdrop != nullptr) {
        backdrop->Close();
    }
    if (topBarWasOpen && topBar != nullptr) {
        topBar->Show();
    }
    menuSystems->modalManager.UpdateModalStack();
    UpdateUnit(false, true);
}

// Installs the handler for the tap right away but keeps the button locked and its text hidden
// until the summoning has played out. Without a summoning sequence IsSummoning is false and the
// tap is open at once.
engine::Routine UnitProfileMenu::EnableTapToContinueSequence() {
    onTapToContinue = [this] { OnTapToContinue_Summoning(); };
    summonCompletionToTrack = true;
    if (tapToContinueGroup) {
        tapToContinueGroup->SetActive(true);
    }
    if (tapToContinueButton) {
        tapToContinueButton->SetInteractable(false);
    }
    if (tapToContinueText) {
        tapToContinueText->SetActive(false);
    }
    while (IsSummoning()) {
        co_await engine::Wait::NextFrame();
    }
    if (tapToContinueButton) {
        tapToContinueButton->SetInteractable(true);
    }
    if (tapToContinueText) {
        tapToContinueText->SetActive(true);
    }
}

// Passes the tap to whichever handler is installed at the moment. A locked button blocks it; where
// there is no button, the handler alone decides.
void UnitProfileMenu::OnTapToContinue() {
    if (tapToContinueButton && !tapToContinueButton->IsInteractable()) {
        return;
    }
    if (onTapToContinue) {
        onTapToContinue();
    }
}

// The handler is dropped first, so that a second tap does nothing. The screen is then left through
// OnBackButton, the same way as with the Back button.
void UnitProfileMenu::OnTapToContinue_Summoning() {
    onTapToContinue = {};
    if (tapToContinueGroup) {
        tapToContinueGroup->SetActive(false);
    }
    OnBackButton();
}

void UnitProfileMenu::TrackSummonSequenceCompleted() {
    // Once for the summon of a unit shown alone, by the tap that goes on after it or the Back that took its place.
    if (!summonCompletionToTrack || unit == nullptr) {
        return;
    }
    // Cleared before the service is looked up, so a completion without a tracking service counts
    // as dealt with and is not reported later.
    summonCompletionToTrack = false;
    if (FtueTrackingService* tracking = FtueTrackingOf(menuSystems->services.gameServices)) {
        tracking->TrackSummonSequenceCompleted(unit->id);
    }
}

}  // namespace grix
