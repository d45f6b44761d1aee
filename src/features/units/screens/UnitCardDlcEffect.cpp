/*
 * Switches the node on and tints the effect under effectRoot, or under the node itself where no
 * root is set, in the menu setup's colour for the element.
 */
#include "features/units/screens/UnitCardDlcEffect.h"

#include "base/Archive.h"
#include "engine/scene/Node.h"
#include "presentation/effects/RenderUtilEffects.h"
#include "ui/framework/MenuSetup.h"

namespace grix {

void UnitCardDlcEffect::Describe(Archive& archive) {
    GRIX_FIELDS(archive, effectRoot);
}

void UnitCardDlcEffect::Show(const MenuSetup& menuSetup, UnitElement unitElement) {
    GetNode().SetActive(true);
    RenderUtil::ColorEffect(effectRoot ? effectRoot.Get() : &GetNode(), menuSetup.GetUnitColor(unitElement));
}

}  // namespace grix
