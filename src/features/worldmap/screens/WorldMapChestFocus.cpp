// The world map's focus on the chest of the next campaign quest, after a campaign chest was claimed.

#include <algorithm>
#include <cmath>

#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldMap.h"
#include "ui/framework/MenuSystems.h"
#include "ui/widgets/utils/UIUtilsLayout.h"

namespace grix {
namespace {

/// The distance between the marker and the chest below which the camera stays close, and the span over which it
/// moves out to the widest view; a narrow device moves out sooner.
constexpr float kChestFocusNearDistance = 40;
constexpr float kChestFocusSpan = 90;
constexpr float kChestFocusSpanNarrow = 50;

}  // namespace

void WorldMap::TriggerFocusOnNextChest() {
    focusOnNextChest = true;
    const LocationMarkerHolder* next = GetNextLocationMarker();
    if (next == nullptr) {
        focusOnNextChest = false;
        return;
    }
    nextChestLocationMarkerHolder = nullptr;
    const LocationConfig* nextLocation = next->GetActiveLocation();
    const std::shared_ptr<const QuestConfig> quest =
        nextLocation != nullptr ? nextLocation->startsCampaignQuest : nullptr;
    if (quest == nullptr) {
        // The request stands, and is tried again on the next frame.
        return;
    }
    for (LocationMarkerHolder* holder : worldLocationMarkers) {
        const LocationConfig* location = holder != nullptr ? holder->GetActiveLocation() : nullptr;
        if (location != nullptr && location->endsCampaignQuest == quest) {
            nextChestLocationMarkerHolder = holder;
            if (LocationMarkerChestHolder* chest = holder->locationMarkerChestHolder.Get()) {
                chest->HideChest();
            }
            return;
        }
    }
}

void WorldMap::UpdateChestFocus() {
    const WorldFtueTutorialManager* director = GetTutorialDirector();
    if (!focusOnNextChest || (director != nullptr && director->IsShowingTutorial())) {
        return;
    }
    if (nextChestLocationMarkerHolder == nullptr) {
        TriggerFocusOnNextChest();
    }
    LocationMarkerHolder* target = nextChestLocationMarkerHolder;
    LocationMarkerChestHolder* chest = target != nullptr ? target->locationMarkerChestHolder.Get() : nullptr;
    const LocationMarkerHolder* next = GetNextLocationMarker();
    const LocationMarker* marker = next != nullptr ? next->locationMarker.Get() : nullptr;
    if (!focusOnNextChest || chest == nullptr || marker == nullptr) {
        return;
    }
    const Vector3 markerPosition = marker->GetNode().Position();
    const Vector3 chestPosition = chest->GetNode().Position();
    const float span = UIUtils::IsNarrowDevice() ? kChestFocusSpanNarrow : kChestFocusSpan;
    const float distance = glm::length(markerPosition - chestPosition);
    const float zoom = std::min(1.0f, std::max(0.0f, distance - kChestFocusNearDistance) / span);
    FocusThing2((markerPosition + chestPosition) * 0.5f, zoom);
    if (menuSystems == nullptr || menuSystems->modalManager.IsOnlyShowingBaseMenus()) {
        focusOnNextChest = false;
        chest->SpawnChest();
    }
}

}  // namespace grix
