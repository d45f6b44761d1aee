#include "support/client/IntroByPointer.h"

#include <string>

#include "app/Globals.h"
#include "app/Loader.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/controls/Button.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "presentation/battle/Main.h"
#include "progress/encounters/Encounter.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

/// Between two taps the intro plays on for this long.
constexpr float kSecondsBetweenTaps = 1.5f;

/// The buttons that the intro waits for, the one to press first ranked highest.
int RankOf(const std::string& name) {
    return name == "CloseButton" ? 4 : name == "Summon" ? 3 : name == "Back" ? 2 : name == "Skip" ? 1 : 0;
}

}  // namespace

bool FirstCampaignBattleRuns() {
    const Ref<Main> main = engine::Scene::FindComponent<Main>();
    const Globals* root = Globals::GetDontCreate();
    if (!main || root == nullptr || root->gameConfig == nullptr) {
        return false;
    }
    const Encounter* encounter = main->GetGameRoundValues().encounter.get();
    return main->IsStarted() && Loader::IsLoadedAndFadedOut() && !main->GetGameRoundValues().replay &&
           encounter != nullptr && encounter->location != nullptr &&
           encounter->location == root->gameConfig->standardLocations.firstLocation;
}

bool TapTheWayOn() {
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr || root->menuCanvas == nullptr || Loader::IsLoading()) {
        return false;
    }
    const engine::Button* best = nullptr;
    int bestRank = 0;
    for (const engine::Button* button : root->menuCanvas->GetNode().GetComponentsInChildren<engine::Button>()) {
        const int rank = RankOf(button->GetNode().Name());
        if (rank > bestRank && button->GetNode().IsActiveInHierarchy() && button->IsInteractable()) {
            best = button;
            bestRank = rank;
        }
    }
    const LootOpeningMenu* loot = root->menuSystems ? root->menuSystems->GetLootOpeningMenu(false) : nullptr;
    if (best != nullptr) {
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
