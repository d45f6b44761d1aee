/*
 * Drives the panel of one revealed item, from the icon's flight through its texts and progress bar
 * to its hiding. Init has to come first, since the other methods read the item, setup and menu
 * pointers it stores; Show then fills in the texts and builds a bar if the item calls for one, and
 * the progress methods work on that bar or do nothing. Flights are tweens handed to the loot
 * opening menu, while the gear level-up and the hiding run as routines. The isAnimating flag links
 * the count-up to the hiding, which waits for it to clear.
 */
#include "features/postgame/screens/ItemInfo.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Item.h"
#include "content/items/GemTransmutationConfig.h"
#include "content/items/ItemConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/layout/Layout.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/units/screens/UnitProgressBar.h"
#include "presentation/effects/Effects.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundTriggers.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/items/ItemIcon.h"

namespace grix {

namespace {

namespace Tweens = engine::Tweens;
using engine::Ease;
using engine::Wait;

// The icon animator's triggers; the animator keys its parameters by name.
constexpr std::string_view lootPopUpHash = "LootPopUp";
constexpr std::string_view lootHideHash = "LootHide";
constexpr float kArrowHideDuration = 0.25f;
// Along the local x axis: negative, so the keys move toward lower x, where the arrow's shrinking
// leaves room.
constexpr float kConversionItemShift = -60;
constexpr std::string_view kGearLevelColor = "<color=#FFE554>";

// The first number of the pair is the gems one conversion takes, which SetupAsPickItem uses as the
// bar's goal. Without a transmutation config both numbers are 0.
std::pair<int, int> ConversionAmounts(const GameConfig& gameConfig, Rarity rarity) {
    const GemTransmutationConfig* transmutation = gameConfig.gemTransmutationConfig.get();
    return transmutation != nullptr ? transmutation->GetConversionAmounts(rarity) : std::pair<int, int>{0, 0};
}

}  // namespace

void ItemInfo::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemName, subHeader, itemAmount, itemAmountTransmutation, itemNameAnimator, itemAmountAnimator,
                itemIconLocator, itemIconAnimator, commonController, rareController, epicController,
                legendaryController, maxedGroup, conversionGroup, conversionArrow, conversionItemRoot,
                conversionItemAmount, conversionItemMultiplier, unitProgressBarBlueprint,
                unitProgressConversionBarBlueprint, unitProgressBarLocator, conversionItemAndAmount,
                conversionItemAndAmountLocator, gearLevelIncreasedGroup, gearLevelGroupInTween, gearLevelChangeTween,
                gearLevelIncreasedText, gearLevelText, gearLevelAppearSoundEventPlayer,
                gearLevelIncreasedSoundEventPlayer);
}

// Takes over the icon and stores what the later steps need. The setup, menus, config and
// controller are kept as pointers and so must outlive the panel's use, while the reward item and
// the rarity setup are held by the panel itself. The item must carry a config, because its fields
// are read here and in Show without a null check.
void ItemInfo::Init(ItemIcon& newItemIcon, const MenuSetup& newMenuSetup, const RewardItem& item,
                    const LootOpeningMenuSetup& newSetup, const LootOpeningMenuSetup::RarityBasedSetup& newRaritySetup,
                    FastForwardController& newFastForwardController, LootOpeningMenu& newLootOpeningMenu,
                    const GameConfig& newGameConfig, std::string newAssetBundleGroup) {
    itemIcon = &newItemIcon;
    menuSetup = &newMenuSetup;
    rewardItem = item;
    setup = &newSetup;
    raritySetup = newRaritySetup;
    fastForwardController = &newFastForwardController;
    lootOpeningMenu = &newLootOpeningMenu;
    gameConfig = &newGameConfig;
    assetBundleGroup = std::move(newAssetBundleGroup);
    itemConfig = rewardItem.item;

    newItemIcon.EnableRedDot(false, ItemIcon::RedDotContainerSize::Normal);
    newItemIcon.GetNode().SetParent(itemIconLocator.Get(), engine::Keep::World);
    // The icon sits in the middle of its locator, which carries it out of the chest.
    newItemIcon.GetNode().SetLocalPosition(Vector3(0));

    // A reused panel may have had these hidden by HideAmount or HideName for the item before, so
    // they are switched on again.
    itemAmount->GetNode().SetActive(true);
    itemName->GetNode().SetActive(true);
    subHeader->GetNode().SetActive(false);
    maxedGroup->SetActive(false);
    if (conversionGroup != nullptr) {
        conversionGroup->SetActive(false);
    }
    conversionArrow->SetActive(true);

    if (itemIconAnimator != nullptr) {
        // Rarities without a case of their own use the common controller. If the chosen one is
        // null, the animator keeps the controller it has.
        const engine::AnimatorController* controller = commonController;
        switch (itemConfig->rarity) {
            case Rarity::Rare:
                controller = rareController;
                break;
            case Rarity::Epic:
                controller = epicController;
                break;
            case Rarity::Legendary:
                controller = legendaryController;
                break;
            default:
                break;
        }
        if (controller != nullptr) {
            itemIconAnimator->SetController(controller);
        }
    }

    gearLevelIncreasedGroup->SetActive(false);
}

void ItemInfo::SetToVanillaState() {
    GetNode().SetActive(true);
    subHeader->GetNode().SetActive(false);
    for (engine::Animator* animator : GetNode().GetComponentsInChildren<engine::Animator>(true)) {
        animator->SetSpeed(1);
    }
    // Dropping the bar together with its pointer turns SetProgress, CountUpUnitProgress's bar part
    // and HideProgressBar into no-ops until Show builds a new one.
    RenderUtil::DestroyChildren(unitProgressBarLocator.Get());
    unitProgressBar = nullptr;
}

void ItemInfo::Show(bool maxed, int /*gemsPerTransmutation*/, int keysPerTransmutation) {
    bool transmute = false;
    // Only creature stones get a bar. One that is not maxed gets the unit bar in its creature's
    // element, or NONE if no unit is known. A maxed one gets the conversion bar and the
    // transmutation label, but only if a conversion yields at least one key; with
    // keysPerTransmutation 0 it has no bar and uses the ordinary amount label.
    if (itemConfig->itemType == ItemType::CreatureStone) {
        if (!maxed) {
            const UnitTypeConfig* unit = itemConfig->gem ? itemConfig->gem->unlocks : nullptr;
            SetupProgressBar(true, unit != nullptr ? unit->element : UnitElement::NONE);
        } else if (keysPerTransmutation >= 1) {
            SetupProgressBar(false, UnitElement::NONE);
            transmute = true;
        }
    }
    const Item* asset = itemConfig->GetItemAsset();
    // The asset's display name takes precedence; the config's own name serves items without an
    // asset.
    itemName->SetText(asset != nullptr ? asset->GetDisplayName(itemConfig) : itemConfig->GetDisplayName());
    SetAmount(rewardItem.amount, transmute, true);
    if (itemConfig->itemType == ItemType::Materials) {
        SetSubHeader(MenuSetup::GetCraftingMaterialTypeName(itemConfig->id));
    }
    maxedGroup->SetActive(maxed);
}

// Replaces whatever bar stands in the locator, so there is one at most. The template must hold a
// UnitProgressBar, or Require fails.
void ItemInfo::SetupProgressBar(bool unit, UnitElement element) {
    RenderUtil::DestroyChildren(unitProgressBarLocator.Get());
    UnitProgressBar* bar = RenderUtil::InstantiateBlueprint<UnitProgressBar>(
        unit ? unitProgressBarBlueprint.Get() : unitProgressConversionBarBlueprint.Get(), unitProgressBarLocator.Get());
    Require(bar != nullptr, "The item panel's bar template has no UnitProgressBar");
    if (unit) {
        bar->Init(*menuSetup, element, {});
    } else {
        bar->Init({});
    }
    unitProgressBar = bar;
    // The bar stays hidden until it has numbers to show: SetProgress and CountUpUnitProgress
    // switch it on.
    bar->GetNode().SetActive(false);
}

void ItemInfo::SetSubHeader(const std::string& text) {
    subHeader->GetNode().SetActive(true);
    subHeader->SetText(text);
}

float ItemInfo::AnimateAppearance(const Node& iconRoot, const Vector3& position, bool worldSpace) {
    TriggerItemAnimation("Show");
    // The flight starts at the chest icon's place, so the locator has to be put there before
    // MoveTo reads or replaces its position.
    itemIconLocator->SetPosition(iconRoot.Position());
    const engine::Curve* curve = &setup->defaultPopUpCurve;
    float time = setup->defaultPopUpDuration;
    // The rarity's own curve and duration apply to creature stones alone, and only where the setup
    // asks for the override; everything else flies by the default pair.
    if (itemConfig->itemType == ItemType::CreatureStone && raritySetup.overridePopupCurve) {
        curve = &raritySetup.popUpCurve;
        time = raritySetup.popUpDuration;
    }
    MoveTo(*itemIconLocator, position, time, *curve, worldSpace);
    AnimatePopup();
    // The full duration is returned even when fast-forwarding made MoveTo place the icon at once,
    // so a caller that waits on it has to allow for that itself.
    return time;
}

void ItemInfo::AnimatePopup() {
    if (itemIconAnimator != nullptr) {
        itemIconAnimator->SetTrigger(lootPopUpHash);
    }
}

void ItemInfo::TriggerLootHideAnimation() {
    if (itemIconAnimator != nullptr) {
        itemIconAnimator->SetTrigger(lootHideHash);
    }
}

void ItemInfo::MoveTo(Node& node, const Vector3& to, float time, const engine::Curve& easeCurve, bool worldSpace) {
    // While fast-forwarding, the node jumps to its goal and no tween is made.
    if (fastForwardController->IsFastForwarding()) {
        if (worldSpace) {
            node.SetPosition(to);
        } else {
            node.SetLocalPosition(to);
        }
        return;
    }
    engine::Tween tween = worldSpace ? Tweens::Position(node, to, time) : Tweens::LocalPosition(node, to, time);
    // The menu's list gets the tween, which gives the menu a hold on flights still under way.
    lootOpeningMenu->tweens.push_back(tween.Eased(easeCurve));
}

void ItemInfo::SetupAsPickItem(bool maxed) {
    if (itemConfig->itemType == ItemType::CreatureStone) {
        const int gemsPerConversion = ConversionAmounts(*gameConfig, itemConfig->rarity).first;
        // A negative amount before the count counts as 0. The goal is the gems of one conversion
        // for a maxed creature, otherwise what the reward says is needed: with 30 owned and 50
        // needed, the bar stands at 30 of 50. Show must have built the bar before this.
        SetProgress(std::max(rewardItem.inventoryAmountBeforeCountUp, 0),
                    maxed ? gemsPerConversion : rewardItem.needed);
    }
    const Item* asset = itemConfig->GetItemAsset();
    itemIcon->EnableRotation(asset != nullptr && asset->rotateBlueprint);
}

void ItemInfo::SetProgress(int progress, int amountNeeded) {
    if (unitProgressBar == nullptr) {
        return;
    }
    unitProgressBar->GetNode().SetActive(true);
    unitProgressBar->SetProgress(static_cast<float>(progress), amountNeeded, false, 0);
}

void ItemInfo::CountUpUnitProgress(int fromAmount, int toAmount, int amountNeeded, float duration, float delay,
                                   FastForwardController* controller, std::function<void()> onDone) {
    // The red dot goes on at once if the goal was met before counting, as with 12 of 10, and this
    // happens even when there is no bar.
    if (fromAmount >= amountNeeded) {
        itemIcon->EnableRedDot(true, ItemIcon::RedDotContainerSize::Normal);
    }
    if (unitProgressBar == nullptr) {
        return;
    }
    // Set before the count starts and cleared only by the closing callback, so AnimateHideItem
    // holds the texts back for as long as the bar is counting.
    isAnimating = true;
    unitProgressBar->GetNode().SetActive(true);
    unitProgressBar->IncreaseShardCount(
        fromAmount, toAmount, amountNeeded, duration, delay, controller,
        [this] {
            // This runs later than the call, when the icon may be gone, hence the check.
            if (itemIcon != nullptr) {
                itemIcon->EnableRedDot(true, ItemIcon::RedDotContainerSize::Normal);
            }
        },
        [this, done = std::move(onDone)] {
            // Cleared before the caller's callback, which therefore already finds the panel idle
            // and may start the next step.
            isAnimating = false;
            if (done) {
                done();
            }
        });
}

// Puts the picture of the item converted into in its place in the row. A null item, or one without
// an asset, changes nothing.
void ItemInfo::SetupConversionItem(const ItemConfig* item) {
    const Item* asset = item != nullptr ? item->GetItemAsset() : nullptr;
    if (Node* blueprint = asset != nullptr ? asset->LoadBlueprint(assetBundleGroup) : nullptr) {
        // The template's content is removed only once there is a blueprint to replace it; the icon
        // path below needs the UiImage inside it.
        RenderUtil::DestroyChildren(conversionItemRoot.Get());
        RenderUtil::InstantiateBlueprint(blueprint, conversionItemRoot.Get());
        return;
    }
    // An item drawn by its icon alone shows that icon in the template's place for it, which keeps its own otherwise.
    const engine::Sprite* icon = asset != nullptr ? asset->icon.Get() : nullptr;
    engine::UiImage* image = conversionItemRoot->GetComponentInChildren<engine::UiImage>();
    if (icon != nullptr && image != nullptr) {
        image->SetSprite(icon);
    }
}

void ItemInfo::ShowConversionItem(int amount, int multiplier) {
    if (conversionGroup != nullptr) {
        conversionGroup->SetActive(true);
    }
    conversionItemAmount->SetText("+" + std::to_string(amount));
    // A multiplier below 2 says nothing and is left blank: 1 gives an empty text, 3 gives "x3".
    conversionItemMultiplier->SetText(multiplier < 2 ? std::string() : "x" + std::to_string(multiplier));
    // HideArrow shrinks the multiplier and the arrow to zero, so both get their full size back
    // before the row shows again.
    conversionItemMultiplier->GetNode().SetLocalScale(1);
    conversionArrow->SetLocalScale(1);
    // The keys' home is a place in the conversion row, which has its layout only once it shows: until then it stands
    // in the row's middle, over the arrow.
    if (Node* row = conversionItemAndAmountLocator->Parent()) {
        engine::Layout::RebuildNow(*row);
    }
    // Read after the rebuild and kept, because HideArrow measures its shift from this home and not
    // from wherever the keys stand at that moment.
    conversionItemAndAmountLocalPosition = conversionItemAndAmountLocator->LocalPosition();
    conversionItemAndAmount->SetLocalPosition(conversionItemAndAmountLocalPosition);
}

// Shrinks the arrow and the multiplier away while the keys slide into the gap: from a home at x
// 100 they end at x 40. ShowConversionItem must have run first, as it records that home. These
// tweens are not put on the menu's list and do not look at the fast-forward state.
void ItemInfo::HideArrow() {
    Tweens::Scale(*conversionArrow, Vector3(0), kArrowHideDuration).Eased(Ease::ExpoOut);
    Tweens::Scale(conversionItemMultiplier->GetNode(), Vector3(0), kArrowHideDuration).Eased(Ease::ExpoOut);
    Tweens::LocalPosition(*conversionItemAndAmount,
                          conversionItemAndAmountLocalPosition + Vector3(kConversionItemShift, 0, 0),
                          kArrowHideDuration)
        .Eased(Ease::ExpoInOut);
}

// Writes to one of two labels and switches the other off, so that a panel never shows both
// amounts. With showPlus, 5 reads "+5" and two pieces of equipment "+2"; a single piece leaves the
// label active but empty.
void ItemInfo::SetAmount(int amount, bool transmute, bool showPlus) {
    engine::Label& shown = transmute ? *itemAmountTransmutation : *itemAmount;
    engine::Label& other = transmute ? *itemAmount : *itemAmountTransmutation;
    shown.GetNode().SetActive(true);
    other.GetNode().SetActive(false);
    const bool singleEquipment = itemConfig->itemType == ItemType::Equipment && amount == 1;
    shown.SetText(singleEquipment ? std::string() : (showPlus ? "+" : "") + std::to_string(amount));
}

void ItemInfo::HideAmount() {
    itemAmount->GetNode().SetActive(false);
}

void ItemInfo::HideName() {
    itemName->GetNode().SetActive(false);
}

void ItemInfo::HideProgressBar() {
    if (unitProgressBar != nullptr) {
        unitProgressBar->GetNode().SetActive(false);
    }
}

void ItemInfo::TriggerItemAnimation(std::string_view trigger) {
    for (engine::Animator* animator : {itemNameAnimator.Get(), itemAmountAnimator.Get()}) {
        if (animator != nullptr) {
            // The speed goes back to 1 first, so that the trigger plays at the normal pace
            // whatever the animator was set to before.
            animator->SetSpeed(1);
            animator->SetTrigger(trigger);
        }
    }
}

void ItemInfo::PlayEffect(std::string_view name) {
    if (itemIcon == nullptr) {
        return;
    }
    // The effects are looked up below the icon on first use and then kept. An icon without any
    // plays nothing.
    if (effects == nullptr) {
        effects = itemIcon->GetNode().GetComponentInChildren<Effects>(true);
    }
    if (effects != nullptr) {
        effects->PlayEffect2(name);
    }
}

// Hides in two steps: the icon's animation starts at once, while the name and amount wait, checked
// once a frame, until a running count-up has reported its end.
engine::Routine ItemInfo::AnimateHideItem() {
    TriggerLootHideAnimation();
    while (isAnimating) {
        co_await Wait::NextFrame();
    }
    TriggerItemAnimation("Hide");
}

void ItemInfo::TriggerGearLevelUpSequence(int newTotalEquipmentLevel, int previousTotalEquipmentLevel) {
    gearLevelIncreasedGroup->SetActive(true);
    const std::string level = std::string(kGearLevelColor) + std::to_string(newTotalEquipmentLevel) + "</color>";
    gearLevelIncreasedText->SetText(
        LocalizationUtil::GetString2("ui/new_gear_level").Replace("equipment_level", level).ToString());
    // The old level stands here until the routine replaces it at its end. Going from 41 to 42, the
    // sentence above already names 42 in colour while this label still reads 41.
    gearLevelText->SetText(std::to_string(previousTotalEquipmentLevel));
    gearLevelText->GetNode().SetLocalScale(1);
    StartRoutine(PlayLootOpeningGearLevelUpSequence(newTotalEquipmentLevel), "GearLevelUp");
}

engine::Routine ItemInfo::PlayLootOpeningGearLevelUpSequence(int newTotalEquipmentLevel) {
    if (gearLevelGroupInTween != nullptr) {
        gearLevelGroupInTween->Play();
    }
    PlayEffect(kGearLevelUpEffect);
    co_await Wait::Seconds(setup->timeUntilGearLevelIsShown);

    SoundPlayer* soundPlayer = lootOpeningMenu->GetSoundPlayer();
    if (soundPlayer != nullptr && gearLevelAppearSoundEventPlayer != nullptr) {
        soundPlayer->PlaySoundEvent(gearLevelAppearSoundEventPlayer->soundEvent, false);
    }
    co_await Wait::Seconds(setup->timeUntilNewGearLevelIsShown);

    if (soundPlayer != nullptr && gearLevelIncreasedSoundEventPlayer != nullptr) {
        soundPlayer->PlaySoundEvent(gearLevelIncreasedSoundEventPlayer->soundEvent, false);
    }
    if (gearLevelChangeTween != nullptr) {
        gearLevelChangeTween->Play();
    }
    gearLevelText->SetText(std::to_string(newTotalEquipmentLevel));
}

}  // namespace grix
