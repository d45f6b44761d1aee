/*
 * Answers two questions about the running game by reading the shared root, the loader and the
 * battle scene, and changes none of them. The button search walks the menu canvas's tree and keeps
 * the highest ranked button that can be pressed. The battle check compares the running encounter's
 * location with the configured first one. Both ask for the root without creating it and answer
 * null or false while it is missing.
 */
#include "app/FirstTimeTaps.h"

#include <string>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/controls/Button.h"
#include "presentation/battle/Main.h"
#include "progress/encounters/Encounter.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "ui/framework/MenuCanvas.h"

namespace grix::FirstTimeTaps {
namespace {

/// The buttons that the first-time screens wait for, the one to press first ranked highest.
int RankOf(const std::string& name) {
    // 0 marks a name outside the list, which NextButton's starting rank of 0 shuts out.
    return name == "CloseButton" ? 4 : name == "Summon" ? 3 : name == "Back" ? 2 : name == "Skip" ? 1 : 0;
}

}  // namespace

const engine::Button* NextButton() {
    const Globals* root = Globals::GetDontCreate();
    if (root == nullptr || root->menuCanvas == nullptr || Loader::IsLoading()) {
        return nullptr;
    }
    const engine::Button* best = nullptr;
    int bestRank = 0;
    for (const engine::Button* button : root->menuCanvas->GetNode().GetComponentsInChildren<engine::Button>()) {
        const int rank = RankOf(button->GetNode().Name());
        // Being strictly greater, the first found of two equally ranked buttons stays.
        if (rank > bestRank && button->GetNode().IsActiveInHierarchy() && button->IsInteractable()) {
            best = button;
            bestRank = rank;
        }
    }
    return best;
}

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

}  // namespace grix::FirstTimeTaps
