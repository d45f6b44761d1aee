#pragma once

#include "base/Require.h"
#include "content/LogicTypes.h"
#include "core/assets/GrixAssets.h"
#include "engine/EngineTypes.h"
#include "engine/assets/Assets.h"
#include "engine/device/AppFolders.h"
#include "progression/HeadlessGlobals.h"

namespace grix {

/// The packaged sample game: its content, catalogue and settings, loaded once, so that a target reaches the code that
/// needs real content.
inline const HeadlessGlobals& SampleGame() {
    static const HeadlessGlobals& globals = []() -> const HeadlessGlobals& {
        engine::Assets::Mount(engine::AppFolders::Package());
        engine::RegisterEngineTypes();
        RegisterLogicTypes();
        GrixAssets::InitHeadless();
        const HeadlessGlobals& root = HeadlessGlobals::GetHeadless();
        Require(root.gameConfig != nullptr && root.universe != nullptr && root.settings != nullptr,
                "the package holds the sample game");
        return root;
    }();
    return globals;
}

}  // namespace grix
