/*
 * Stands a chest model in a store or reward screen and adds its tier and quality texts and its
 * guaranteed shard counts. The model is built in one of two ways: with a chestLocator it comes
 * from a ChestContainer that is made once and set up again for later chests, otherwise the
 * blueprint is instantiated straight under chestContainer. Both ways leave the model in `chest`,
 * which the idle animation and ClearChest work on. ClearChest also hides the two texts, so
 * SetTexts belongs after a change of chest. The asset bundle group passed to InitChestModel is
 * kept for UpdateChestBlueprint and UpdateLootDistribution, so one of its overloads goes first.
 */
#include "features/postgame/screens/LootChestView.h"

#include "base/Archive.h"
#include "content/catalogue/Chest.h"
#include "content/loot/Loot.h"
#include "content/loot/Reward.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/store/screens/ChestContainer.h"
#include "features/store/screens/ChestDetailsPopup.h"
#include "progress/rewards/RewardResult.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void LootChestView::RarityAmount::Describe(Archive& archive) {
    GRIX_FIELDS(archive, root, legendaryRoot, legendaryAmount, epicRoot, epicAmount, rareRoot, rareAmount);
}

void LootChestView::Describe(Archive& archive) {
    GRIX_FIELDS(archive, chestContainer, chestLocator, tierText, qualityText, rarities, legendaryChanceGroup,
                legendaryChanceTextUpper, legendaryChanceTextLower, chestContentView);
    GRIX_METHODS(archive, OnChestInfoButton);
}

void LootChestView::OnEnable() {
    // Only the first enable hides the rarity group; later ones leave it as UpdateLootDistribution
    // last set it.
    if (!created) {
        created = true;
        rarities.root->SetActive(false);
    }
    if (chestContainerObject) {
        chestContainerObject->GetNode().SetActive(true);
    }
    chestContainer->SetActive(true);
    SetChestIdleAnimation();
}

// Without a locator the reward serves only to find the chest's visuals, and the other overload
// does the rest. With one, the container gets the whole reward and ClearChest is not called, so
// the tier and quality texts stay as they are.
void LootChestView::InitChestModel(const Reward* reward, bool animateChest, const MenuSetup& menuSetup,
                                   const std::string& group, std::function<void()> onChestPressed) {
    assetBundleGroup = group;
    // Stored before the paths part, because the other overload does not take a callback.
    chestInfoButtonCallback = std::move(onChestPressed);
    const Chest* visuals = reward != nullptr ? RewardExtension::GetChestVisuals(*reward) : nullptr;
    if (chestLocator == nullptr) {
        InitChestModel(visuals, animateChest, menuSetup, group);
        return;
    }
    ChestContainer* container = MakeChestContainer(menuSetup);
    // Not handed to the container here; it is remembered so that UpdateChestBlueprint can
    // recognise the same chest.
    currentChestBlueprint = visuals != nullptr ? visuals->LoadBlueprint(assetBundleGroup) : nullptr;
    if (container != nullptr) {
        container->Init(reward, menuSetup, false, false, true, {}, assetBundleGroup);
        chest = container->GetChest();
    }
    if (!animateChest) {
        SetChestIdleAnimation();
    }
}

// Gives back the one container under the locator and makes it only when the reference is empty.
// Callers check the result for null.
ChestContainer* LootChestView::MakeChestContainer(const MenuSetup& menuSetup) {
    if (chestContainerObject.Get() == nullptr) {
        chestContainerObject = RenderUtil::InstantiateBlueprint<ChestContainer>(menuSetup.chestContainerBlueprint.Get(),
                                                                                chestLocator.Get());
    }
    return chestContainerObject.Get();
}

void LootChestView::InitChestModel(const Chest* chestInfo, bool animateChest, const MenuSetup& menuSetup,
                                   const std::string& group) {
    assetBundleGroup = group;
    // Clearing comes before the null check, so a null chest empties the view and hides its texts.
    ClearChest();
    if (chestInfo == nullptr) {
        return;
    }
    currentChestBlueprint = chestInfo->LoadBlueprint(assetBundleGroup);
    if (chestLocator != nullptr) {
        if (ChestContainer* container = MakeChestContainer(menuSetup)) {
            container->Init(currentChestBlueprint, assetBundleGroup, {});
            chest = container->GetChest();
        }
    } else if (currentChestBlueprint != nullptr) {
        chest = RenderUtil::InstantiateBlueprint(currentChestBlueprint, chestContainer.Get());
    }
    if (!animateChest) {
        SetChestIdleAnimation();
    }
}

void LootChestView::SetTexts(const std::string& tier, const std::string& quality) {
    // Both labels are optional; a missing one is skipped and its text dropped.
    const std::pair<engine::Label*, const std::string*> texts[] = {{tierText.Get(), &tier},
                                                                   {qualityText.Get(), &quality}};
    for (const auto& [label, text] : texts) {
        if (label != nullptr) {
            label->GetNode().SetActive(!text->empty());
            label->SetText(*text);
        }
    }
}

// Repeating the current blueprint does nothing unless forced, which spares rebuilding the model.
void LootChestView::UpdateChestBlueprint(const Node* blueprint, bool forceInstantiate) {
    if (!forceInstantiate && blueprint == currentChestBlueprint) {
        return;
    }
    ClearChest();
    currentChestBlueprint = blueprint;
    // Goes by whether a container exists, not by the locator: none can be made here, as there is
    // no MenuSetup to take its blueprint from.
    if (ChestContainer* container = chestContainerObject.Get()) {
        container->Init(blueprint, assetBundleGroup, {});
        chest = container->GetChest();
    } else if (blueprint != nullptr) {
        chest = RenderUtil::InstantiateBlueprint(blueprint, chestContainer.Get());
    }
}

// Shows the best guaranteed shard count alone. With 2 legendary and 5 epic the row reads x2 under
// legendary; with 0 and 3 it reads x3 under epic; with 0 and 0 the whole group is hidden.
void LootChestView::UpdateLootDistribution(const GameConfig& gameConfig, const Reward* reward,
                                           const UserProgressionData& userProgressionData, const MenuSetup& menuSetup,
                                           const Universe* universe, bool draftChestVisualization) {
    if (legendaryChanceGroup != nullptr) {
        legendaryChanceGroup->SetActive(false);
    }
    if (rarities.root != nullptr) {
        rarities.root->SetActive(true);
        rarities.legendaryRoot->SetActive(false);
        rarities.epicRoot->SetActive(false);
        rarities.rareRoot->SetActive(false);
        // The reward may be null, have no chest part, or have one without loot; each case ends in
        // null and hides the group.
        const Loot* loot = reward != nullptr && reward->chestReward && reward->chestReward->loot
                               ? &*reward->chestReward->loot
                               : nullptr;
        if (loot == nullptr) {
            rarities.root->SetActive(false);
        } else {
            const LootItemType& stones = loot->GetLootItemType(ItemType::CreatureStone);
            if (const int legendary = stones.GetMinLegendary(); legendary >= 1) {
                rarities.legendaryRoot->SetActive(true);
                rarities.legendaryAmount->SetText("x" + std::to_string(legendary));
            } else if (const int epic = stones.GetMinEpic(); epic >= 1) {
                rarities.epicRoot->SetActive(true);
                rarities.epicAmount->SetText("x" + std::to_string(epic));
            } else {
                rarities.root->SetActive(false);
            }
        }
    }
    if (chestContentView && reward != nullptr) {
        // The view's debug text follows the settings of the screen that has them; this one shows none.
        chestContentView->Show(*reward, nullptr, userProgressionData, gameConfig, menuSetup, universe,
                               draftChestVisualization, assetBundleGroup);
    }
}

// Keeps the model and only switches its parents off, so that OnEnable can bring it back without
// loading.
void LootChestView::Hide() {
    if (chestContainerObject) {
        chestContainerObject->GetNode().SetActive(false);
    }
    chestContainer->SetActive(false);
}

void LootChestView::SetChestIdleAnimation() {
    if (chest == nullptr) {
        return;
    }
    // Lowers the flag on an animator that is ready, so the chest rests instead of falling in. The
    // init methods skip this call when the chest is to be animated.
    if (auto* animator = chest->GetComponent<engine::Animator>(); animator != nullptr && animator->IsInitialized()) {
        animator->SetBool(appearHash, false);
    }
}

// The container is reset and kept for the next chest, while a model made directly is destroyed
// with the other children of chestContainer. `chest` is nulled so that nothing goes on using the
// old model.
void LootChestView::ClearChest() {
    if (chestLocator != nullptr && chestContainerObject) {
        chestContainerObject->Reset();
    }
    RenderUtil::DestroyChildren(chestContainer.Get());
    chest = nullptr;
    if (tierText != nullptr) {
        tierText->GetNode().SetActive(false);
    }
    if (qualityText != nullptr) {
        qualityText->GetNode().SetActive(false);
    }
}

void LootChestView::OnChestInfoButton() {
    if (chestInfoButtonCallback) {
        // Runs a copy, because the callback may lead back to InitChestModel, which would replace
        // the stored function in the middle of its own call.
        const std::function<void()> callback = chestInfoButtonCallback;
        callback();
    }
}

}  // namespace grix
