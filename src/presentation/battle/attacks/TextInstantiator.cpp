/*
 * On creation puts a copy of the shared text blueprint below its own node, or nothing if the
 * global data, its view setup or the blueprint is absent.
 */
#include "presentation/battle/attacks/TextInstantiator.h"

#include "base/Archive.h"
#include "core/engine/RenderUtil.h"
#include "presentation/battle/GameViewSetup.h"
#include "progression/GlobalData.h"

namespace grix {

void TextInstantiator::Describe(Archive& archive) {
    GRIX_FIELDS(archive, blueprint);
}

void TextInstantiator::OnCreate() {
    // Another value added to the enum does nothing until it is handled here.
    if (blueprint != TextBlueprint::BuffEffectText) {
        return;
    }
    const GlobalData* globalData = GlobalDataProvider::GetGlobalData();
    const GameViewSetup* setup = globalData != nullptr ? globalData->gameViewSetup.Get() : nullptr;
    if (setup != nullptr && setup->textBlueprintBuffEffect) {
        RenderUtil::InstantiateBlueprint(setup->textBlueprintBuffEffect.Get(), &GetNode());
    }
}

}  // namespace grix
