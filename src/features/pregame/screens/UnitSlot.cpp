/*
 * Draws one line-up slot from its data: a unit card, a plus button, or a disabled look. The data
 * must be filled before Init, which decides between these looks, creates or reuses the card and
 * sets the parts that stay fixed until the next Init. OnFrame then follows the data for colours,
 * eligibility and the switch icon. Taps on the plus button and on the card both arrive as
 * onSlotClicked, while taps on a disabled slot arrive as onLockedSlotClicked. Shake and the
 * highlight effect work apart from this and can be triggered between Inits.
 */
#include "features/pregame/screens/UnitSlot.h"

#include <cmath>
#include <numbers>

#include "base/Archive.h"
#include "content/units/UnitTypeConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/animation/Ease.h"
#include "engine/render/components/Renderer.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Graphic.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "engine/ui/controls/Button.h"
#include "features/units/screens/UnitCard.h"
#include "progression/UserProgression.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/UIGradient.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {

namespace {

constexpr float kFaded = 0.5f;
/// How far and how long a refused tap shakes the slot.
constexpr float kShake = 8;
constexpr float kShakeSeconds = 0.4f;

// Lets the optional parts of a slot be switched without a check at each call; an unset reference
// is ignored.
void Show(OptionalRef<Node>& node, bool show) {
    if (node) {
        node->SetActive(show);
    }
}

/// Every particle system of the effect starts in that colour, and every renderer is tinted with it.
void TintEffect(Node& effect, const Color& color) {
    for (engine::ParticleSystem* particles : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
        particles->startColor = color;
    }
    for (engine::Renderer* renderer : effect.GetComponentsInChildren<engine::Renderer>(true)) {
        // Renderers without a material are skipped. The tint goes to the renderer's own material,
        // not to the shared one that others may use.
        if (renderer->SharedMaterial() != nullptr) {
            renderer->OwnMaterial()->SetColor("_TintColor", color);
        }
    }
}

}  // namespace

void UnitSlot::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, unitLocator, plusButton, plusButtonImage, plusGroup, glow, skull, slotDisabled,
                slotDisabledWithUnit, fadeWhenDisabledGroup, fadeWhenDisabledWithUnitGroup, unitBaseBackground,
                unitBaseFrame, switchUnitImage, switchUnitLockedImage, animationAmplitude, animationSpeed,
                animationPeakScale);
    GRIX_FIELDS(archive, plusButtonImageFrame, plusButtonEffectLocator, plusButtonEffect, unitBaseBlur, gradients,
                highlightEffect, highlightEffectLocator);
    GRIX_FIELDS(archive, slotDisabledButton, lockedText, shakeRoot);
}

void UnitSlot::OnCreate() {
    plusButton->onClick.Subscribe(this, &UnitSlot::OnPlusClicked);
    // The locked button is optional, while the plus button is required and used without a check.
    if (engine::Button* locked = slotDisabledButton.Get()) {
        locked->onClick.Subscribe(this, &UnitSlot::OnLockedClicked);
    }
}

std::string UnitSlot::GetUnitId() const {
    return data.unit != nullptr ? data.unit->id : std::string();
}

// An ineligible unit still shows, marked invalid by OnFrame, unless hideInvalidUnits is set. Init
// and OnFrame both ask here, so they agree on whether the slot counts as filled.
bool UnitSlot::ShouldShowUnit() const {
    return data.unit != nullptr && (!hideInvalidUnits || data.isEligibleCreature);
}

void UnitSlot::Init(const MenuSetup& newMenuSetup, const UserProgression& userProgression, const GameConfig& gameConfig,
                    bool newIsAllowedToSwitchUnit, bool boosted, bool newHideInvalidUnits, bool newShowSwitchUnitIcons,
                    const std::string& assetGroup, bool newAllowClickOnUnit,
                    std::function<int()> getMaxCreatureAttempts, std::function<int()> getCreatureAttemptsLeft,
                    std::optional<ItemAmountConfig> playWithExhaustedUnitCost, CrestType crestType,
                    const Encounter* encounter, std::function<int()> getLinupIndex, bool /*hideRedDot*/) {
    isAllowedToSwitchUnit = newIsAllowedToSwitchUnit;
    menuSetup = &newMenuSetup;
    hideInvalidUnits = newHideInvalidUnits;
    showSwitchUnitIcons = newShowSwitchUnitIcons;
    // The enabled state is captured here, so a later change of data.enabled reaches the card's
    // click handling only through another Init.
    allowClickOnUnit = newAllowClickOnUnit && data.enabled;
    // Starts hidden; OnFrame turns the icon on when the slot's data call for it.
    Show(switchUnitImage, false);
    Color top;
    Color bottom;
    menuSetup->GetBackgroundGradient(crestType, top, bottom);
    for (const Ref<UIGradient>& gradient : gradients) {
        gradient->SetColors(top, top, bottom, bottom);
    }

    // A card that shows another unit, or one that a hidden invalid unit or a disabled slot does not want, goes.
    const bool keepCard = unitCard && !hideInvalidUnits && data.enabled && unitCard->GetUnit() == data.unit;
    if (!keepCard && unitCard) {
        // Its plate is the plate pool's, and goes back there rather than with the card.
        unitCard->TryReleaseBasePlate();
        unitCard->GetNode().Destroy();
        // Clearing the reference makes the check below see that there is no card and create a new
        // one.
        unitCard = {};
    }

    const bool showUnit = ShouldShowUnit();
    // An empty slot takes the colours of its element, so the player sees which kind of unit
    // belongs there.
    if (!showUnit) {
        const std::shared_ptr<engine::Material> material = menuSetup->GetUnitColorMaterial(data.unitElement);
        for (engine::UiImage* image : {plusButtonImage.Get(), plusButtonImageFrame.Get()}) {
            if (image != nullptr) {
                image->SetMaterial(material);
                image->SetColor(menuSetup->GetUnitColor(data.unitElement));
            }
        }
        if (plusButtonEffectLocator && plusButtonEffect) {
            // Init can run many times on one slot; removing the old effect first keeps copies from
            // piling up under the locator.
            RenderUtil::DestroyChildren(plusButtonEffectLocator.Get(), true);
            if (Node* effect =
                    RenderUtil::InstantiateBlueprint(plusButtonEffect.Get(), plusButtonEffectLocator.Get())) {
                TintEffect(*effect, menuSetup->GetUnitColor(data.unitElement));
                UIUtils::InheritSortingLayer(*effect, true);
            }
        }
    } else {
        if (!unitCard) {
            unitCard = RenderUtil::InstantiateBlueprint<UnitCard>(menuSetup->unitCardMedium2.Get(), unitLocator.Get());
            // Subscribed only when the card is created. A kept card already has the handler, and a
            // second one would report each tap twice.
            unitCard->onUnitClicked.Subscribe(this, &UnitSlot::OnUnitClicked);
        }
        UnitCardConfig config;
        config.unit = data.unit;
        // The card is drawn as collected whether or not the player owns the unit.
        config.collected = true;
        config.selectMode = true;
        // A disabled slot still shows the header, but without power or glow; hideHeader removes
        // both header and power.
        config.showPower = !data.hideHeader && data.enabled;
        config.showHeader = !data.hideHeader;
        config.showGlow = !data.hideGlow && data.enabled;
        config.boosted = boosted;
        config.getMaxCreatureAttempts = std::move(getMaxCreatureAttempts);
        config.getCreatureAttemptsLeft = std::move(getCreatureAttemptsLeft);
        config.playWithExhaustedUnitCost = std::move(playWithExhaustedUnitCost);
        config.assetGroup = assetGroup;
        config.encounter = encounter;
        config.getLineupIndex = std::move(getLinupIndex);
        // Runs for a kept card as well, so changed attempts, costs or boosts show without building
        // the card again.
        unitCard->Init(userProgression.userProgressionData, gameConfig, *menuSetup, config);
    }

    const bool disabledWithUnit = !data.enabled && showUnit;
    // The plus needs an enabled slot without a visible unit. A hidden invalid unit counts as no
    // unit here, so its slot offers the plus again.
    plusGroup->SetActive(data.enabled && !showUnit && !data.hidePlus);
    Show(slotDisabled, !data.enabled);
    Show(slotDisabledWithUnit, disabledWithUnit);
    // Over a disabled unit's card the look lets presses through, as a long press on the card opens its profile.
    if (engine::Button* locked = slotDisabledButton.Get()) {
        if (engine::Graphic* face = locked->GetNode().GetComponent<engine::Graphic>()) {
            face->SetRaycastTarget(!disabledWithUnit);
        }
    }
    // Reads the state that plusGroup was given above, so the order matters. An enabled empty slot
    // with hidePlus set has neither plus nor glow, while a disabled slot always has the glow.
    Show(glow, !data.enabled || plusGroup->IsActive());
    Show(skull, data.showSkull);
    if (fadeWhenDisabledGroup) {
        // The two groups split the disabled look. Enabled gives 1 and 1, disabled without a unit
        // 0.5 and 1, and disabled with a unit 1 and 0.5, so at most one of them is faded.
        fadeWhenDisabledGroup->SetAlpha(data.enabled || disabledWithUnit ? 1 : kFaded);
    }
    if (fadeWhenDisabledWithUnitGroup) {
        fadeWhenDisabledWithUnitGroup->SetAlpha(disabledWithUnit ? kFaded : 1);
    }
    Show(switchUnitLockedImage, showSwitchUnitIcons && !isAllowedToSwitchUnit);
}

void UnitSlot::SetHighlightEnabled(bool enabled) {
    // Clearing comes before the checks, so switching off is just this step, and switching on twice
    // leaves one effect.
    RenderUtil::DestroyChildren(highlightEffectLocator.Get(), true);
    // menuSetup is null until Init, so enabling the highlight earlier shows nothing and has to be
    // repeated afterwards.
    if (!enabled || !highlightEffect || !highlightEffectLocator || menuSetup == nullptr) {
        return;
    }
    if (Node* effect = RenderUtil::InstantiateBlueprint(highlightEffect.Get(), highlightEffectLocator.Get())) {
        // The tint is taken once from the current element; after a change of element the highlight
        // must be enabled again to match.
        TintEffect(*effect, menuSetup->GetUnitColor(data.unitElement));
    }
}

void UnitSlot::OnFrame() {
    // The plus button breathes, so that an empty slot asks to be filled.
    const float phase =
        std::fmod(engine::Time::Now() * animationSpeed, 2 * std::numbers::pi_v<float>) / std::numbers::pi_v<float>;
    const float scale = animationPeakScale + animationAmplitude * std::cos(phase + std::numbers::pi_v<float> -
                                                                           std::numbers::pi_v<float> / 2);
    plusButton->GetNode().SetLocalScale({scale, scale, 1});

    // The colours below come from menuSetup; before the first Init only the plus button is
    // animated.
    if (menuSetup == nullptr) {
        return;
    }
    // Set on every frame, so a new data.unitElement recolours the base without another Init.
    if (unitBaseBackground) {
        unitBaseBackground->SetColor(menuSetup->GetPreGameUnitSlotBackgroundColor(data.unitElement));
    }
    if (unitBaseBlur) {
        unitBaseBlur->SetColor(menuSetup->GetPreGameUnitSlotBlurColor(data.unitElement));
    }
    if (unitBaseFrame) {
        unitBaseFrame->SetColor(menuSetup->GetPreGameUnitSlotFrameColor(data.unitElement));
    }
    if (data.enabled && ShouldShowUnit() && isAllowedToSwitchUnit) {
        // With numberOfUnits at 1 the icon stays off; from 2 it shows, provided
        // showSwitchUnitIcons is set.
        Show(switchUnitImage, data.numberOfUnits > 1 && showSwitchUnitIcons);
    }
    if (unitCard) {
        // Eligibility is read from the data on each frame, so the card's invalid mark follows a
        // change without Init.
        unitCard->SetInvalid(!data.isEligibleCreature);
        if (engine::Button* button = unitCard->GetButton()) {
            button->SetInteractable(allowClickOnUnit);
        }
    }
}

void UnitSlot::SetLockedText(const std::string& text) {
    if (engine::Label* label = lockedText.Get()) {
        label->SetText(text);
        // An empty text hides the label, which is how a caller removes the message.
        label->GetNode().SetActive(!text.empty());
    }
}

std::string UnitSlot::GetLockedText() const {
    const engine::Label* label = lockedText.Get();
    // Answers the text only while the label is active, so the result matches what SetLockedText
    // last made visible.
    return label != nullptr && label->GetNode().IsActive() ? label->Text() : std::string();
}

void UnitSlot::Shake() {
    Node* target = shakeRoot.Get();
    if (target == nullptr) {
        return;
    }
    // A tap during a shake must start from the resting place. With rest at x = 100 and the slot
    // caught at 104, skipping this would record 104 as the new rest, and repeated taps would move
    // the slot away.
    if (shake.IsRunning()) {
        shake.Stop();
        target->SetLocalPosition(shakeRest);
    }
    // Recorded at each start rather than once, so a slot that the layout has moved since shakes
    // around its new place.
    shakeRest = target->LocalPosition();
    shake = Tweens::LocalPosition(*target, Vector3(kShake, 0, 0), kShakeSeconds, TweenEnd::Relative).Eased(Ease::Punch);
}

void UnitSlot::OnLockedClicked() {
    // The button may still receive a press on an enabled slot, which is not a locked tap and is
    // ignored.
    if (!data.enabled) {
        onLockedSlotClicked(this);
    }
}

void UnitSlot::OnPlusClicked() {
    // Raises the same event as a tap on the card; the listener gets the slot and can tell from it
    // whether a unit is there.
    onSlotClicked(this);
}

void UnitSlot::OnUnitClicked() {
    // Both flags come from Init: switching must be allowed, and clicks must be allowed on a slot
    // that was enabled then.
    if (isAllowedToSwitchUnit && allowClickOnUnit) {
        onSlotClicked(this);
    }
}

}  // namespace grix
