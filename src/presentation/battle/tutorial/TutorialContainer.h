#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

struct Tutorial;

/// The roots of one battle's tutorial objects: the markers in the world and the parts' own templates. The in-battle
/// tutorial makes one per battle from the menu setup's `tutorialContainer` template.
class TutorialContainer : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<Node> canvas;
    OptionalRef<Node> world;
    OptionalRef<Node> content;
    /// The tutorial being played.
    const Tutorial* tutorial = nullptr;
};

}  // namespace grix
