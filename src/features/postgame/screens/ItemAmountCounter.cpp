/*
 * Slides a counter in, shows an item's picture and runs its number from a start amount to an end
 * amount with sound. Show keeps the effects object, picks a blueprint model or a sprite, starts
 * the slide and hands the counting to UIUtils::CountUp, whose callbacks come back for the sounds
 * and the label. StopAudio does nothing without the kept effects, and OnDisable clears them.
 */
#include "features/postgame/screens/ItemAmountCounter.h"

#include <string>

#include "base/Archive.h"
#include "content/catalogue/Item.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/effects/Effects.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/items/ItemUiExtensions.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {
namespace {

constexpr float kCountUpDelay = 0.5f;
constexpr std::string_view kCountUpSound = "SFX_CountUp";
constexpr std::string_view kCountUpEndSound = "SFX_CountUp_End";

}  // namespace

void ItemAmountCounter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, amountText, iconImage, iconRoot, slideInOut);
}

void ItemAmountCounter::Show(const ItemVisuals& itemVisuals, int startAmount, int endAmount, float duration,
                             Effects* newEffects, FastForwardController* fastForwardController,
                             const std::string& assetBundleGroup) {
    effects = newEffects;
    GetNode().SetActive(true);

    const Node* blueprint =
        itemVisuals.visuals != nullptr ? itemVisuals.visuals->LoadBlueprint(assetBundleGroup) : nullptr;
    // A blueprint wins over the sprite, and each branch switches the other's node off. With no
    // visuals, or neither blueprint nor icon, both nodes stay as they were.
    if (blueprint != nullptr) {
        iconImage->GetNode().SetActive(false);
        iconRoot->SetActive(true);
        RenderUtil::DestroyChildren(iconRoot.Get());
        if (Node* model = RenderUtil::InstantiateBlueprint(blueprint, iconRoot.Get())) {
            ItemUiExtensions::ApplyItemConfigToSceneNode(*model, itemVisuals.config);
        }
    } else if (const engine::Sprite* sprite =
                   itemVisuals.visuals != nullptr ? itemVisuals.visuals->icon.Get() : nullptr) {
        iconImage->GetNode().SetActive(true);
        iconImage->SetSprite(sprite);
        iconRoot->SetActive(false);
    }

    slideInOut->Show(fastForwardController);
    amountText->SetText(std::to_string(startAmount));
    // Without a controller the query stays empty. With one, the lambda holds the bare pointer, so
    // the controller has to outlive the count.
    const UIUtils::FastForwardQuery fastForward =
        fastForwardController != nullptr
            ? UIUtils::FastForwardQuery([fastForwardController] { return fastForwardController->IsFastForwarding(); })
            : UIUtils::FastForwardQuery();
    // The running value is a float that is cut, not rounded, for the label: 7.9 shows as 7.
    UIUtils::CountUp(
        *this, startAmount, endAmount, duration, kCountUpDelay,
        [this] {
            if (effects) {
                effects->PlayEffectSingleton(kCountUpSound);
            }
        },
        [this](float value) { amountText->SetText(std::to_string(static_cast<int>(value))); }, [this] { StopAudio(); },
        fastForward);
}

void ItemAmountCounter::StopAudio() {
    if (!effects) {
        return;
    }
    effects->StopEffect(kCountUpSound);
    effects->PlayEffect(kCountUpEndSound);
}

void ItemAmountCounter::OnDisable() {
    // Closes the count-up sound of a counter switched off in mid-count; this has to come before
    // the pointer is cleared, since StopAudio returns early without it.
    StopAudio();
    effects = nullptr;
}

void ItemAmountCounter::Hide() {
    if (!GetNode().IsActive()) {
        return;
    }
    // The node is switched off from the slide's callback rather than at once, so that the
    // slide-out can be seen.
    slideInOut->Hide(Bind(this, [this] { GetNode().SetActive(false); }));
}

bool ItemAmountCounter::IsSlidingIn() const {
    return slideInOut->IsSlidingIn();
}

bool ItemAmountCounter::IsSlidingOut() const {
    return slideInOut->IsSlidingOut();
}

}  // namespace grix
