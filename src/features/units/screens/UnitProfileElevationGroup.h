#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix {

class GreyOutBehavior;

/// A row of elevation markers: as many as the ability has elevations, the reached ones lit and the rest greyed out.
/// The ability rows of the unit profile and the ability card show one.
class UnitProfileElevationGroup : public Component {
public:
    static constexpr const char* kMissingTemplateWarning =
        "No locator or blueprint found. Please assign both if you want to use instantiation.";

    void Describe(Archive& archive) override;

    /// Recreates the markers when there should be another number of them, then lights the first `active`.
    void Show(int active, int total);
    void SetColors(const Color& activeColor, const Color& inactiveColor);
    void CreateNewElevations(int numElevations);
    /// Lights the next marker with its animation.
    void AddOneElevationWithEffect();

    int NumActiveElevations() const { return numActiveElevations; }
    int NumElevations() const { return static_cast<int>(elevations.size()); }

    OptionalRef<GreyOutBehavior> greyedOutBlueprint;
    OptionalRef<Node> elevationsLocator;

private:
    std::vector<GreyOutBehavior*> elevations;
    int numActiveElevations = 0;
};

}  // namespace grix
