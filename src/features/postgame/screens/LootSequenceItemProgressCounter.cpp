/*
 * Fills a progress element from a start to an end amount while a sound plays, on a node that is
 * active only between Show and the end of the slide-out. Show stores the effects player, starts
 * the slide and hands the timing to UIUtils::CountUp, whose callbacks come back here for sound and
 * progress. The stored player is shared by those callbacks, StopAudio and OnDisable; once it is
 * cleared, they stay silent.
 */
#include "features/postgame/screens/LootSequenceItemProgressCounter.h"

#include "base/Archive.h"
#include "base/Bind.h"
#include "content/items/ItemConfig.h"
#include "engine/scene/Node.h"
#include "presentation/effects/Effects.h"
#include "ui/widgets/animation/FastForwardController.h"
#include "ui/widgets/animation/VisualBehaviours.h"
#include "ui/widgets/items/ItemProgressElement.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/utils/UIUtilsCounters.h"

namespace grix {

namespace {

constexpr float kCountUpDelay = 0.5f;
constexpr std::string_view kCountUpSound = "SFX_CountUp";
constexpr std::string_view kCountUpEndSound = "SFX_CountUp_End";

}  // namespace

void LootSequenceItemProgressCounter::Describe(Archive& archive) {
    GRIX_FIELDS(archive, itemProgressElementHolder, slideInOut);
}

void LootSequenceItemProgressCounter::Show(const ItemVisuals& itemVisuals, int startAmount, int endAmount, int needed,
                                           float duration, Effects* newEffects,
                                           FastForwardController* fastForwardController,
                                           const std::string& assetBundleGroup) {
    effects = newEffects;
    GetNode().SetActive(true);
    ItemProgressElement* element = itemProgressElementHolder->Get<ItemProgressElement>();
    slideInOut->Show(fastForwardController);
    element->Setup(itemVisuals.config, startAmount, needed, assetBundleGroup);

    // The query holds the bare controller pointer, so the controller has to outlive the count-up.
    // Without a controller the query is empty.
    const UIUtils::FastForwardQuery fastForward =
        fastForwardController != nullptr
            ? UIUtils::FastForwardQuery([fastForwardController] { return fastForwardController->IsFastForwarding(); })
            : UIUtils::FastForwardQuery();
    UIUtils::CountUp(
        *this, startAmount, endAmount, duration, kCountUpDelay,
        [this] {
            // Reads the member rather than the argument, so a count that begins after OnDisable
            // finds null and plays nothing.
            if (effects != nullptr) {
                effects->PlayEffectSingleton(kCountUpSound);
            }
        },
        [element, needed](float value) { element->SetProgress(static_cast<int>(value), needed, needed); },
        [this] { StopAudio(); }, fastForward);
}

void LootSequenceItemProgressCounter::Hide() {
    // The node stays active until the slide-out has ended, since switching it off at once would
    // cut the movement short.
    slideInOut->Hide(Bind(this, [this] { GetNode().SetActive(false); }));
}

void LootSequenceItemProgressCounter::StopAudio() {
    if (effects != nullptr) {
        effects->StopEffect(kCountUpSound);
        effects->PlayEffect2(kCountUpEndSound);
    }
}

bool LootSequenceItemProgressCounter::IsSlidingIn() const {
    return slideInOut->IsSlidingIn();
}

bool LootSequenceItemProgressCounter::IsSlidingOut() const {
    return slideInOut->IsSlidingOut();
}

void LootSequenceItemProgressCounter::OnDisable() {
    StopAudio();
    effects = nullptr;
}

}  // namespace grix
