#include <algorithm>

#include "base/Bind.h"
#include "battle/definitions/UnitType.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/catalogue/Universe.h"
#include "content/units/UnitTypeConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/store/screens/NotEnoughGoldPopup.h"
#include "features/units/logic/UnitProgression.h"
#include "features/units/screens/UnitProfileMenu.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/battle/units/UnitViewDefinition.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemLooks.h"
#include "ui/widgets/popups/SwipeToClose.h"
#include "ui/widgets/units/MenuUnitView.h"

namespace grix {

namespace {

/// How long the shard bar counts the shards of a fill away, and the pause after it.
constexpr float kSlotInCountSeconds = 1;
constexpr float kSlotInSpawnSeconds = 0.1f;
constexpr float kRankUpSeconds = 2;

}  // namespace

void UnitProfileMenu::OnDisable() {
    inRankUpSequence = false;
    inSlotInSequence = false;
    StopAllRoutines();
}

// Gem slots

void UnitProfileMenu::PopulateRunes(int rank) {
    runeSlots.clear();
    for (const Ref<RuneHolder>& holder : runeHolders) {
        holder->GetNode().SetActive(false);
    }
    if (unit == nullptr || !unit->upgradeTable || !IsUnitCollected()) {
        return;
    }
    const std::vector<UnitUpgradeSlot>& upgrades = unit->upgradeTable->GetUpgradesForRank(rank);
    for (size_t i = 0; i < upgrades.size(); ++i) {
        RuneSlot slot;
        slot.runeSlot = static_cast<int>(i);
        slot.upgradeSlot = upgrades[i];
        slot.item = userProgression->universe.GetRuneItem(upgrades[i].upgrade, unit->element);
        runeSlots.push_back(slot);
        if (i < runeHolders.size()) {
            runeHolders[i]->GetNode().SetActive(true);
        }
    }
}

void UnitProfileMenu::UpdateRunes(bool disable) {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    const bool available = unit != nullptr && units.CanUpgradeUnit(unit);
    for (RuneSlot& slot : runeSlots) {
        slot.filled = unitConfig && std::ranges::find(unitConfig->filledRuneSlots, slot.runeSlot) !=
                                        unitConfig->filledRuneSlots.end();
        slot.available = available;
        slot.canAdd = !slot.filled && !disable && available;
        if (slot.runeSlot >= static_cast<int>(runeHolders.size())) {
            continue;
        }
        RuneHolder& holder = *runeHolders[slot.runeSlot];
        const engine::Sprite* icon = slot.item != nullptr ? slot.item->icon.Get() : nullptr;
        if (icon != nullptr) {
            holder.symbol->SetSprite(icon);
        }
        // A filled slot shows its gem at full strength, an empty one a faint outline of it.
        holder.symbol->SetColor(slot.filled ? Color(1, 1, 1, 1) : Color(1, 1, 1, 0.3f));
        holder.hole->SetActive(slot.filled);
        holder.tutorialHighlight->SetActive(!slot.filled && slot.canAdd);
    }
}

void UnitProfileMenu::OnRuneClicked(int index) {
    if (IsInSequence() || index < 0 || index >= static_cast<int>(runeSlots.size())) {
        return;
    }
    const RuneSlot& slot = runeSlots[index];
    ItemCard* card = menuSystems->GetSimpleItemCard();
    if (card == nullptr) {
        return;
    }
    const int slotInXp =
        unitConfig ? userProgression->userProgressionData.units.GetSlotInXpRewardAtRank(unit, unitConfig->rank) : 0;
    RectTransform* target = runeHolders[index]->button->GetNode().FindRect();
    if (slot.filled) {
        if (IsCheatMode() && engine::Input::GetKey(engine::KeyCode::LeftControl)) {
            userProgression->unitProgression->Cheat_ClearRuneSlotOnUnit(unit, slot.runeSlot);
            UpdateUnit(false, false);
            return;
        }
        card->ShowGemSlot({slot.item, slot.upgradeSlot}, target, {}, true, 0, true, true, slotInXp, -1, 0, nullptr);
        return;
    }
    if (IsCheatMode() && engine::Input::GetKey(engine::KeyCode::LeftControl)) {
        if (slot.available) {
            FillRuneSlot(slot.runeSlot, true);
        } else {
            userProgression->unitProgression->Cheat_AddMissingItems(false, unit->gem,
                                                                    GetShardsNeeded() - GetOwnedShards(), true, 0);
            UpdateUnit(false, false);
        }
        return;
    }
    ShowRune(slot, slot.available);
}

void UnitProfileMenu::ShowRune(const RuneSlot& slot, bool applyInteractable) {
    const UnitProgressionData& units = userProgression->userProgressionData.units;
    const int rank = unitConfig ? unitConfig->rank : 0;
    const int cost = units.GetSlotInGoldCostAtRank(unit, rank);
    const int standardCost =
        unit->unitRankCostReward != nullptr ? unit->unitRankCostReward->GetCostRewardAtRank(rank).slotInGoldCost : -1;
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    const bool canAfford =
        userProgression->userProgressionData.items.HasItemAmountsWithDiamondTradeIn({ItemAmountConfig(gold, cost)});
    const int slotInXp = units.GetSlotInXpRewardAtRank(unit, rank);
    const int index = slot.runeSlot;
    ItemCard& card = *menuSystems->GetSimpleItemCard();
    card.ShowGemSlot({slot.item, slot.upgradeSlot}, runeHolders[index]->button->GetNode().FindRect(),
                     Bind(this, [this, index, cost](const ItemConfig*) { TryApplyRune(index, cost); }),
                     applyInteractable, cost, canAfford, applyInteractable, slotInXp, standardCost, GetShardsNeeded(),
                     nullptr);
}

void UnitProfileMenu::TryApplyRune(int index, int slotInGoldCost) {
    const ItemConfig* gold = gameConfig->standardItems.goldItem;
    const int owned = userProgression->userProgressionData.items.GetAmountOf(gold);
    if (owned < slotInGoldCost) {
        ShowNotEnoughGold(slotInGoldCost - owned, PurchaseContext::CreatureGemSlotIn,
                          [this, index, slotInGoldCost] { TryApplyRune(index, slotInGoldCost); });
        return;
    }
    FillRuneSlot(index, IsCheatMode());
    if (ItemCard* card = menuSystems->GetSimpleItemCard(false)) {
        card->Close();
    }
}

bool UnitProfileMenu::FillRuneSlot(int index, bool cheat) {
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

engine::Routine UnitProfileMenu::SlotInSequence(int /*index*/, int shardsBefore, int shardsUsed) {
    inSlotInSequence = true;
    if (unitView->GetUnit() != nullptr) {
        unitView->GetUnit()->TriggerCheer();
    }
    co_await engine::Wait::Seconds(kSlotInSpawnSeconds);

    shardProgressBar->GetNode().SetActive(true);
    shardProgressBar->IncreaseShardCount(shardsBefore, shardsBefore - shardsUsed, shardsUsed, kSlotInCountSeconds, 0,
                                         nullptr, {}, {});
    co_await engine::Wait::Seconds(kSlotInCountSeconds);
    shardProgressBar->SetProgress(static_cast<float>(shardsBefore - shardsUsed), shardsUsed, true);
    // TODO(TopBar): fly the slot-in experience from the gem to the top bar, reopening the profile after a level-up.
    inSlotInSequence = false;
    UpdateUnit(false, false);
}

// Rank-up

bool UnitProfileMenu::CanRankUp() const {
    if (const LevelUpMenu* levelUp = menuSystems->GetLevelUpMenu(false)) {
        if (levelUp->IsOpen()) {
            return false;
        }
    }
    if (unit == nullptr || IsMaxRank() || runeSlots.empty() || !IsAllRuneSlotsFilled()) {
        return false;
    }
    return !inSlotInSequence;
}

void UnitProfileMenu::OnRankUpButton() {
    RankUp();
}

void UnitProfileMenu::RankUp() {
    if (!CanRankUp()) {
        return;
    }
    if (!userProgression->unitProgression->RankUp(unit)) {
        const UserProgressionData& record = userProgression->userProgressionData;
        const int price = record.units.GetRankUpGoldCostAtRank(unit, record.units.GetUnitRank(unit));
        const int owned = record.items.GetAmountOf(gameConfig->standardItems.goldItem);
        ShowNotEnoughGold(price - owned, PurchaseContext::CreatureRankUp, [this] { RankUp(); });
        return;
    }
    if (SwipeToClose* swipe = swipeToClose.Get()) {
        swipe->Open(false, true);
    }
    inRankUpSequence = true;
    UpdateUnit(true, true);
    StartRoutine(RankUpSequence());
}

engine::Routine UnitProfileMenu::RankUpSequence() {
    if (unitView->GetUnit() != nullptr) {
        unitView->GetUnit()->TriggerCheer();
    }
    // TODO(UnitRankUpSequence): the rank-up effect with the unit's jingle over the post-game backdrop.
    co_await engine::Wait::Seconds(kRankUpSeconds);
    // TODO(ShowUpgradeMenu): announce the spell unlocked at rank 1 and the attack at rank 2.
    PopulateSpells(unitConfig ? unitConfig->rank : 0, true);
    inRankUpSequence = false;
    UpdateUnit(false, false);
}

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
                         retry();
                     }),
                Bind(this, [this] {
                    if (NotEnoughGoldPopup* shown = menuSystems->GetNotEnoughGoldPopup(false)) {
                        shown->Close();
                    }
                }));
}

// Summoning

void UnitProfileMenu::OnSummonButton() {
    if (unit == nullptr) {
        return;
    }
    UnitProgressionData& units = userProgression->userProgressionData.units;
    const bool canSummon = units.CanSummonUnit(unit);
    if (delayedReward == nullptr && !canSummon && (!IsCheatMode() || IsUnitCollected())) {
        return;
    }
    if (canSummon) {
        userProgression->unitProgression->SummonUnit(unit, false, true);
    } else if (delayedReward != nullptr) {
        delayedReward->summonedUnits.push_back(unit);
    } else {
        userProgression->unitProgression->Cheat_SummonUnit(unit, false, true);
    }
    userProgression->userProgressionData.SaveNow();

    timeWhenUnlocked = engine::Time::Now();
    summonButton->GetNode().SetActive(false);
    onSummonButtonComplete();
    UpdateUnit(false, true, delayedReward != nullptr);
}

}  // namespace grix
