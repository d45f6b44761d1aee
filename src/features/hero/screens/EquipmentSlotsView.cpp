/*
 * Shows a hero's equipment as one icon per slot, and whole outfits as a hero model.
 * EquipmentView::Init must come first; PopulateEquipment then resolves what to show, updates each
 * holder's marks, level badge and tooltip, and rebuilds an item icon only where the piece or its
 * variant changed. EquipmentIcon::Setup resets one icon and requests its model, while
 * RevealSequence, started on enable, waits for the model and fades it in. The two share the
 * instantiated flag, which Setup clears and the finished request sets. EquipmentSetHolder skips
 * all that and asks the gear manager directly for a dressed hero.
 */
#include "features/hero/screens/EquipmentSlotsView.h"

#include <utility>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/Enum.h"
#include "content/GameConfig.h"
#include "content/Rarity.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/TimeManager.h"
#include "engine/animation/Tween.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "presentation/effects/ModelToUIImage.h"
#include "presentation/hero/avatar/HeroGearManager.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsRoutines.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

// Longest wait for a model before the pending picture starts to appear, so a quick load shows no
// placeholder at all.
constexpr float kRevealWait = 0.5f;
// Shared by the pending picture's fade-out and the content's fade-in, which start together and so
// end together.
constexpr float kFadeSeconds = 0.25f;
constexpr float kLocatorDelay = 0.0001f;

/// The colour that a piece's icon takes in one of its variants; white for its own colour.
Color VariantIconColor(const ItemConfig& item, int variantIndex) {
    // Variant 0 is the piece's own colour. A higher index gives a tint only if the variant exists
    // and has an override, so variant 2 without an override still comes out white.
    if (variantIndex > 0 && item.equipment) {
        if (const EquipmentItemVariantConfig* variant = item.equipment->GetVariant(variantIndex)) {
            if (std::optional<Color> color = variant->GetOverrideIconColor()) {
                return *color;
            }
        }
    }
    return Color::White();
}

// Changes only the alpha and keeps the tint the image already has.
void SetAlpha(engine::UiImage& image, float alpha) {
    Color color = image.GetColor();
    color.a = alpha;
    image.SetColor(color);
}

}  // namespace

// Badge

void EquipmentCategoryLevelIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, icon, level);
}

// Adds a badge under the parent without removing an earlier one, so callers empty the container
// first. Returns null when the blueprint gives no badge.
EquipmentCategoryLevelIcon* EquipmentCategoryLevelIcon::Instantiate(EquipmentSlot slot, int level, Node& parent,
                                                                    const MenuSetup& menuSetup) {
    auto* badge = RenderUtil::InstantiateBlueprint<EquipmentCategoryLevelIcon>(
        menuSetup.equipmentCategoryLevelIcon.Get(), &parent);
    if (badge != nullptr) {
        badge->GetNode().SetActive(true);
        badge->Setup(slot, level, menuSetup);
    }
    return badge;
}

void EquipmentCategoryLevelIcon::Setup(EquipmentSlot slot, int newLevel, const MenuSetup& menuSetup) {
    level->SetText(std::to_string(newLevel));
    icon->SetSprite(menuSetup.GetEquipmentSlotIcon(slot));
}

// Icon of one piece

void EquipmentIcon::RarityObjectGroup::Describe(Archive& archive) {
    GRIX_FIELDS(archive, objects);
}

void EquipmentIcon::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, locator, pendingGroup, pendingImage, contentGroup, contentImage, rarityIconsGroup,
                alreadyOwnedGroup, gearLevelGroup, gearLevelContainer, rarityObjectGroups, colorGroup, colorImage,
                transitionAnimation, modelToUiImage);
}

// Puts the icon back into its pending state, then fills in picture, model, rarity, level and
// colour. The content group stays hidden here; RevealSequence is what turns it on. The variant is
// read from the item itself, so a caller who wants a colour must pass the piece already cloned to
// that variant.
void EquipmentIcon::Setup(const ItemConfig& item, EquipmentSlot slot, HeroGearManager* heroGearManager,
                          const MenuSetup& menuSetup, std::string assetBundleGroup) {
    RenderUtil::DestroyChildren(locator.Get());
    locator->SetActive(false);
    pendingGroup->SetActive(true);
    // The pending group is active but fully transparent, so nothing flashes up if the model
    // arrives within the reveal wait.
    SetAlpha(*pendingImage, 0);
    contentGroup->SetActive(false);
    if (alreadyOwnedGroup) {
        alreadyOwnedGroup->SetActive(false);
    }
    // Cleared before the model is requested, because the request's callback, or the branch without
    // a manager, sets it again. Clearing it later could wipe out that signal and leave the reveal
    // waiting.
    instantiated = false;
    if (rarityIconsGroup) {
        rarityIconsGroup->SetActive(true);
    }

    const int variantIndex = item.equipment ? item.equipment->variantIndex : 0;
    const ItemVisuals visuals = item.ToItemVisuals(variantIndex);
    contentImage->SetSprite(visuals.visuals != nullptr ? visuals.visuals->icon.Get() : nullptr);
    contentImage->SetColor(VariantIconColor(item, variantIndex));
    if (heroGearManager != nullptr) {
        heroGearManager->GetIsolatedEquipment(
            *locator, slot, item.id, variantIndex, assetBundleGroup, Bind(this, [this, heroGearManager, slot] {
                if (modelToUiImage) {
                    if (const PartsCameras* angle = heroGearManager->GetCameraAngle(slot)) {
                        modelToUiImage->cameraAngle = *angle;
                    }
                    // Hidden, it draws the piece when the reveal shows it.
                    if (modelToUiImage->GetNode().IsActiveInHierarchy()) {
                        modelToUiImage->Refresh();
                    }
                }
                // The locator is switched on a moment after the callback instead of inside it. The
                // flag is set in the same step, so the reveal cannot go ahead while the locator is
                // still inactive.
                UIUtils::Delay(this, kLocatorDelay, [this] {
                    locator->SetActive(true);
                    instantiated = true;
                });
            }));
    } else {
        locator->SetActive(true);
        instantiated = true;
    }
    // Without a manager there is no model to draw, and the piece's picture stays.
    if (modelToUiImage) {
        modelToUiImage->SetEnabled(heroGearManager != nullptr);
        if (heroGearManager == nullptr) {
            contentImage->SetEnabled(true);
        }
    }

    // Weapons get -1, which equals no group index, so every rarity group is switched off for them.
    // For other slots, index 2 turns on the objects of group 2 and turns off the rest.
    const int rarityIndex = slot == EquipmentSlot::Weapon ? -1 : RarityExtension::GetIndex(item.rarity);
    for (std::size_t index = 0; index < rarityObjectGroups.size(); ++index) {
        for (const Ref<Node>& object : rarityObjectGroups[index].objects) {
            object->SetActive(static_cast<int>(index) == rarityIndex);
        }
    }

    const int gearLevel = item.equipment ? item.equipment->gearLevel : 0;
    // Colour and gear level exclude each other. Variant 0 at gear level 4 shows the level group
    // only; variant 3 at the same level shows the colour group only.
    if (colorGroup) {
        colorGroup->SetActive(variantIndex != 0);
    }
    if (gearLevelGroup) {
        gearLevelGroup->SetActive(gearLevel > 0 && variantIndex == 0);
    }
    if (gearLevelContainer) {
        // Emptied even at level 0, so an icon that is set up again neither keeps an old badge nor
        // stacks a second one.
        RenderUtil::DestroyChildren(gearLevelContainer.Get());
        if (gearLevel > 0 && item.equipment) {
            EquipmentCategoryLevelIcon::Instantiate(item.equipment->slot, gearLevel, *gearLevelContainer, menuSetup);
        }
    }
    if (variantIndex > 0 && colorImage) {
        if (rarityIconsGroup) {
            rarityIconsGroup->SetActive(false);
        }
        colorImage->SetColor(VariantIconColor(item, variantIndex));
    }
}

// Reads the answer back from the scene: the first group with an active object wins. The result is
// -1 when none is active, as after Setup for a weapon.
int EquipmentIcon::ShownRarityGroup() const {
    for (std::size_t index = 0; index < rarityObjectGroups.size(); ++index) {
        for (const Ref<Node>& object : rarityObjectGroups[index].objects) {
            if (object->IsActive()) {
                return static_cast<int>(index);
            }
        }
    }
    return -1;
}

// Call this after Setup, which hides the mark again.
void EquipmentIcon::SetAlreadyOwned(bool alreadyOwned) {
    if (alreadyOwnedGroup) {
        alreadyOwnedGroup->SetActive(alreadyOwned);
    }
}

void EquipmentIcon::OnEnable() {
    StartRoutine(RevealSequence(), "RevealSequence");
}

Routine EquipmentIcon::RevealSequence() {
    SetAlpha(*pendingImage, 0);
    // Cut short as soon as the piece is there.
    constexpr int kWaitSteps = 10;
    // Ten steps of 0.05 seconds make up the half second. A model that is ready after 0.12 seconds
    // is noticed at the third check, at about 0.15.
    for (int step = 0; step < kWaitSteps && !instantiated; ++step) {
        co_await engine::Wait::Seconds(kRevealWait / kWaitSteps);
    }
    // Only a slow model gets here. The pending picture fades in and stays until the model arrives,
    // with no time limit.
    if (!instantiated) {
        engine::Tween fadeIn = engine::Tweens::Property(*pendingImage, &engine::UiImage::GetColor,
                                                        &engine::UiImage::SetColor, Color(1, 1, 1, 1), kFadeSeconds)
                                   .Eased(engine::Ease::ExpoOut);
        co_await engine::Wait::Until([this] { return instantiated; });
        // The fade-in has to stop before the fade-out starts, since both write the colour of the
        // same image.
        fadeIn.Stop();
        engine::Tweens::Property(*pendingImage, &engine::UiImage::GetColor, &engine::UiImage::SetColor,
                                 Color(1, 1, 1, 0), kFadeSeconds)
            .Eased(engine::Ease::ExpoOut);
    }
    if (transitionAnimation) {
        transitionAnimation->Play();
    }
    contentGroup->SetActive(true);
    // The tint from Setup is saved before the image is blanked, as it is the fade's goal. A tint
    // of (0.2, 0.4, 0.6) starts from transparent black and returns to those values with alpha 1.
    const Color target = contentImage->GetColor();
    contentImage->SetColor(Color(0, 0, 0, 0));
    engine::Tweens::Property(*contentImage, &engine::UiImage::GetColor, &engine::UiImage::SetColor,
                             Color(target.r, target.g, target.b, 1), kFadeSeconds)
        .Eased(engine::Ease::ExpoOut);
    // The pending group is switched off only after this wait, so its picture can finish fading
    // out.
    co_await engine::Wait::Seconds(kFadeSeconds);
    pendingGroup->SetActive(false);
}

// One slot

void EquipmentHolder::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, itemContainer, categoryLevelIconContainer, levelGroup, showLevelTween, hideLevelTween,
                notOwnedGroup, hasLevelGroup, tooltipHeader, redDot, slot);
}

// Levels start hidden by a scale of 0, so they need ShowGearLevel after each setup. The slot
// stored here is what the view's position and node lookups compare against.
void EquipmentHolder::Setup(bool owned, bool hasLevel, EquipmentSlot newSlot) {
    notOwnedGroup->SetActive(!owned);
    hasLevelGroup->SetActive(hasLevel);
    levelGroup->SetLocalScale(0);
    slot = newSlot;
    if (redDot) {
        redDot->InitHeroEquipmentSlot(slot);
    }
}

// The slots

void EquipmentView::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, equipmentHolders, equipmentIconBlueprint);
}

// Keeps the addresses of the progression, config and menu setup, so these must outlive the view.
// PopulateEquipment dereferences them without a check.
void EquipmentView::Init(UserProgression& newUserProgression, const GameConfig& newGameConfig,
                         const MenuSetup& newMenuSetup, SlotPressed newOnSlotPressed, std::string newAssetBundleGroup,
                         HeroGearManager* newHeroGearManager) {
    heroGearManager = newHeroGearManager;
    userProgression = &newUserProgression;
    gameConfig = &newGameConfig;
    menuSetup = &newMenuSetup;
    onSlotPressed = std::move(newOnSlotPressed);
    assetBundleGroup = std::move(newAssetBundleGroup);
}

// Safe to call repeatedly: unchanged slots keep their icons unless force is set, which rebuilds
// them all.
void EquipmentView::PopulateEquipment(const EquipmentMap& equipment, bool force) {
    const EquipmentConfig& equipmentConfig = *gameConfig->equipmentConfig;
    const EquipmentMap shown =
        equipmentConfig.GetAvailableEquipmentWithDefaultInMissingSlots(equipment, TimeManager::ServerTimeUtc());
    const ItemProgressionData& items = userProgression->userProgressionData.items;

    for (std::size_t index = 0; index < equipmentHolders.size(); ++index) {
        // A holder's place in the list is its slot's enum value, so the holders must be listed in
        // the order of EquipmentSlot.
        const auto slot = static_cast<EquipmentSlot>(index);
        EquipmentHolder& holder = *equipmentHolders[index];
        std::string itemId = shown.GetEquipmentInSlot(slot);
        if (itemId.empty()) {
            GrixLogger::LogError("Missing item in slot {}", EnumName(slot));
            itemId = equipmentConfig.GetDefaultItemIdForEquipmentSlot(slot);
        }
        const ItemConfig* item = gameConfig->GetItem(itemId);

        const int level = items.GetHeroGearLevelForSlot(slot);
        // An item missing from the config counts as not owned.
        holder.Setup(item != nullptr && items.GetAmountOf(item) > 0, level > 0, slot);
        // The level's badge stays while the level does.
        if (shownLevels.size() != equipmentHolders.size()) {
            shownLevels.assign(equipmentHolders.size(), -1);
        }
        // The initial -1 differs from any real level, so the first pass handles every slot.
        // Afterwards, going from 3 to 3 keeps the badge, 3 to 4 replaces it, and 4 to 0 just
        // removes it.
        if (shownLevels[index] != level) {
            RenderUtil::DestroyChildren(holder.categoryLevelIconContainer.Get());
            if (level > 0) {
                EquipmentCategoryLevelIcon::Instantiate(slot, level, *holder.categoryLevelIconContainer, *menuSetup);
            }
            shownLevels[index] = level;
        }
        if (holder.tooltipHeader) {
            holder.tooltipHeader->SetText(LocalizationUtil::GetString2("term:ui/equipment_slot_header")
                                              .Replace("slot", UIUtils::GetEquipmentSlotDisplayName(slot))
                                              .Replace("equipment_level", level)
                                              .ToString());
        }

        const int variantIndex = shown.GetVariantIndexForSlot(slot);
        // The comparison comes after the owned mark, badge and tooltip are updated, so those stay
        // current even when the icon is kept. Both piece and variant must match, so a change of
        // colour alone rebuilds the icon.
        if (!force && hasCurrent && currentEquipment.GetEquipmentInSlot(slot) == itemId &&
            currentEquipment.GetVariantIndexForSlot(slot) == variantIndex) {
            continue;
        }

        // The old icon goes before the item is checked, so an unknown item leaves the slot empty
        // instead of showing the previous piece.
        RenderUtil::DestroyChildren(holder.itemContainer.Get());
        if (item == nullptr) {
            continue;
        }
        // The clone carries the variant index that EquipmentIcon::Setup reads from the item.
        // Variant 0 needs no clone.
        const ItemConfig* shownItem = variantIndex != 0 ? item->CloneToEquipmentVariant(variantIndex) : item;
        auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), holder.itemContainer.Get());
        if (icon == nullptr) {
            continue;
        }
        // Counts icons really created; slots skipped as unchanged or without an item do not add to
        // it.
        ++iconsBuilt;
        icon->GetNode().SetActive(true);
        icon->Init(shownItem->ToItemVisuals(variantIndex), *menuSetup, assetBundleGroup, 0, false, false, false,
                   nullptr, false, false, equipmentIconBlueprint ? equipmentIconBlueprint.Get() : nullptr);
        // The item icon has set the piece up for the slot with the hero's gear.
        icon->itemCardAction = [this, shownItem, slot, iconNode = &icon->GetNode()] {
            if (!onSlotPressed) {
                return;
            }
            engine::Rect rect;
            if (const RectTransform* transform = iconNode->FindRect()) {
                const auto corners = transform->WorldCorners();
                // Corners 0 and 2 are opposite each other and serve as minimum and maximum; depth
                // is dropped.
                rect = engine::Rect::FromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
            }
            onSlotPressed(shownItem, slot, rect);
        };
        // Set after Init so that these values are the ones that last: no tint, pressable, no
        // outline.
        icon->icon->SetColor(Color::White());
        icon->button->SetInteractable(true);
        if (icon->outline) {
            icon->outline->SetEnabled(false);
        }
    }
    for (const Ref<EquipmentHolder>& holder : equipmentHolders) {
        // Done after the loop, when the new icons are already under their holders.
        UIUtils::InheritSortingLayer(holder->GetNode(), false);
    }
    // Stores the resolved outfit, not the requested one. If an empty slot was filled with its
    // default, asking for that same default next time causes no rebuild.
    currentEquipment = shown;
    hasCurrent = true;
}

void EquipmentView::ShowGearLevel() {
    for (const Ref<EquipmentHolder>& holder : equipmentHolders) {
        // The opposite tween is stopped first so the two do not run against each other. Without a
        // show tween the level appears at once.
        if (holder->hideLevelTween) {
            holder->hideLevelTween->Stop();
        }
        if (holder->showLevelTween) {
            holder->showLevelTween->Play();
        } else {
            holder->levelGroup->SetLocalScale(1);
        }
    }
}

void EquipmentView::HideGearLevel() {
    for (const Ref<EquipmentHolder>& holder : equipmentHolders) {
        if (holder->showLevelTween) {
            holder->showLevelTween->Stop();
        }
        if (holder->hideLevelTween) {
            holder->hideLevelTween->Play();
        } else {
            holder->levelGroup->SetLocalScale(0);
        }
    }
}

// An unknown slot gives (0, 0), which could also be a real position; GetEquipmentSlotNode tells
// the two apart by returning null.
Vector2 EquipmentView::GetEquipmentSlotPosition(EquipmentSlot slot) const {
    for (const Ref<EquipmentHolder>& holder : equipmentHolders) {
        if (holder->GetSlot() == slot) {
            const Vector3 position = holder->GetNode().Position();
            return {position.x, position.y};
        }
    }
    return {0, 0};
}

const Node* EquipmentView::GetEquipmentSlotNode(EquipmentSlot slot) const {
    for (const Ref<EquipmentHolder>& holder : equipmentHolders) {
        if (holder->GetSlot() == slot) {
            return &holder->GetNode();
        }
    }
    return nullptr;
}

// A whole outfit

void EquipmentSetHolder::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, locator);
}

void EquipmentSetHolder::Setup(const EquipmentMap& equipmentMap, HeroGearManager* heroGearManager,
                               const std::string& assetBundleGroup) {
    // Cleared before the manager is checked, so without a manager the locator ends up empty and
    // the previous hero does not linger.
    RenderUtil::DestroyChildren(locator.Get(), true);
    if (heroGearManager != nullptr) {
        heroGearManager->GetZozazWithSpecificItems(*locator, equipmentMap, assetBundleGroup);
    }
}

// Same steps as Setup, but the hero comes from the manager's GetZozazForUI instead of
// GetZozazWithSpecificItems.
void EquipmentSetHolder::SetupCompleteSet(const EquipmentMap& equipmentMap, HeroGearManager* heroGearManager,
                                          const std::string& assetBundleGroup) {
    RenderUtil::DestroyChildren(locator.Get(), true);
    if (heroGearManager != nullptr) {
        heroGearManager->GetZozazForUI(*locator, equipmentMap, assetBundleGroup);
    }
}

}  // namespace grix
