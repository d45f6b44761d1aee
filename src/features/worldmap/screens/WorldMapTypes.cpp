/*
 * Registers the component types of the world map, its markers, scenery, campaign panels and intro
 * with the engine, so that templates can name them.
 */
#include "features/worldmap/screens/WorldMapTypes.h"

#include "engine/scene/ComponentTypes.h"
#include "features/worldmap/screens/CampaignPanels.h"
#include "features/worldmap/screens/CampaignSection.h"
#include "features/worldmap/screens/CutScene.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/LocationMarkerLabels.h"
#include "features/worldmap/screens/LocationMarkerPlate.h"
#include "features/worldmap/screens/MapGround.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "features/worldmap/screens/MapScenery.h"
#include "features/worldmap/screens/PathCurve.h"
#include "features/worldmap/screens/WorldMap.h"
#include "presentation/battle/scene/MovieOverlay.h"

namespace grix {

// RegisterWorldMapScreens calls this after registering WorldCompletedPopup itself, which is why
// the popup is missing from the lists below.
void RegisterWorldMapTypes() {
    // A component that a map template names must stand in one of these lists, as its registration
    // is what makes the name known. The split into several calls only groups the types.
    engine::RegisterComponents<WorldMap, WorldMapTexts, LocationMarkerHolder, LocationMarker, LocationMarkerPlate,
                               LocationMarkerSmallStandardPlate, LocationMarkerChestHolder, CampaignChestBase,
                               LocationMarkerCountDown, LocationMarkerTimePlate, LocationMarkerFlag,
                               LocationMarkerDebug, MapProfilePicture, MapProfilePictureContainer, PathCurve,
                               WorldMapDragon, CutScene, MapScenery, MapGround>();
    // The campaign section and its panels are listed apart from the map's own markers and scenery,
    // but are registered in the same way.
    engine::RegisterComponents<CampaignSection, GameModesMenuWorldDownloadedContent, GameModesMenuCampaignPanel,
                               CampaignPanelDisplay>();
    // The dragon intro's black frame is the battle's own overlay; the menus' setup names its template, so it is known
    // wherever the menus are, battle or not.
    engine::RegisterComponents<MovieOverlay>();
}

}  // namespace grix
