#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class TextMesh;
}

namespace grix {

/// The floating damage number of a unit or a back line, with its blocked or absorbed part and a doubled mark.
class DamageView : public Component {
public:
    void Describe(Archive& archive) override;

    OptionalRef<engine::TextMesh> damageText;
    OptionalRef<Node> blockedRoot;
    OptionalRef<engine::TextMesh> blockedDamageText;
    OptionalRef<Node> absorbedRoot;
    OptionalRef<engine::TextMesh> absorbedDamageText;
    OptionalRef<Node> doubleRoot;
};

}  // namespace grix
