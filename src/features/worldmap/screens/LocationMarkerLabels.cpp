#include "features/worldmap/screens/LocationMarkerLabels.h"

#include "battle/definitions/levels/Level.h"
#include "content/catalogue/Location.h"
#include "content/world/LocationConfig.h"
#include "engine/render/components/SpriteRenderer.h"
#include "engine/render/components/TextMesh.h"
#include "engine/scene/Node.h"
#include "progress/locations/LocationState.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void LocationMarkerCountDown::Describe(Archive& archive) {
    GRIX_FIELDS(archive, textMesh, rarityIcon, lockContainer);
}

void LocationMarkerCountDown::SetRarity(Rarity rarity, const MenuSetup& menuSetup) {
    if (rarityIcon) {
        rarityIcon->sprite = menuSetup.GetLabelledItemRaritySprite(rarity);
    }
}

void LocationMarkerCountDown::UpdateState(const LocationState& state, bool show) {
    GetNode().SetActive(show);
    if (show) {
        textMesh->text = state.time;
    }
}

void LocationMarkerCountDown::UpdateCollectionLock(const LiveEventProgressionData& liveEvent,
                                                   const UserProgressionData& userProgressionData) {
    (void)liveEvent;
    (void)userProgressionData;
    if (!lockContainer) {
        return;
    }
    // TODO(PosterSection): lock = PosterSection.HasCollectionLock of the event; rebuild the container's children
    // when the lock comes or goes or its rarity changes, through PosterSection.SetupCollectionLock, on the layer
    // "LocationMarkers".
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
