#pragma once

#include "content/units/UnitElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class MenuSetup;

/// Stands in a unit card for a model that is not downloaded yet, in the colour of the unit's element.
class UnitCardDlcEffect : public Component {
public:
    void Describe(Archive& archive) override;

    void Show(const MenuSetup& menuSetup, UnitElement unitElement);

    OptionalRef<Node> effectRoot;
};

}  // namespace grix
