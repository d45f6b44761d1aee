/*
 * Hides the scene's main canvas while the component lives and has the parser work out the panel's
 * current rarities.
 */
#include "tools/qa/devscenes/FestivalBossArenaDevMenuViewer.h"

#include "engine/scene/Node.h"
#include "progress/events/FestivalBossArenaDataParser.h"

namespace grix {

void FestivalBossArenaDevMenuViewer::OnCreate() {
    if (Node* canvas = Node::FindInScenes(kSceneCanvas)) {
        uiCanvasFromScene = canvas;
        canvas->SetActive(false);
    }
    FestivalBossArenaDataParser::DetermineCurrentRarities(festivalBossArenaPhaseViewData);
}

void FestivalBossArenaDevMenuViewer::OnDestroy() {
    // Unset when no canvas was found.
    if (uiCanvasFromScene) {
        uiCanvasFromScene->SetActive(true);
    }
}

}  // namespace grix
