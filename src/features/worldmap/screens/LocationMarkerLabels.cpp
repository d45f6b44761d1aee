/*
 * Copies progress state handed in by the caller onto the texts, icons and child nodes of a place's
 * labels. The components do not call one another and have no frame hook, so they change only when
 * an update method is called. The flag remembers its number and the countdown its lock, so a
 * repeated call with equal input leaves the scene as it is. Optional references are tested before
 * use; the text meshes are not, and must be set before the first update.
 */
#include "features/worldmap/screens/LocationMarkerLabels.h"

#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "core/engine/RenderUtil.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/locations/LocationState.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void LocationMarkerCountDown::Describe(Archive& archive) {
    GRIX_FIELDS(archive, textMesh, rarityIcon, lockContainer);
}

void LocationMarkerCountDown::SetRarity(Rarity rarity, const MenuSetup& menuSetup) {
    if (!rarityIcon) {
        return;
    }
    rarityIcon->sprite = menuSetup.GetLabelledItemRaritySprite(rarity);
    // The text stands beside the icon as designed; with no picture for the rarity it takes the plate's middle.
    if (!textBesideIcon) {
        // Taken once, before this method first moves the text. Read again later, it could be the
        // centred position, and the text would then stay in the middle even beside a shown icon.
        textBesideIcon = textMesh->GetNode().LocalPosition();
    }
    const bool iconShown = rarityIcon->sprite != nullptr;
    rarityIcon->GetNode().SetActive(iconShown);
    Vector3 position = *textBesideIcon;
    if (!iconShown) {
        // Only x changes: a designed place of (0.4, 0.1, 0) becomes (0, 0.1, 0), and a later
        // rarity with a sprite brings back 0.4.
        position.x = 0;
    }
    textMesh->GetNode().SetLocalPosition(position);
}

void LocationMarkerCountDown::UpdateState(const LocationState& state, bool show) {
    GetNode().SetActive(show);
    if (show) {
        textMesh->text = state.time;
    }
}

void LocationMarkerCountDown::UpdateCollectionLock(const LiveEventProgressionData& liveEvent,
                                                   const UserProgressionData& userProgressionData,
                                                   const MenuSetup* menuSetup) {
    if (!lockContainer) {
        return;
    }
    const bool locked = PosterSection::HasCollectionLock(liveEvent, userProgressionData);
    const Rarity rarity =
        liveEvent.availabilityLockConfig && liveEvent.availabilityLockConfig->simpleCollectionRequirements
            ? liveEvent.availabilityLockConfig->simpleCollectionRequirements->rarity
            : Rarity::Poor;
    // The rarity counts only while locked, so a change of rarity on an unlocked event rebuilds
    // nothing. The fields start as unlocked, so a first call for an unlocked event ends here.
    if (locked == hasLock && (!locked || rarity == lockRarity)) {
        return;
    }
    hasLock = locked;
    lockRarity = rarity;
    RenderUtil::DestroyChildren(lockContainer.Get());
    if (locked && menuSetup != nullptr) {
        PosterSection::SetupCollectionLock(*lockContainer, liveEvent, userProgressionData, *menuSetup, true);
        // Has to follow the setup, as the layer is given to the nodes that exist by then.
        RenderUtil::SetLayerRecursive(*lockContainer, engine::Layers::FromName("LocationMarkers"));
    }
}

void LocationMarkerTimePlate::Describe(Archive& archive) {
    GRIX_FIELDS(archive, countDownText, timerPlateOpen, timerPlateClosed);
}

void LocationMarkerTimePlate::UpdateState(bool showTime, const std::string& timeString) {
    GetNode().SetActive(showTime);
    if (!showTime) {
        return;
    }
    countDownText->text = timeString;
    if (timerPlateOpen) {
        timerPlateOpen->SetActive(true);
    }
}

void LocationMarkerFlag::Describe(Archive& archive) {
    GRIX_FIELDS(archive, numberText);
}

void LocationMarkerFlag::UpdateNumber(int number) {
    // The field starts at -1, so a first number of 0 or more is written.
    if (number == currentNumber) {
        return;
    }
    currentNumber = number;
    numberText->text = std::to_string(number);
}

void LocationMarkerDebug::Describe(Archive& archive) {
    GRIX_FIELDS(archive, debugText, tutorialIcon);
}

void LocationMarkerDebug::UpdateState(const std::string& locationMarkerHolderId, const LocationConfig& location,
                                      bool showLocationName, bool tutorial) {
    debugText->GetNode().SetActive(showLocationName);
    // Put together on the first call that shows it; later calls find the text filled and just
    // switch the node. Order 12 and holder id "harbour" begin it with "12. harbour".
    if (showLocationName && debugText->text.empty()) {
        std::string text = std::to_string(location.order) + ". " + locationMarkerHolderId;
        const Location* asset = LocationConfigExtension::GetLocationAsset(&location);
        if (asset != nullptr && !asset->displayName.empty()) {
            text += "\n" + asset->GetDisplayName();
        }
        const std::shared_ptr<const EncounterConfig> encounter = location.GetEncounterInData(0);
        const Level* level = LocationConfigExtension::GetLevelAsset(location, 0);
        if (encounter && level != nullptr) {
            text += "\n" + level->data.id + "\n" + level->GetDisplayName() + " (" +
                    std::to_string(encounter->enemyLevel) + ")";
        }
        debugText->text = text;
    }
    if (tutorialIcon) {
        tutorialIcon->SetActive(tutorial);
    }
}

}  // namespace grix
