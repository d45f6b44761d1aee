#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "progress/events/FestivalBossArenaPhaseViewData.h"

namespace grix {

/// A developer scene's festival boss arena panel over phase data of its own: it hides the scene's main canvas while
/// it lives, and shows each boss of the phase at the level of its current rarity.
class FestivalBossArenaDevMenuViewer : public Component {
public:
    static constexpr const char* kSceneCanvas = "UI_Canvas";

    /// The phase as the panel shows it.
    FestivalBossArenaPhaseViewData festivalBossArenaPhaseViewData;
    /// The scene's main canvas, found at start; none without one.
    OptionalRef<Node> uiCanvasFromScene;

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace grix
