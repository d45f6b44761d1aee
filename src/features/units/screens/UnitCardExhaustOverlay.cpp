/*
 * Shows on a unit card how many attempts are left, how long the cooldown lasts and what playing an
 * exhausted unit costs. Init comes first, as it supplies the menu setup and asset group for the
 * cost icon and finds the clock that Setup updates. Setup keeps the count and the row of pips, and
 * ShowChange animates a change from those two, so it depends on the last Setup.
 */
#include "features/units/screens/UnitCardExhaustOverlay.h"

#include <algorithm>

#include "base/Archive.h"
#include "content/items/ItemConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/animation/UiTweenAnimation.h"
#include "ui/widgets/items/ItemIcon.h"
#include "ui/widgets/templates/BlueprintPlaceholderUtil.h"
#include "ui/widgets/timers/CooldownClock.h"

namespace grix {

namespace {

// The overlay's parts are optional, and one that is not set is skipped.
void Show(const OptionalRef<Node>& node, bool show) {
    if (node) {
        node->SetActive(show);
    }
}

}  // namespace

void UnitCardExhaustOverlay::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, exhaustedCooldownClockHolder, exhaustedCooldownClockGroup, exhaustedPlayCostRoot,
                exhaustedPlayCostShadow, exhaustedPlayCostTextBlueprint, attemptsLeftGroup, exhaustedGroup,
                textPopupBlueprint, soundEffectBlueprint, textPopupGroup, iconPopupContainer, attemptsRoot,
                attemptIconBlueprint, availableAttemptColor, usedAttemptColor, outOfAttemptsColor);
}

void UnitCardExhaustOverlay::Init(const MenuSetup& setup, const std::string& group) {
    menuSetup = &setup;
    assetBundleGroup = group;
    // The clock is looked up once; a later Init keeps the one already found.
    if (exhaustedCooldownClockHolder && exhaustedCooldownClock == nullptr) {
        exhaustedCooldownClock = exhaustedCooldownClockHolder->Get<CooldownClock>();
    }
}

// A cost without an item counts as no cost. The old icon is removed before that is decided, so a
// unit that no longer has a cost ends up with an empty root. Before Init no icon can be made.
void UnitCardExhaustOverlay::SetupPlayCost(const std::optional<ItemAmountConfig>& playWithExhaustedUnitCost) {
    const bool hasCost = playWithExhaustedUnitCost.has_value() && playWithExhaustedUnitCost->item != nullptr;
    Show(exhaustedPlayCostShadow, hasCost);
    if (!exhaustedPlayCostRoot) {
        return;
    }
    RenderUtil::DestroyChildren(exhaustedPlayCostRoot.Get());
    if (!hasCost || menuSetup == nullptr) {
        return;
    }
    auto* icon = RenderUtil::InstantiateBlueprint<ItemIcon>(menuSetup->icon.Get(), exhaustedPlayCostRoot.Get());
    if (icon != nullptr) {
        icon->Init(playWithExhaustedUnitCost->item->ToItemVisuals(), *menuSetup, assetBundleGroup,
                   playWithExhaustedUnitCost->amount, false, false, false,
                   exhaustedPlayCostTextBlueprint ? exhaustedPlayCostTextBlueprint.Get() : nullptr);
    }
}

void UnitCardExhaustOverlay::Setup(int left, int maxAttempts, const std::optional<TimeUntilTimerReady>& timeLeft) {
    attemptsLeft = left;
    // A single attempt needs no counter, so the group shows from two attempts on.
    Show(attemptsLeftGroup, maxAttempts > 1);
    const int pips = std::max(0, maxAttempts);
    // Pips are rebuilt only when their number changes; otherwise the same images are just coloured
    // again. A negative maximum counts as zero and clears the row.
    if (static_cast<int>(icons.size()) != pips) {
        for (engine::UiImage* icon : icons) {
            icon->GetNode().Destroy();
        }
        icons.clear();
        for (int index = 0; index < pips; ++index) {
            Node* pip = RenderUtil::InstantiateBlueprint(attemptIconBlueprint.Get(), attemptsRoot.Get());
            auto* image = pip != nullptr ? pip->GetComponent<engine::UiImage>() : nullptr;
            // An image can only come from a pip that was made, so this check covers the use of pip
            // below as well.
            Require(image != nullptr, "The attempt pip's template carries an image");
            pip->SetActive(true);
            icons.push_back(image);
        }
    }
    for (int index = 0; index < pips; ++index) {
        // With three pips and one attempt left, pip 0 is available and pips 1 and 2 are used; with
        // none left, all three take the out-of-attempts colour.
        const Color color = index < left ? availableAttemptColor : left < 1 ? outOfAttemptsColor : usedAttemptColor;
        icons[static_cast<size_t>(index)]->SetColor(color);
    }
    Show(exhaustedGroup, left < 1);
    // A missing time and one that has run down to zero or below both hide the clock, which is then
    // not updated.
    const bool timeToShow = timeLeft.has_value() && timeLeft->timeLeft > TimeSpan::Zero();
    Show(exhaustedCooldownClockGroup, timeToShow);
    if (timeToShow && exhaustedCooldownClock != nullptr) {
        // The clock's place at the card's top holds its bar and one line.
        exhaustedCooldownClock->UpdateTime(*timeLeft, &CooldownClock::SingleLineFormat);
    }
}

// Does nothing for a row of one pip or none. The text popup takes precedence where both its group
// and template are set, and shows any change as a plain number, 2 as "2" and -1 as "-1". The icon
// popup handles only the loss of one attempt.
void UnitCardExhaustOverlay::ShowChange(int change) {
    if (icons.size() <= 1) {
        return;
    }
    if (textPopupGroup && textPopupBlueprint) {
        Node* popup = RenderUtil::InstantiateBlueprint(textPopupBlueprint.Get(), textPopupGroup.Get());
        if (popup != nullptr) {
            popup->SetActive(true);
            if (auto* label = popup->GetComponentInChildren<engine::Label>(true)) {
                label->SetText(std::to_string(change));
            }
            popup->Destroy(kChangeSeconds);
        }
        return;
    }
    // attemptsLeft is read as the count before the loss and has to lie within the row, since it
    // picks the pip. It is not lowered here, so the next Setup has to bring the new count.
    if (!iconPopupContainer || change != -1 || attemptsLeft < 1 || attemptsLeft > static_cast<int>(icons.size())) {
        return;
    }
    // Clears what the last change left in the container, its sound node included, if that has not
    // expired yet.
    RenderUtil::DestroyChildren(iconPopupContainer.Get());
    // The last available pip is the one used up: with two of three attempts left, that is index 1.
    // A copy in the available colour is placed over it and removed after kChangeSeconds, while the
    // pip beneath already turns to the used colour.
    engine::UiImage* used = icons[static_cast<size_t>(attemptsLeft - 1)];
    Node* pip = RenderUtil::InstantiateBlueprint(attemptIconBlueprint.Get(), iconPopupContainer.Get());
    if (pip != nullptr) {
        pip->SetActive(true);
        pip->SetPosition(used->GetNode().Position());
        if (auto* image = pip->GetComponent<engine::UiImage>()) {
            image->SetColor(availableAttemptColor);
        }
        if (auto* tween = pip->GetComponent<UiTweenAnimation>()) {
            tween->Play();
        }
        pip->Destroy(kChangeSeconds);
    }
    used->SetColor(usedAttemptColor);
    if (soundEffectBlueprint) {
        if (Node* sound = RenderUtil::InstantiateBlueprint(soundEffectBlueprint.Get(), iconPopupContainer.Get())) {
            sound->Destroy(kChangeSeconds);
        }
    }
}

}  // namespace grix
