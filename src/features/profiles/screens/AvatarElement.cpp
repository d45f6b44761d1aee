/*
 * Shows one avatar, either as an entry's blueprint instantiated under the picture locator or as a
 * plain sprite, with a selection mark and an activity timer. Every Init overload empties the
 * locator, clears the selection and replaces the click handler and index, so an element can be
 * filled again. A tap marks the element itself and passes its index on; unmarking the other
 * elements is left to the owner.
 */
#include "features/profiles/screens/AvatarElement.h"

#include "base/Archive.h"
#include "content/catalogue/modes/PvpConfiguration.h"
#include "core/engine/RenderUtil.h"
#include "core/time/TimeManager.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "ui/widgets/utils/TimeStringUtil.h"

namespace grix {
namespace {

const TimeSpan kInactiveAfter = TimeSpan::FromMinutes(15);

}  // namespace

void AvatarElement::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, selected, pictureLocator, playerName, picture, timerLabel, inactiveIndicator);
    GRIX_METHODS(archive, OnClicked);
}

void AvatarElement::OnCreate() {
    // Init and UpdateTimer read these flags instead of the references, so before this runs they
    // treat the optional parts as absent.
    hasTimerLabel = static_cast<bool>(timerLabel);
    hasPlayerName = static_cast<bool>(playerName);
    hasInactiveIndicator = static_cast<bool>(inactiveIndicator);
}

void AvatarElement::Init(const AvatarEntry& entry) {
    Init(entry, {}, 0);
}

void AvatarElement::Init(const AvatarEntry& entry, IntFunction clicked, int newIndex) {
    RenderUtil::DestroyChildren(pictureLocator.Get());
    if (const Node* blueprint = entry.blueprint.Get()) {
        RenderUtil::InstantiateBlueprint(blueprint, pictureLocator.Get());
    }
    onClicked = std::move(clicked);
    index = newIndex;
    Deselect();
    avatarId = entry.id;
    // The blueprint takes the place of the sprite, which an earlier Init may have left showing.
    if (picture) {
        picture->GetNode().SetActive(false);
    }
    if (hasPlayerName) {
        playerName->GetNode().SetActive(false);
    }
}

void AvatarElement::Init(const AvatarEntry& entry, const std::string& playerDisplayName) {
    // This call hides the name label, so the label can be shown only after it.
    Init(entry);
    if (hasPlayerName) {
        playerName->GetNode().SetActive(true);
        playerName->SetTextAsTyped(playerDisplayName);
    }
}

void AvatarElement::Init(const engine::Sprite* spriteAvatar) {
    RenderUtil::DestroyChildren(pictureLocator.Get());
    if (picture) {
        picture->GetNode().SetActive(true);
        picture->SetSprite(spriteAvatar);
    }
    onClicked = {};
    index = 0;
    Deselect();
    avatarId.clear();
    if (hasPlayerName) {
        playerName->GetNode().SetActive(false);
    }
}

void AvatarElement::Select() {
    selected->SetActive(true);
}

void AvatarElement::Deselect() {
    selected->SetActive(false);
}

bool AvatarElement::IsSelected() const {
    return selected->IsActive();
}

void AvatarElement::OnClicked() {
    Select();
    if (onClicked) {
        onClicked(index);
    }
}

void AvatarElement::UpdateTimer(bool isCheatMode) {
    if (hasTimerLabel) {
        timerLabel->GetNode().SetActive(isCheatMode && StartTime.has_value());
    }
    if (!StartTime) {
        return;
    }
    const TimeSpan elapsed = TimeManager::ServerTimeUtc() - *StartTime;
    if (hasTimerLabel && isCheatMode) {
        timerLabel->SetText(TimeStringUtil::GetPrimaryTimeLeft(elapsed));
    }
    if (hasInactiveIndicator) {
        // The comparison is strict: exactly 15 minutes still counts as active, 16 do not. It does
        // not depend on cheat mode.
        inactiveIndicator->SetActive(elapsed > kInactiveAfter);
    }
}

}  // namespace grix
