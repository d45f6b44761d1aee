/*
 * Builds a row of markers from a blueprint under a locator and lights the first of them. The row
 * is rebuilt only when the wanted total differs from the markers held; otherwise the same markers
 * are switched, and the lit count tells the animated step which one comes next.
 */
#include "features/units/screens/UnitProfileElevationGroup.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "engine/scene/Node.h"
#include "ui/widgets/animation/VisualBehaviours.h"

namespace grix {

void UnitProfileElevationGroup::Describe(Archive& archive) {
    Component::Describe(archive);
    GRIX_FIELDS(archive, greyedOutBlueprint, elevationsLocator);
}

void UnitProfileElevationGroup::Show(int active, int total) {
    if (NumElevations() != total) {
        CreateNewElevations(total);
    }
    for (int i = 0; i < NumElevations(); ++i) {
        elevations[i]->SetActive(i < active);
    }
    numActiveElevations = active;
}

void UnitProfileElevationGroup::SetColors(const Color& activeColor, const Color& inactiveColor) {
    // Reaches only the markers that exist now, so a rebuilt row needs its colours set again.
    for (GreyOutBehavior* marker : elevations) {
        marker->activeColor = activeColor;
        marker->greyedOutColor = inactiveColor;
    }
}

void UnitProfileElevationGroup::CreateNewElevations(int numElevations) {
    if (!elevationsLocator || !greyedOutBlueprint) {
        GrixLogger::LogWarning(kMissingTemplateWarning);
        return;
    }
    RenderUtil::DestroyChildren(elevationsLocator.Get(), true);
    elevations.clear();
    for (int i = 0; i < numElevations; ++i) {
        auto* marker =
            RenderUtil::InstantiateBlueprint<GreyOutBehavior>(&greyedOutBlueprint->GetNode(), elevationsLocator.Get());
        if (marker != nullptr) {
            marker->GetNode().SetActive(true);
            elevations.push_back(marker);
        }
    }
}

// The lit count is also the index of the next marker: with 2 of 5 lit, marker 2 lights up and the
// count becomes 3.
void UnitProfileElevationGroup::AddOneElevationWithEffect() {
    if (numActiveElevations < NumElevations()) {
        elevations[numActiveElevations]->SetActiveAnimated(true);
    }
    ++numActiveElevations;
}

}  // namespace grix
