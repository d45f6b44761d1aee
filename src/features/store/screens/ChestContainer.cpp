/*
 * Shows a reward as a chest model or an item icon, and marks it when active modifiers boost its
 * contents. ChestContainer picks the visuals, collects the modifiers and the loot items for the
 * player's hero level, and asks the player's loot data whether they are boosted. If so, it creates
 * or reuses a ChestBoost, which fills a row with boosted items and badges, and it may add an
 * effect to the model. The Init overloads call one another from reward to chest to blueprint, and
 * the outer ones set the UI group's visibility after the inner ones have hidden it.
 */
#include "features/store/screens/ChestContainer.h"

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/GameConfig.h"
#include "content/catalogue/Chest.h"
#include "content/catalogue/Item.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "content/schedules/RewardModifierSchedules.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Animator.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/store/screens/BoostedRewardSetup.h"
#include "presentation/effects/EffectPool.h"
#include "progress/UserProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/LootProgressionData.h"
#include "progress/rewards/RewardResult.h"
#include "progression/HeadlessGlobals.h"
#include "settings/Settings.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/items/ItemCard.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// The state of the badge's animator that shows the higher chance.
constexpr std::string_view kHigherChanceState = "HigherChance";

const HeadlessGlobals* Globals() {
    return HeadlessGlobals::GetHeadlessDontCreate();
}

// Missing globals or settings count as cheat mode being off.
bool IsCheatMode() {
    const HeadlessGlobals* globals = Globals();
    return globals != nullptr && globals->settings != nullptr && globals->settings->IsCheatMode();
}

/// The modifiers that boost a reward now: the content's schedules, or in cheat mode with the setup's debug switch,
/// its override.
std::vector<RewardModifierConfig> ActiveModifiers(const Reward& reward, const MenuSetup& menuSetup,
                                                  const GameConfig& gameConfig) {
    // The override replaces the schedules entirely and does not look at the reward, so the same
    // tags apply to whichever reward is shown.
    if (IsCheatMode() && menuSetup.boostedRewardSetup != nullptr && menuSetup.boostedRewardSetup->debug) {
        return menuSetup.boostedRewardSetup->GetOverrideRewardModifiers(gameConfig);
    }
    if (gameConfig.rewardModifierSchedules == nullptr) {
        return {};
    }
    return gameConfig.rewardModifierSchedules->GetActiveRewardModifiers(&reward, TimeManager::ServerTimeUtc());
}

void DestroyChildren(Node* node) {
    if (node != nullptr) {
        for (Node* child : node->Children()) {
            child->Destroy();
        }
    }
}

}  // namespace

// Boost badge

void ChestBoost::Describe(Archive& archive) {
    GRIX_FIELDS(archive, boosterItems, boostIconsWithEffect, boostHigherChanceAnim, boostHigherChanceLocator);
    GRIX_METHODS(archive, ChestBoostAnimation);
}

// The setup and menu systems are kept as pointers and must outlive this badge. The fields are
// filled before SetupBoost runs because AddItem reads them.
void ChestBoost::Init(const std::vector<const ItemConfig*>& items, const Modifiers& modifiers, const MenuSetup& setup,
                      MenuSystems* registry, const UserProgressionData& userProgressionData, bool isClickable,
                      const std::string& group) {
    rewardModifiers = modifiers;
    menuSetup = &setup;
    menuSystems = registry;
    boostedRewardSetup = setup.boostedRewardSetup;
    clickable = isClickable;
    assetBundleGroup = group;
    SetupBoost(items, rewardModifiers, userProgressionData);
    // Earlier effects are cleared first, so calling Init again does not stack a second effect on
    // the same icon.
    for (Ref<Node>& icon : boostIconsWithEffect) {
        DestroyChildren(icon.Get());
        if (boostedRewardSetup != nullptr) {
            BoostEffect(boostedRewardSetup->boostItemEffectBlueprint.Get(), *icon);
        }
    }
}

void ChestBoost::SetupBoost(const std::vector<const ItemConfig*>& items, const Modifiers& modifiers,
                            const UserProgressionData& userProgressionData) {
    // Clearing comes before the check for modifiers, so an empty list leaves an empty row and not
    // the previous reward's icons.
    DestroyChildren(boosterItems.Get());
    if (modifiers.empty()) {
        return;
    }
    // One time is taken for the whole loop, so every item is judged at the same moment even if a
    // boost ends meanwhile.
    const DateTime now = TimeManager::ServerTimeUtc();
    for (const ItemConfig* item : items) {
        if (item != nullptr && userProgressionData.loot.IsItemBoosted(item, modifiers, now)) {
            AddItem(item->ToItemVisuals());
        }
    }
    for (const RewardModifierConfig& modifier : modifiers) {
        SetupBoost(modifier);
    }
}

// Adds a badge for a modifier aimed at one whole race, role or element. It needs exactly one
// filter with exactly one tag: a filter with two tags adds no badge, though items it boosts can
// still appear through the item loop.
void ChestBoost::SetupBoost(const RewardModifierConfig& modifier) {
    if (!modifier.itemFilters || modifier.itemFilters->filters.size() != 1 ||
        modifier.itemFilters->filters.front().tags.size() != 1 || menuSetup == nullptr) {
        return;
    }
    const std::string& tag = modifier.itemFilters->filters.front().tags.front();
    const Item* badge = nullptr;
    // The kinds are tried in the order race, role, element, ignoring letter case, and the first
    // match wins. A tag that matches none of them, such as a plain unit id, leaves the badge null.
    if (const std::optional<UnitRace> race = ParseEnum<UnitRace>(tag, LetterCase::Ignore)) {
        badge = menuSetup->GetUnitRaceItem(*race);
    } else if (const std::optional<UnitRole> role = ParseEnum<UnitRole>(tag, LetterCase::Ignore)) {
        badge = menuSetup->GetUnitRoleItem(*role);
    } else if (const std::optional<UnitElement> element = ParseEnum<UnitElement>(tag, LetterCase::Ignore)) {
        badge = menuSetup->GetUnitElementItem(*element);
    }
    if (badge != nullptr) {
        // The null config marks this as a badge and not an item, which makes AddItem leave its
        // button disabled.
        AddItem(ItemVisuals{.config = nullptr, .visuals = badge});
    }
}

// Replaces the whole row with one item, without checking modifiers. Init must have run before,
// since AddItem does nothing without a menu setup.
void ChestBoost::SetupBoost(const ItemConfig& itemConfig) {
    DestroyChildren(boosterItems.Get());
    AddItem(itemConfig.ToItemVisuals());
}

void ChestBoost::AddItem(const ItemVisuals& itemVisuals) {
    if (menuSetup == nullptr) {
        return;
    }
    ItemIcon* icon = InstantiateBoostedItem(itemVisuals, *boosterItems, *menuSetup, assetBundleGroup);
    if (icon == nullptr) {
        return;
    }
    // The effect goes on the icon's parent, so it sits beside the icon and not inside it.
    if (boostedRewardSetup != nullptr && icon->GetNode().Parent() != nullptr) {
        BoostEffect(boostedRewardSetup->boostItemEffectBlueprint.Get(), *icon->GetNode().Parent());
    }
    // A tooltip needs a clickable badge, menu systems to find the card, and an item config to
    // show. If one is missing the icon is only a picture.
    if (!clickable || menuSystems == nullptr || itemVisuals.config == nullptr) {
        icon->button->SetInteractable(false);
        return;
    }
    MenuSystems* registry = menuSystems;
    // The click comes after this call has returned and callers pass temporaries, so the handler
    // holds its own copy of the visuals.
    const ItemVisuals shown = itemVisuals;
    icon->button->SetInteractable(true);
    icon->button->onClick.Subscribe(this, [registry, shown, icon] {
        if (ItemCard* card = registry->GetItemCardPopupTooltip()) {
            card->ShowAsTooltip(shown, icon->GetNode().GetComponent<RectTransform>());
        }
    });
}

// Works without a ChestBoost instance. The icon is placed in a frame when the setup has a frame
// blueprint, and otherwise straight in the container. The result is null when the frame or icon
// cannot be made.
ItemIcon* ChestBoost::InstantiateBoostedItem(const ItemVisuals& itemVisuals, Node& container, const MenuSetup& setup,
                                             const std::string& group) {
    const BoostedRewardSetup* boosted = setup.boostedRewardSetup;
    Node* frame = boosted != nullptr && boosted->boostedItemBlueprint
                      ? RenderUtil::InstantiateBlueprint(boosted->boostedItemBlueprint.Get(), &container)
                      : &container;
    if (frame == nullptr) {
        return nullptr;
    }
    // Only a newly made frame is searched for an inner slot. If the container itself were
    // searched, its first child could be an earlier icon, and the second item would end up nested
    // inside the first.
    Node* slot = frame != &container && frame->ChildCount() > 0 ? frame->Children().front() : frame;
    Node* made = RenderUtil::InstantiateBlueprint(setup.icon.Get(), slot);
    ItemIcon* icon = made != nullptr ? made->GetComponent<ItemIcon>() : nullptr;
    if (icon != nullptr) {
        icon->Init(itemVisuals, setup, group);
        icon->DisableInput();
    }
    return icon;
}

Node* ChestBoost::BoostEffect(const Node* effectBlueprint, Node& parent) {
    if (effectBlueprint == nullptr) {
        return nullptr;
    }
    Node* effect = EffectPool::Get(effectBlueprint);
    if (effect == nullptr) {
        return nullptr;
    }
    effect->SetParent(&parent, Keep::Local);
    // Position and scale are copied from the blueprint after parenting, replacing whatever values
    // the pooled node arrived with.
    effect->SetLocalPosition(effectBlueprint->LocalPosition());
    effect->SetLocalScale(effectBlueprint->LocalScale());
    RenderUtil::SetLayerRecursive(*effect, engine::Layers::kUi);
    // The parent's sorting layer is applied to the effect so that the two are drawn in the same
    // layer.
    UIUtils::InheritSortingLayer(parent, *effect);
    return effect;
}

// The animation and the extra effect are independent: either one runs when the other is not set
// up.
void ChestBoost::ChestBoostAnimation() {
    if (boostHigherChanceAnim) {
        boostHigherChanceAnim->Play(kHigherChanceState);
    }
    if (boostHigherChanceLocator && boostedRewardSetup != nullptr) {
        BoostEffect(boostedRewardSetup->boostChestHigherChanceEffect.Get(), *boostHigherChanceLocator);
    }
}

// Counts the direct children of the row, so badges count as well as items. With framed icons, two
// boosted items and one race badge give 3.
int ChestBoost::NumBoostedItems() const {
    return static_cast<int>(boosterItems->ChildCount());
}

// Container

void ChestContainer::Describe(Archive& archive) {
    GRIX_FIELDS(archive, locator, itemLocator, boostLocator, uiGroup, debugGroup, debugValueText);
    GRIX_METHODS(archive, OnChestButton);
}

// A null reward also gives a null chest, so no new model or icon is built; the boost row is
// cleared and the UI group still follows showUi.
void ChestContainer::Init(const Reward* shown, const MenuSetup& setup, bool showUi, bool showBoostedGems,
                          bool showBoostEffect, Callback onChestPressed, const std::string& group) {
    const Chest* chest = shown != nullptr ? RewardExtension::GetChestVisuals(*shown) : nullptr;
    Init(shown, chest, setup, showUi, showBoostedGems, showBoostEffect, std::move(onChestPressed), group);
}

void ChestContainer::Init(const Reward* shown, const Chest* chest, const MenuSetup& setup, bool showUi,
                          bool showBoostedGems, bool showBoostEffect, Callback onChestPressed,
                          const std::string& group) {
    reward = shown;
    menuSetup = &setup;
    assetBundleGroup = group;
    // An empty callback keeps the one set earlier, so a container can be filled again without
    // losing its press handler.
    if (onChestPressed) {
        onChestButton = std::move(onChestPressed);
    }
    if (chest != nullptr) {
        // The callback was stored above, so an empty one is passed. This call also hides the UI
        // group, which is why showUi is applied only afterwards.
        Init(chest, group, {});
        if (reward == nullptr) {
            GrixLogger::LogError("Chestcontainer inited without reward");
            if (uiGroup) {
                uiGroup->SetActive(showUi);
            }
            return;
        }
    } else if (reward != nullptr && reward->GetLoot() != nullptr) {
        // Without a chest, the first loot item stands for the whole reward, shown with its minimum
        // amount: a minimum of 5 shows 5.
        if (const LootItem* first = reward->GetLoot()->GetFirstLootItem(); first != nullptr && first->item != nullptr) {
            Init(ItemAmountConfig(first->item, first->min), setup, group);
        }
    }

    const HeadlessGlobals* globals = Globals();
    const GameConfig* gameConfig = globals != nullptr ? globals->gameConfig : nullptr;
    const UserProgressionData* player = globals != nullptr ? globals->userProgressionData : nullptr;
    bool boosted = false;
    std::vector<RewardModifierConfig> modifiers;
    std::vector<const ItemConfig*> items;
    // Without the globals, config or player data the lists stay empty and boosted stays false, so
    // the reward is shown plain. The code below may dereference player when boosted is true,
    // because only this branch can set it.
    if (reward != nullptr && gameConfig != nullptr && player != nullptr) {
        modifiers = ActiveModifiers(*reward, setup, *gameConfig);
        items = reward->GetLootNodeItems(player->hero.level, nullptr);
        boosted = player->loot.IsItemsBoosted(items, modifiers, TimeManager::ServerTimeUtc());
    }
    if (boosted && showBoostedGems && boostLocator) {
        // An existing badge is reused and only filled again, so repeated calls do not pile up
        // copies under the locator.
        if (chestBoost == nullptr) {
            Node* made = RenderUtil::InstantiateBlueprint(setup.chestBoostBlueprint.Get(), boostLocator.Get());
            chestBoost = made != nullptr ? made->GetComponent<ChestBoost>() : nullptr;
        }
        if (chestBoost != nullptr) {
            // No menu systems and a false clickable flag make these icons display only, leaving
            // presses to the chest itself.
            chestBoost->Init(items, modifiers, setup, nullptr, *player, false, group);
        }
    } else {
        DestroyChildren(boostLocator ? boostLocator.Get() : nullptr);
        // The pointer is dropped along with the destroyed node, so the next boosted reward creates
        // a new badge.
        chestBoost = nullptr;
    }
    if (showBoostEffect && boosted && !chestBoostEffect && rewardObject && setup.boostedRewardSetup != nullptr) {
        chestBoostEffect = SetupBoostEffect(setup.boostedRewardSetup->boostUIChestEffectBlueprint.Get(), *rewardObject);
    }
    if (IsCheatMode() && debugValueText && reward != nullptr && gameConfig != nullptr && player != nullptr) {
        const LootCalculatorContext context =
            player->loot.GetLootCalculatorContext(modifiers, engine::DeviceClock::UtcNow());
        // The value is worked out with the same modifiers as the badge, so a boost is reflected in
        // it. A value of 12.5 reads $12.50.
        debugValueText->SetText(fmt::format("${:.2f}", reward->GetValue(*gameConfig, &context)));
    }
    if (uiGroup) {
        uiGroup->SetActive(showUi);
    }
}

void ChestContainer::Init(const Chest* chest, const std::string& group, Callback onChestPressed) {
    if (chest == nullptr) {
        return;
    }
    // Remembered before the move, because the parameter can no longer be relied on to tell whether
    // it held a callback.
    const bool hasCallback = static_cast<bool>(onChestPressed);
    if (hasCallback) {
        onChestButton = std::move(onChestPressed);
    }
    if (const Node* blueprint = chest->LoadBlueprint(group)) {
        Init(blueprint, group, {});
    } else {
        // With no model, the reward overload finds nothing to attach the boost effect to and skips
        // it.
        rewardObject = nullptr;
    }
    if (uiGroup) {
        // The blueprint overload has just hidden the group, so it is shown again only when this
        // call brought a callback.
        uiGroup->SetActive(hasCallback);
    }
}

// The chest overloads end here. It replaces the model under the locator and hides the UI group, so
// callers that want the group visible must show it afterwards.
void ChestContainer::Init(const Node* chestBlueprint, const std::string& group, Callback onChestPressed) {
    assetBundleGroup = group;
    DestroyChildren(locator.Get());
    rewardObject = RenderUtil::InstantiateBlueprint(chestBlueprint, locator.Get());
    if (uiGroup) {
        uiGroup->SetActive(false);
    }
    if (onChestPressed) {
        onChestButton = std::move(onChestPressed);
    }
}

// The item icon has its own locator, separate from the chest model. Without that locator or an
// item, nothing changes.
void ChestContainer::Init(const ItemAmountConfig& itemAmount, const MenuSetup& setup, const std::string& group) {
    if (!itemLocator || itemAmount.item == nullptr) {
        return;
    }
    DestroyChildren(itemLocator.Get());
    Node* made = RenderUtil::InstantiateBlueprint(setup.icon.Get(), itemLocator.Get());
    if (ItemIcon* icon = made != nullptr ? made->GetComponent<ItemIcon>() : nullptr) {
        icon->Init(itemAmount.item->ToItemVisuals(), setup, group, itemAmount.amount);
        icon->InitAmount(itemAmount.amount, true);
    }
}

void ChestContainer::SetCallback(Callback onChestPressed) {
    if (onChestPressed) {
        onChestButton = std::move(onChestPressed);
    }
}

// This is the only place that removes the press handler, since SetCallback and the Init overloads
// ignore an empty callback.
void ChestContainer::Reset() {
    DestroyChildren(locator.Get());
    rewardObject = nullptr;
    onChestButton = nullptr;
}

void ChestContainer::OnChestButton() {
    if (onChestButton) {
        // A copy is called because the handler may call Reset or Init on this container, which
        // would replace the stored callback while it is still running.
        Callback pressed = onChestButton;
        pressed();
    }
}

Node* ChestContainer::SetupBoostEffect(const Node* effectBlueprint, Node& parent) {
    return ChestBoost::BoostEffect(effectBlueprint, parent);
}

void ChestContainer::OnFrame() {
    // Checked every frame, so the debug group follows a change of cheat mode without another Init.
    // The value text itself is written only by Init.
    if (debugGroup) {
        debugGroup->SetActive(IsCheatMode());
    }
}

}  // namespace grix
