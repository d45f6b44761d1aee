/*
 * Prepares and shows the wide panels of game modes. A static function first gathers asset ids,
 * header and slots into a plain value, and GameModePanel::Setup then composes the open or the
 * locked look from it. A second component fills in the festival's creatures and chest. Its Setup
 * stores the record, the menu setup and a weak link to the event, and OnFrame uses them to follow
 * a changed chest or currency amount without being called from outside.
 */
#include "features/gamemodes/screens/GameModePanel.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/modes/BountyConfiguration.h"
#include "content/items/ItemConfig.h"
#include "content/loot/Reward.h"
#include "content/store/Cost.h"
#include "content/store/Product.h"
#include "core/engine/RenderUtil.h"
#include "core/text/LocalizationUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/bounties/logic/BountyProgression.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/events/FestivalEvent.h"
#include "progress/events/LiveEventEncounterProgressionData.h"
#include "progress/events/LiveEventProductsProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/MetaEvent.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/composer/GrixUiComposer.h"
#include "ui/framework/composer/UiComposer.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/rewards/RewardContainer.h"

namespace grix {

// The visual

GameModePanelVisual GameModePanelVisual::GetGameModePanelVisual(
    const std::string& promotionalAssetId, const std::string& lockedPromotionalAssetId,
    const LiveEventProgressionData* liveEvent, const Universe& universe, UserProgression& userProgression,
    const std::vector<UiComposerTargetCommand>* slots, std::shared_ptr<StringReplaceParameters> parameters,
    const std::string& /*assetBundleGroup*/) {
    GameModePanelVisual visual;
    visual.widgetSlotsComponentPromotionalAssetId = promotionalAssetId;
    visual.lockedWidgetSlotsComponentPromotionalAssetId = lockedPromotionalAssetId;
    // The visual gets an empty set when the caller has none, so the panel's Setup can pass the
    // parameters on without a check. A given set is shared with the caller, not copied.
    visual.parameters = parameters != nullptr ? std::move(parameters) : std::make_shared<StringReplaceParameters>();
    if (slots != nullptr) {
        // Copied, because the event's own slots are appended below and the caller's list must stay
        // as it was.
        visual.promotionalAssetSlots = *slots;
    }
    // Without an event the header stays empty and only the caller's slots are used.
    if (liveEvent == nullptr) {
        return visual;
    }
    visual.header = LocalizationUtil::GetString(liveEvent->name, visual.parameters.get());
    // Only the first promoted creature gets a place, however many the event lists.
    if (liveEvent->metaEvent != nullptr && !liveEvent->metaEvent->promoCreatureIds.empty()) {
        visual.promotionalAssetSlots.push_back(
            {.locatorId = "creature",
             .command = std::make_shared<GrixUiComposerCommand>(GrixUiComposerCommand::WidgetType::Creature,
                                                                liveEvent->metaEvent->promoCreatureIds.front())});
    }
    if (liveEvent->type == LiveEventType::Bounty) {
        // Starts out of range, so an event in which no boss is found fails the check below and
        // gets no portrait.
        int bossIndex = -1;
        std::vector<int> middleIndices;
        // The call fills both results, but only the boss index is used here.
        userProgression.bountyProgression->CalculateGangIndices(*liveEvent, bossIndex, middleIndices);
        // The order matters, since each test guards the next: the range, then the entry, its
        // bounty and its villain encounter. With five encounters, an index of -1 or 5 stops before
        // the list is read.
        if (bossIndex >= 0 && bossIndex < static_cast<int>(liveEvent->encounters.size()) &&
            liveEvent->encounters[bossIndex] != nullptr && liveEvent->encounters[bossIndex]->bounty &&
            liveEvent->encounters[bossIndex]->bounty->villainEncounter) {
            const std::string& villainId = liveEvent->encounters[bossIndex]->bounty->villainEncounter->villainId;
            // An id that the catalogue does not know adds no slot, and the rest of the visual
            // stands.
            if (const BountyVillain* villain = universe.GetBountyVillain(villainId)) {
                visual.promotionalAssetSlots.push_back(
                    {.locatorId = "villain",
                     .command = std::make_shared<GrixUiComposerCommand>(GrixUiComposerCommand::WidgetType::Blueprint,
                                                                        villainId, villain->portraitBlueprint.Get())});
            }
        }
    }
    return visual;
}

// The wide panel

GameModePanel::GameModePanel() = default;
// Defined here because the header only declares UiComposer, and a `unique_ptr` needs the complete
// type to delete what it holds.
GameModePanel::~GameModePanel() = default;

void GameModePanel::Describe(Archive& archive) {
    GRIX_FIELDS(archive, header, promotionalAssetRoot, lockedRoot, unlockedRoot, lockedText);
    GRIX_METHODS(archive, OnPressed);
}

void GameModePanel::Setup(const GameModePanelVisual& visual, bool unlocked, int unlockOnHeroLevel,
                          const MenuReference& menuReference, const std::string& assetBundleGroup,
                          std::function<void()> pressed) {
    onPressed = std::move(pressed);
    if (menuReference.menuSystems != nullptr) {
        // The new composition is built before the assignment destroys the composer of an earlier
        // Setup. The locked look has its own asset id, while slots and parameters are the same for
        // both.
        composer =
            GrixUiComposer::Compose(*menuReference.menuSystems->widgetInstantiator, assetBundleGroup,
                                    unlocked ? visual.widgetSlotsComponentPromotionalAssetId
                                             : visual.lockedWidgetSlotsComponentPromotionalAssetId,
                                    *promotionalAssetRoot, &visual.promotionalAssetSlots, visual.parameters.get());
    }
    // The label and the two roots are optional in the template, and each is left out by itself
    // when missing.
    if (header) {
        header->SetText(visual.header);
    }
    if (lockedRoot) {
        lockedRoot->SetActive(!unlocked);
    }
    if (unlockedRoot) {
        unlockedRoot->SetActive(unlocked);
    }
    // The text is written only while locked; an open panel leaves it as it was, under the hidden
    // locked root.
    if (!unlocked && lockedText) {
        GameModesMenu::SetGameModeLocked(*lockedText, unlockOnHeroLevel);
    }
}

void GameModePanel::OnPressed() {
    if (onPressed) {
        // A copy, since the action may set this panel up again and so replace `onPressed` while it
        // is still running.
        const auto pressed = onPressed;
        pressed();
    }
}

// The festival's part

void GameModePanelFestivalEvent::Describe(Archive& archive) {
    GRIX_FIELDS(archive, featuredCreaturesRoot, chestContainer, currencyContainer, progressImage, progressText);
}

void GameModePanelFestivalEvent::Setup(const std::shared_ptr<LiveEventProgressionData>& festivalEvent,
                                       const MenuReference& menuReference, const std::string& group) {
    // The fields are stored before the check below, so a call with a null event also stops the
    // refresh: `festival` is then empty, CurrentMainChest gives null and OnFrame returns early.
    userProgressionData =
        menuReference.userProgression != nullptr ? &menuReference.userProgression->userProgressionData : nullptr;
    menuSetup = menuReference.menuSetup;
    assetBundleGroup = group;
    festival = festivalEvent;
    if (festivalEvent == nullptr || menuSetup == nullptr || userProgressionData == nullptr) {
        return;
    }
    SetupCreatures(*festivalEvent, *menuSetup);
    // When no chest is on offer yet, nothing is shown here, and OnFrame fills it in once there is
    // one.
    if (const std::shared_ptr<const Product> chest = CurrentMainChest()) {
        SetupChestProduct(chest, *userProgressionData, *menuSetup);
    }
}

std::shared_ptr<const Product> GameModePanelFestivalEvent::CurrentMainChest() const {
    // The link is weak, so the panel does not keep an ended event alive. The lock holds it only
    // for the length of this call.
    const std::shared_ptr<LiveEventProgressionData> shown = festival.lock();
    if (shown == nullptr || !shown->festival || userProgressionData == nullptr) {
        return nullptr;
    }
    // The festival may point at a main event that sells the chest; without one the shown event is
    // asked itself. The locked pointer stays in a local because `chestEvent` refers to its target
    // until the return.
    const std::shared_ptr<LiveEventProgressionData> mainEvent = shown->festival->mainEvent.lock();
    const LiveEventProgressionData& chestEvent = mainEvent != nullptr ? *mainEvent : *shown;
    return chestEvent.productsConfig
               ? chestEvent.productsConfig->GetCurrentMainChestProduct(*userProgressionData, chestEvent)
               : nullptr;
}

void GameModePanelFestivalEvent::SetupCreatures(const LiveEventProgressionData& festivalEvent, const MenuSetup& setup) {
    // Emptied before the festival check, so a second set-up does not double the icons, and an
    // event without a festival leaves none behind.
    RenderUtil::DestroyChildren(featuredCreaturesRoot.Get());
    if (!festivalEvent.festival) {
        return;
    }
    for (const FestivalEvent::PromotedItem& promoted : festivalEvent.festival->GetPromotedCreatures()) {
        // A promoted entry without an item is passed over, and the others still get their icons.
        if (promoted.item == nullptr) {
            continue;
        }
        if (ItemIcon* icon =
                RenderUtil::InstantiateBlueprint<ItemIcon>(setup.icon.Get(), featuredCreaturesRoot.Get())) {
            icon->Init(promoted.item->ToItemVisuals(), setup, assetBundleGroup);
        }
    }
}

void GameModePanelFestivalEvent::SetupChestProduct(const std::shared_ptr<const Product>& product,
                                                   UserProgressionData& record, const MenuSetup& setup) {
    if (product == nullptr) {
        return;
    }
    // The reward depends on the hero's level, so the same product is asked again at each set-up.
    const std::shared_ptr<const Reward> reward = product->GetReward(record.hero.level);
    if (reward == nullptr || !reward->chestReward) {
        return;
    }
    // Remembered only after the checks above. A product without a chest reward leaves the former
    // chest on display, and OnFrame offers it again on the next frame.
    chestProduct = product;
    // Progress and icon follow the first cost alone.
    const CostAmount cost = product->GetCost(record.hero.level, 1, 1).GetFirstCost();
    UpdateProgress(record, cost);
    if (currencyContainer) {
        RenderUtil::DestroyChildren(currencyContainer.Get());
        // The container is emptied already, so a cost without an item shows no currency icon.
        if (cost.item != nullptr) {
            if (ItemIcon* icon =
                    RenderUtil::InstantiateBlueprint<ItemIcon>(setup.icon.Get(), currencyContainer.Get())) {
                icon->Init(cost.item->ToItemVisuals(), setup, assetBundleGroup);
            }
        }
    }
    if (chestContainer) {
        RenderUtil::DestroyChildren(chestContainer.Get());
        if (auto* container =
                RenderUtil::InstantiateBlueprint<RewardContainer>(setup.rewardContainer.Get(), chestContainer.Get())) {
            container->Init(setup, 1);
            container->Init(reward.get(), assetBundleGroup);
        }
    }
}

void GameModePanelFestivalEvent::UpdateProgress(const UserProgressionData& record, const CostAmount& cost) {
    const int owned = record.items.GetAmountOf(cost.item);
    // Stored together with the display, so that OnFrame can tell by one comparison whether the
    // text and bar are out of date.
    lastShownCrownAmount = owned;
    if (progressText) {
        // The count is not capped: 30 owned of 20 reads "30/20", although the bar stops at full.
        progressText->SetText(std::to_string(owned) + "/" + std::to_string(cost.amount));
    }
    if (progressImage) {
        // The casts keep the fraction, as 5 of 20 in whole numbers would give 0 instead of 0.25.
        // The minimum holds 30 of 20 at 1, and a cost of zero or less skips the division and shows
        // a full bar.
        progressImage->SetFillAmount(
            cost.amount > 0 ? std::min(static_cast<float>(owned) / static_cast<float>(cost.amount), 1.0f) : 1.0f);
    }
}

void GameModePanelFestivalEvent::OnFrame() {
    // Nothing to follow before Setup has supplied both pointers.
    if (userProgressionData == nullptr || menuSetup == nullptr) {
        return;
    }
    // The panel follows the festival's chest of the moment and the player's currency by itself.
    const std::shared_ptr<const Product> current = CurrentMainChest();
    // Between chests the last one stays on display.
    if (current == nullptr) {
        return;
    }
    // Compared by identity, not by content: another product object counts as a new chest and
    // rebuilds both the icon and the reward.
    if (current != chestProduct) {
        SetupChestProduct(current, *userProgressionData, *menuSetup);
    }
    // Still null when the current product was refused for having no chest reward.
    if (chestProduct == nullptr) {
        return;
    }
    const CostAmount cost = chestProduct->GetCost(userProgressionData->hero.level, 1, 1).GetFirstCost();
    // After a chest change the stored amount is already fresh, so this redraws only when the
    // player's amount has moved, say from 12 to 15.
    if (userProgressionData->items.GetAmountOf(cost.item) != lastShownCrownAmount) {
        UpdateProgress(*userProgressionData, cost);
    }
}

}  // namespace grix
