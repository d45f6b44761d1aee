/*
 * Drives the intro through injected clicks. PlayTheIntroByPointer alternates between stepping
 * frames and asking TapTheWayOn for one click, until the battle runs or its rounds are used up.
 */
#include "support/client/IntroByPointer.h"

#include "app/FirstTimeTaps.h"
#include "base/Require.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Between two taps the intro plays on for this long.
constexpr float kSecondsBetweenTaps = 1.5f;

}  // namespace

bool TapTheWayOn() {
    const Globals* root = Globals::GetDontCreate();
    // While the root or its menu canvas is absent, or a load is under way, there is nothing to
    // tap.
    if (root == nullptr || root->menuCanvas == nullptr || Loader::IsLoading()) {
        return false;
    }
    const engine::Button* best = FirstTimeTaps::NextButton();
    const LootOpeningMenu* loot = root->menuSystems ? root->menuSystems->GetLootOpeningMenu(false) : nullptr;
    if (best != nullptr) {
        // The click needs screen coordinates, which come from the button's rectangle through the
        // camera of its own canvas.
        engine::Canvas& canvas = Required(best->GetNode().GetComponentInParent<engine::Canvas>());
        TestInput::Click(ScreenRectOf(best->GetNode(), Required(canvas.FindCamera())).Center());
    } else if (loot != nullptr && loot->IsOpen()) {
        TestInput::Click(Vector2(engine::Screen::Width() / 2.0f, engine::Screen::Height() * 0.4f));
    } else {
        return false;
    }
    return true;
}

bool PlayTheIntroByPointer(int* taps, int mostTaps) {
    for (int tap = 0; tap < mostTaps; ++tap) {
        // Waiting comes first, so a battle that already runs costs no tap. A round without a tap
        // still counts against mostTaps: 120 rounds of 1.5 seconds bound the wait at 180.
        if (engine::FrameLoop::StepUntil(FirstCampaignBattleRuns, kSecondsBetweenTaps)) {
            return true;
        }
        if (TapTheWayOn() && taps != nullptr) {
            ++*taps;
        }
    }
    return FirstCampaignBattleRuns();
}

}  // namespace grix
