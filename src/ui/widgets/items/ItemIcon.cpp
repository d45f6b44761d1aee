/*
 * Fills an item tile from an item's visuals and keeps its amount, rarity badge, lock marks and red
 * dot up to date. An Init call comes first: it stores the menu setup that later calls read and
 * picks a picture or a model, and the overloads with amounts then make the amount text from a
 * template. Single amounts go through ShowAmountText, whether they come from InitAmount,
 * ShowAmount or an inventory event, and the last two reuse the options InitAmount cached. After an
 * amount is written, the picture is moved in or put back to suit the labels that show.
 */
#include "ui/widgets/items/ItemIcon.h"

#include <cmath>
#include <string>

#include "base/Archive.h"
#include "base/Require.h"
#include "content/catalogue/Item.h"
#include "content/heroes/EquipmentItemConfig.h"
#include "content/items/ItemConfig.h"
#include "core/assets/AssetBundleReference.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "progress/UserProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progression/Globals.h"
#include "ui/framework/MenuSetup.h"
#include "ui/input/Touchable.h"
#include "ui/widgets/animation/RotateObject.h"
#include "ui/widgets/items/IdolModels.h"
#include "ui/widgets/items/ItemUiExtensions.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/utils/UIUtilsLayout.h"
#include "ui/widgets/utils/UIUtilsText.h"

namespace grix {
namespace {

/// The sign of an unlimited amount.
constexpr std::string_view kUnlimitedText = "\u221D";
/// A range text this long or longer goes to the small label. "10-100" still fits the tile in the large type, which a
/// tile shown at half its size keeps readable.
constexpr std::size_t kLongRangeText = 7;
// Base and swing belong together: alpha runs from 0.6 - 0.4 = 0.2 to 0.6 + 0.4 = 1.0, so the
// outline never fades out fully and never passes full opacity.
constexpr float kOutlinePulseBase = 0.6f;
constexpr float kOutlinePulseSwing = 0.4f;
// Radians per unit of Time::Now, so one pulse lasts 2π / 10, about 0.63 units.
constexpr float kOutlinePulseSpeed = 10;

bool IsEmpty(const AssetBundleReference& reference) {
    return AssetReferenceExtension::IsNullOrEmpty(&reference);
}

}  // namespace

void ItemIconAmountText::Describe(Archive& archive) {
    GRIX_FIELDS(archive, amountText, amountSmallText, pictureMargin);
}

void ItemIconDecoration::Describe(Archive& archive) {
    GRIX_FIELDS(archive, lockIcon, creatureStoneLockIcon, topPrizeGroup);
}

void ItemIcon::RedDotContainerElement::Describe(Archive& archive) {
    GRIX_FIELDS(archive, size, container);
}

ItemIcon::ItemIcon() = default;
ItemIcon::~ItemIcon() = default;

void ItemIcon::Describe(Archive& archive) {
    GRIX_FIELDS(archive, iconModelRoot, modelScale, modelScaleMoldSize, moldHeightOffset, icon, icon2, uiIconRoot,
                button, outline, redDotContainer, iconModelStartRotation, iconModelRotationSpeed, rarityLocator,
                touchable, amountTextRoot, defaultAmountTextBlueprint, redDotContainers, decorationRoot);
}

// Showing an item

void ItemIcon::Init(const ItemVisuals& newItem, const MenuSetup& setup, bool lootEffects, bool useIcon,
                    const std::string& assetBundleGroup, const Node* customEquipmentIconBlueprint, bool offset) {
    // A tile may be filled again for another item, and the old item's card action must not survive
    // that. InitItemCard therefore has to come after Init.
    itemCardAction = nullptr;
    item = newItem;
    // Keeps the address alone, so the setup must outlive the icon's use: SetRarity, GetDecoration
    // and SetCreatureLocked read it later.
    menuSetup = &setup;
    uiIconRoot->SetActive(false);
    // Removes the last item's model together with its loot effects, which hang under the same
    // node.
    RenderUtil::DestroyChildren(modelScale.Get());
    modelScale->SetLocalScale(1);

    const Item* visuals = item.visuals;
    if (visuals == nullptr) {
        icon->SetSprite(nullptr);
        if (icon2) {
            icon2->SetSprite(nullptr);
            icon2->GetNode().SetActive(false);
        }
    } else {
        const bool hasModel = visuals->blueprintResourceReference.blueprint ||
                              !visuals->blueprintResourceReference.resourceName.empty() ||
                              !IsEmpty(visuals->blueprintReference);
        const bool isEquipment = item.config != nullptr && item.config->equipment.has_value();
        const engine::Sprite* sprite = visuals->icon.Get();
        // The sprite wins when there is nothing to model, or when the caller asks for it and it
        // exists. An item with a model but no sprite still shows its model under useIcon, and
        // equipment counts as having a model even when its visuals name no blueprint.
        if ((!hasModel && !isEquipment) || (useIcon && sprite != nullptr)) {
            icon->SetSprite(sprite);
            icon->GetNode().SetActive(sprite != nullptr);
        } else {
            ShowModel(assetBundleGroup, customEquipmentIconBlueprint, offset);
            icon->GetNode().SetActive(false);
            if (icon2) {
                icon2->GetNode().SetActive(false);
            }
        }
        // Made after the picture or model is chosen, so the effects play over either of them.
        if (lootEffects) {
            if (const Node* effects = visuals->lootEffects.Get()) {
                RenderUtil::InstantiateBlueprint(effects, modelScale.Get());
            }
        }
    }

    UIUtils::InheritSortingLayer(icon->GetNode(), false);
    SetRarity();
    // The pose that EnableRotation(false) goes back to.
    defaultRotation = iconModelRoot->LocalRotation();
    // Turns the single container into a one-element list, so that EnableRedDot has just the list
    // to deal with. The list is no longer empty afterwards, so a second Init adds nothing.
    if (redDotContainers.empty() && redDotContainer) {
        redDotContainers.push_back({.size = RedDotContainerSize::Normal, .container = redDotContainer});
    }
    // Init can run many times on one icon, but the tap handler must be subscribed once, or one tap
    // would run the action several times. The handler looks up itemCardAction at the moment of the
    // tap, so replacing the action needs no new subscription.
    if (!inited) {
        inited = true;
        button->onClick.Subscribe(this, [this] {
            if (itemCardAction) {
                // Runs a copy, because the action may fill this icon again. That resets
                // itemCardAction, which would destroy the function while it is still running.
                const std::function<void()> action = itemCardAction;
                action();
            }
        });
    }
}

void ItemIcon::Init(const ItemVisuals& newItem, const MenuSetup& setup, const std::string& assetBundleGroup, int amount,
                    bool lootEffects, bool useIcon, bool writeOutOneOrZero, const Node* customAmountTextBlueprint,
                    bool amountIsMultiplier, bool showAmountAsIs, const Node* customEquipmentIconBlueprint,
                    bool textOffset) {
    // The item has to be stored before the amount is written, since WriteAmountText asks its
    // config whether it is equipment.
    Init(newItem, setup, lootEffects, useIcon, assetBundleGroup, customEquipmentIconBlueprint, textOffset);
    InitAmount(amount, writeOutOneOrZero, customAmountTextBlueprint, amountIsMultiplier, showAmountAsIs);
}

void ItemIcon::Init(const ItemVisuals& newItem, const MenuSetup& setup, const std::string& assetBundleGroup,
                    int minAmount, int maxAmount, bool lootEffects, bool useIcon, bool writeOutOneOrZero,
                    const Node* customAmountTextBlueprint, const Node* customEquipmentIconBlueprint, bool textOffset) {
    Init(newItem, setup, lootEffects, useIcon, assetBundleGroup, customEquipmentIconBlueprint, textOffset);
    InitMinMaxAmount(minAmount, maxAmount, writeOutOneOrZero, customAmountTextBlueprint);
}

void ItemIcon::Init(const engine::Sprite* sprite, const MenuSetup& setup, const Node* uiBlueprint, int amount,
                    bool writeOutOneOrZero, const Node* customAmountTextBlueprint,
                    const AssetBundleBlueprintReference* uiBlueprintReference, const std::string& assetBundleGroup) {
    // With no config, the equipment rule does not apply and OnInventoryChanged ignores inventory
    // events for this icon.
    item = {};
    menuSetup = &setup;
    const bool hasReference = uiBlueprintReference != nullptr && !IsEmpty(*uiBlueprintReference);
    if (uiBlueprint != nullptr || hasReference) {
        uiIconRoot->SetActive(true);
        icon->SetSprite(nullptr);
        icon->GetNode().SetActive(false);
        if (icon2) {
            icon2->SetSprite(nullptr);
            icon2->GetNode().SetActive(false);
        }
        // The bundle reference takes precedence when a direct blueprint is given too. Its node
        // arrives later, so the UI layer is set in the callback, which captures nothing of the
        // icon and does not depend on it still being there.
        if (hasReference) {
            RenderUtil::InstantiateAsync(*uiBlueprintReference, assetBundleGroup, uiIconRoot.Get(), true,
                                         [](Node& made) { RenderUtil::SetLayerRecursive(made, engine::Layers::kUi); });
        } else if (Node* made = RenderUtil::InstantiateBlueprint(uiBlueprint, uiIconRoot.Get(), -1, true)) {
            RenderUtil::SetLayerRecursive(*made, engine::Layers::kUi);
        }
    } else {
        icon->SetSprite(sprite);
        if (icon2) {
            icon2->SetSprite(nullptr);
            icon2->GetNode().SetActive(false);
        }
    }
    InitAmount(amount, writeOutOneOrZero, customAmountTextBlueprint, false, false);
    defaultRotation = iconModelRoot->LocalRotation();
}

// Amounts

void ItemIcon::InitAmountBlueprint(const Node* customAmountTextBlueprint) {
    // The old text goes first, so that changing the template never leaves two amounts on the tile.
    RenderUtil::DestroyChildren(amountTextRoot.Get(), true);
    const Node* blueprint =
        customAmountTextBlueprint != nullptr ? customAmountTextBlueprint : &defaultAmountTextBlueprint->GetNode();
    Node* made = RenderUtil::InstantiateBlueprint(blueprint, amountTextRoot.Get());
    // Stays null when the template could not be made or has no ItemIconAmountText at its root. The
    // writers then return without doing anything.
    amountText = made != nullptr ? made->GetComponent<ItemIconAmountText>() : nullptr;
}

void ItemIcon::InitAmount(int amount, bool writeOutOneAndZero, const Node* customAmountTextBlueprint,
                          bool amountIsMultiplier, bool showAmountAsIs) {
    InitAmountBlueprint(customAmountTextBlueprint);
    // Cached for ShowAmount and OnInventoryChanged, which are given no options of their own.
    // InitMinMaxAmount leaves this cache alone, so a single amount written after a range uses the
    // options of the last InitAmount, or all false if there was none.
    itemAmountSetupCache = {.writeOutOneAndZero = writeOutOneAndZero,
                            .amountIsMultiplier = amountIsMultiplier,
                            .showAmountAsIs = showAmountAsIs};
    ShowAmountText(amount, writeOutOneAndZero, amountIsMultiplier, showAmountAsIs);
}

// The order matters: KeepPictureClearOfAmount checks which labels are active, and the write
// decides that.
void ItemIcon::ShowAmountText(int amount, bool writeOutOneAndZero, bool amountIsMultiplier, bool showAmountAsIs) {
    WriteAmountText(amount, writeOutOneAndZero, amountIsMultiplier, showAmountAsIs);
    KeepPictureClearOfAmount();
}

void ItemIcon::WriteAmountText(int amount, bool writeOutOneAndZero, bool amountIsMultiplier, bool showAmountAsIs) {
    if (!amountText) {
        return;
    }
    engine::Label& label = *amountText->amountText;
    // Comes before the other rules, so 0 and 1 are written here, equipment gets its number, and
    // even kUnlimitedAmount appears as digits.
    if (showAmountAsIs) {
        label.GetNode().SetActive(true);
        label.SetText(std::to_string(amount));
        return;
    }
    // Equipment is one of a kind, so its 1 is never written.
    const bool isEquipment = item.config != nullptr && item.config->IsEquipment();
    // Amounts up to the threshold are hidden. At 1, both 0 and 1 disappear and 2 is the first
    // number shown; at -1, 0 and 1 are written too and just negative amounts are hidden.
    const int threshold = writeOutOneAndZero && !isEquipment ? -1 : 1;
    if (amount == kUnlimitedAmount) {
        label.GetNode().SetActive(true);
        label.SetText(kUnlimitedText);
        return;
    }
    if (amount <= threshold) {
        label.GetNode().SetActive(false);
        return;
    }
    label.GetNode().SetActive(true);
    // An amount of 5 reads "x5" as a multiplier and "5" otherwise.
    label.SetText((amountIsMultiplier ? "x" : "") + std::to_string(amount));
}

void ItemIcon::InitMinMaxAmount(int minAmount, int maxAmount, bool writeOutOneAndZero,
                                const Node* customAmountTextBlueprint) {
    InitAmountBlueprint(customAmountTextBlueprint);
    WriteAmountRange(minAmount, maxAmount, writeOutOneAndZero);
    KeepPictureClearOfAmount();
}

void ItemIcon::WriteAmountRange(int minAmount, int maxAmount, bool writeOutOneAndZero) {
    if (!amountText) {
        return;
    }
    engine::Label& large = *amountText->amountText;
    engine::Label* small = amountText->amountSmallText.Get();
    const int threshold = writeOutOneAndZero ? -1 : 1;
    // A range is hidden just when both ends are equal and at or below the threshold. With the
    // threshold at 1, 1 to 1 is hidden, while 0 to 1 is still written as "0-1".
    if (minAmount == maxAmount && maxAmount <= threshold) {
        large.GetNode().SetActive(false);
        if (small != nullptr) {
            small->GetNode().SetActive(false);
        }
        return;
    }
    std::string text = UIUtils::GetSpaceFormattedNumber(minAmount);
    // Equal ends collapse to one number: 5 to 5 reads "5", not "5-5".
    if (minAmount != maxAmount) {
        text += "-" + UIUtils::GetSpaceFormattedNumber(maxAmount);
    }
    // The length counts both numbers and the dash, so "100-200", with 7 characters, moves to the
    // small label. A template without a small label keeps any length in the large one.
    const bool useSmall = small != nullptr && text.size() >= kLongRangeText;
    engine::Label& shown = useSmall ? *small : large;
    engine::Label* hidden = useSmall ? &large : small;
    shown.GetNode().SetActive(true);
    shown.SetText(text);
    // The same text object may have shown the other label before, so the unused one is switched
    // off, or two ranges could show at once.
    if (hidden != nullptr) {
        hidden->GetNode().SetActive(false);
    }
}

void ItemIcon::KeepPictureClearOfAmount() {
    const auto shows = [](const engine::Label* label) { return label != nullptr && label->GetNode().IsActive(); };
    // Null means that the picture belongs in its template place, either because no label shows or
    // because the amount template asks for no margin.
    const engine::Insets* margin = nullptr;
    if (amountText && amountText->pictureMargin &&
        (shows(amountText->amountText.Get()) || shows(amountText->amountSmallText.Get()))) {
        margin = &*amountText->pictureMargin;
    }

    const auto place = [margin](engine::UiImage* picture, std::optional<PicturePlace>& templatePlace) {
        // A picture that was never moved has no stored place and needs no restoring.
        if (picture == nullptr || (margin == nullptr && !templatePlace)) {
            return;
        }
        engine::RectTransform& rect = picture->GetNode().GetRect();
        // Recorded once, before the first move. Recording it again later would store the moved
        // place and lose the one from the template.
        if (!templatePlace) {
            templatePlace = PicturePlace{.offsetMin = rect.OffsetMin(), .offsetMax = rect.OffsetMax()};
        }
        if (margin == nullptr) {
            rect.SetOffsets(templatePlace->offsetMin, templatePlace->offsetMax);
        } else {
            // Offsets are measured from the anchors towards the right and up, so the right and top
            // margins are negated to pull those edges inwards. Margins of 4 on all sides give (4,
            // 4) and (-4, -4).
            rect.SetOffsets({margin->left, margin->bottom}, {-margin->right, -margin->top});
        }
    };
    place(icon.Get(), iconPlace);
    place(icon2.Get(), icon2Place);
}

// Rarity, decorations, red dots

void ItemIcon::SetRarity() {
    // Cleared before the type check, so that a tile going from a creature stone to another kind of
    // item loses its badge.
    RenderUtil::DestroyChildren(rarityLocator.Get(), true);
    if (item.config == nullptr || item.config->itemType != ItemType::CreatureStone || menuSetup == nullptr) {
        return;
    }
    Node* container = RenderUtil::InstantiateBlueprint(menuSetup->itemRarityContainer.Get(), rarityLocator.Get());
    if (container != nullptr) {
        // The badge for the rarity sits inside the shared container, so it is made second and
        // skipped when the container could not be made.
        RenderUtil::InstantiateBlueprint(menuSetup->GetItemRarityBlueprint(item.config->rarity), container);
    }
}

// Makes the decoration on first use, so tiles without marks never carry one. It reads menuSetup,
// so an Init must have run before.
ItemIconDecoration& ItemIcon::GetDecoration() {
    if (!decoration) {
        Node* made = RenderUtil::InstantiateBlueprint(menuSetup->iconDecoration.Get(), decorationRoot.Get());
        decoration = made != nullptr ? made->GetComponent<ItemIconDecoration>() : nullptr;
        Require(static_cast<bool>(decoration), "the menu setup's icon decoration is an ItemIconDecoration");
        // All marks start hidden whatever the template has switched on; the caller then shows the
        // one it wants.
        decoration->lockIcon->SetActive(false);
        decoration->creatureStoneLockIcon->SetActive(false);
        decoration->topPrizeGroup->SetActive(false);
    }
    return *decoration;
}

void ItemIcon::SetLocked(bool locked) {
    // Without a decoration nothing is locked, so there is no point in making one just to hide its
    // mark. SetTopPrize and SetCreatureLocked do the same.
    if (!locked && !decoration) {
        return;
    }
    GetDecoration().lockIcon->SetActive(locked);
}

bool ItemIcon::IsLocked() const {
    // The state is read from the lock's node, with no separate flag that could disagree with the
    // screen.
    return decoration && decoration->lockIcon->IsActive();
}

void ItemIcon::SetTopPrize(bool topPrize) {
    if (!topPrize && !decoration) {
        return;
    }
    GetDecoration().topPrizeGroup->SetActive(topPrize);
}

void ItemIcon::SetCreatureLocked(bool locked) {
    if (!locked && !decoration) {
        return;
    }
    GetDecoration().creatureStoneLockIcon->SetActive(locked);
    if (amountText) {
        amountText->amountText->SetColor(locked ? menuSetup->gemNotDiscoveredTextColor : Color(1, 1, 1, 1));
    }
    // Tints the images found under the icon at this moment, so call it after the icon is filled.
    // Unlocking sets them to plain white, not to colours remembered from before.
    for (engine::UiImage* image : GetNode().GetComponentsInChildren<engine::UiImage>()) {
        image->SetColor(locked ? menuSetup->gemNotDiscoveredColor : Color(1, 1, 1, 1));
    }
}

void ItemIcon::EnableRedDot(bool enable, RedDotContainerSize size) {
    Node* chosen = nullptr;
    for (const RedDotContainerElement& element : redDotContainers) {
        // Containers of other sizes are switched off even when enable is false, so a tile never
        // shows dots of two sizes. Asking for Small on a tile that has both hides Normal and shows
        // Small.
        if (element.size != size || !element.container) {
            if (element.container) {
                element.container->SetActive(false);
            }
            continue;
        }
        chosen = element.container.Get();
    }
    if (chosen == nullptr) {
        return;
    }
    if (!enable) {
        chosen->SetActive(false);
        return;
    }
    // The dot learns which item it stands for before it counts, and the container is shown after
    // that.
    if (RedDot* dot = chosen->GetComponentInChildren<RedDot>(true)) {
        const ItemType type = item.config != nullptr ? item.config->itemType : ItemType::None;
        if (type == ItemType::Materials) {
            dot->InitRune(item.config);
        } else if (type == ItemType::CreatureStone) {
            dot->InitShard(item.config);
        } else {
            dot->InitItem(item.config, true);
        }
        dot->UpdateAmount();
    }
    chosen->SetActive(true);
    UIUtils::NestedCanvasBugWorkaround(icon->GetNode());
}

// Input

void ItemIcon::AddButtonListener(std::function<void()> call) {
    EnableButton();
    button->onClick.Subscribe(this, std::move(call));
}

void ItemIcon::EnableButton() {
    button->SetEnabled(true);
    touchable->SetEnabled(true);
}

void ItemIcon::DisableInput() {
    button->SetEnabled(false);
    touchable->SetEnabled(false);
}

// Turning

void ItemIcon::EnableRotation(bool enable) {
    RotateObject* rotate = iconModelRoot->GetComponent<RotateObject>();
    if (rotate == nullptr) {
        return;
    }
    rotate->SetEnabled(enable);
    rotate->localRotationSpeedY = iconModelRotationSpeed;
    if (enable) {
        // Each turn starts from the same configured angle, not from wherever the model last
        // stopped.
        iconModelRoot->SetEulerAngles(iconModelStartRotation);
    } else {
        iconModelRoot->SetLocalRotation(defaultRotation);
    }
}

void ItemIcon::SetRotation(const Quaternion& rotation) {
    // Stops the turning first, so that it does not carry the model away from the given pose.
    if (RotateObject* rotate = iconModelRoot->GetComponent<RotateObject>()) {
        rotate->SetEnabled(false);
    }
    iconModelRoot->SetLocalRotation(rotation);
}

// Following the inventory

void ItemIcon::SubscribeToItemEvents(UserProgressionData& userProgressionData) {
    // Makes repeated calls harmless: the icon is never subscribed twice.
    Unsubscribe();
    // Points into the caller's data, which must stay alive until Clear or StopFollowingItems drops
    // the pointer.
    itemProgressionData = &userProgressionData.items;
    ItemProgressionData::onItemAdded.Subscribe(this, &ItemIcon::OnItemAdded);
    ItemProgressionData::onItemConsumed.Subscribe(this, &ItemIcon::OnItemConsumed);
}

void ItemIcon::Unsubscribe() {
    ItemProgressionData::onItemAdded.Unsubscribe(this, &ItemIcon::OnItemAdded);
    ItemProgressionData::onItemConsumed.Unsubscribe(this, &ItemIcon::OnItemConsumed);
}

void ItemIcon::OnItemAdded(const ItemConfig* added, int /*amount*/, bool /*isCheat*/, DateTime /*time*/) {
    OnInventoryChanged(added);
}

void ItemIcon::OnItemConsumed(const ItemConfig* consumed, int /*amount*/, DateTime /*time*/) {
    OnInventoryChanged(consumed);
}

// A subscription ends with its icon, so a destroyed icon that was never cleared is never called.
void ItemIcon::OnInventoryChanged(const ItemConfig* changed) {
    // The events are shared by all icons, so changes to other items arrive here too. Items are
    // matched by id, not by config address.
    if (changed == nullptr || item.config == nullptr || changed->id != item.config->id ||
        itemProgressionData == nullptr) {
        return;
    }
    // The total is read afresh and the event's own amount is left unused, so the text does not
    // depend on having seen every earlier change.
    ShowAmountText(itemProgressionData->GetAmountOf(changed->id), itemAmountSetupCache.writeOutOneAndZero,
                   itemAmountSetupCache.amountIsMultiplier, itemAmountSetupCache.showAmountAsIs);
}

void ItemIcon::StopFollowingItems() {
    Unsubscribe();
    itemProgressionData = nullptr;
}

void ItemIcon::ShowAmount(int amount) {
    ShowAmountText(amount, itemAmountSetupCache.writeOutOneAndZero, itemAmountSetupCache.amountIsMultiplier,
                   itemAmountSetupCache.showAmountAsIs);
}

void ItemIcon::Clear() {
    Unsubscribe();
    itemProgressionData = nullptr;
    for (const Ref<Node>& root : {rarityLocator, amountTextRoot, uiIconRoot, decorationRoot, modelScale}) {
        RenderUtil::DestroyChildren(root.Get());
    }
    // The text node has just been destroyed. With this null, ShowAmount writes nothing until an
    // Init makes a new text.
    amountText = nullptr;
}

// The frame

void ItemIcon::OnEnable() {
    UIUtils::NestedCanvasBugWorkaround(icon->GetNode());
}

void ItemIcon::OnFrame() {
    if (outline && outline->IsEnabled()) {
        // Depends on the clock alone, so icons with an enabled outline pulse in step.
        const float alpha = kOutlinePulseBase + kOutlinePulseSwing * std::sin(kOutlinePulseSpeed * engine::Time::Now());
        outline->SetColor(Color(1, 1, 1, alpha));
    }
}

void ItemIcon::OnDestroy() {
    Unsubscribe();
}

}  // namespace grix
