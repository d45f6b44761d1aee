/*
 * Runs a series of battles of one encounter without a player. StartRepeatPlay stores the series
 * and loads the first battle; Update, called every frame, finds the battle scene's driver, hands
 * the player's side to the hard AI and then waits. The result event counts the battle and leaves a
 * delay and a flag, from which Update loads the next one. Test mode is on from the start of the
 * series until its last result.
 */
#include "features/qatools/screens/LiveGameRepeater.h"

#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "core/math/GlobalRandom.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/battle/Main.h"
#include "progress/encounters/StartEncounterContext.h"
#include "progression/Globals.h"
#include "progression/Loader.h"
#include "settings/GlobalGameData.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

constexpr int kSeedLimit = 100000;
constexpr const char* kGameRoundId = "dummy_id";

}  // namespace

void LiveGameRepeater::StartRepeatPlay(std::shared_ptr<StartEncounterContext> context,
                                       std::shared_ptr<Encounter> newEncounter, int times) {
    GlobalGameData::testMode = true;
    timesLeft = times;
    startEncounterContext = std::move(context);
    encounter = std::move(newEncounter);
    StartNext();
}

void LiveGameRepeater::StartNext() {
    playing = true;
    gameLogic = nullptr;
    const Globals* root = Globals::GetDontCreate();
    MenuSystems* menuSystems = root != nullptr ? root->menuSystems.get() : nullptr;
    if (WorldMenu* worldMenu = menuSystems != nullptr ? MenuOf(menuSystems->worldMenu, false) : nullptr) {
        worldMenu->CloseAllGameModeMenus();
    }
    // A copy, not a reference into the old context: one branch is a temporary, so the conditional
    // yields a new object, which lives to the end of the function, past the replacement of
    // startEncounterContext below.
    const StartEncounterContext& stored =
        startEncounterContext != nullptr ? *startEncounterContext : StartEncounterContext();
    const int seed = GlobalRandom::Next(kSeedLimit);
    startEncounterContext = std::make_shared<StartEncounterContext>(
        kGameRoundId, seed, stored.unitLootSeed, stored.startedOn, stored.droppableUnits, stored.buffs, false);
    WorldMap::LoadLevel(startEncounterContext, encounter);
}

void LiveGameRepeater::Update() {
    if (delay > 0) {
        --delay;
        return;
    }
    // While the loader is busy this returns before the search below, so the driver of the battle
    // just ended is not taken for the next one's.
    if (startNextAfterLoad) {
        if (Loader::IsLoading() || !Loader::IsLoadedAndFadedOut()) {
            return;
        }
        startNextAfterLoad = false;
        StartNext();
    }
    if (!playing) {
        return;
    }
    if (gameLogic != nullptr && !main) {
        // The battle went without deciding, as when its scene was left by hand: it is looked for anew.
        gameLogic = nullptr;
        started = false;
    }
    if (gameLogic == nullptr) {
        // The battle scene's driver, once the scene is in.
        main = engine::Scene::FindComponent<Main>();
        gameLogic = main ? main->GetGameLogic() : nullptr;
    }
    if (gameLogic == nullptr || started) {
        return;
    }
    const Globals* root = Globals::GetDontCreate();
    const AiConfig* hardAi =
        root != nullptr && root->gameConfig ? root->gameConfig->GetAiConfig(BotType::Hard) : nullptr;
    // Without the config nothing is marked as started, so the next frame tries again.
    if (hardAi == nullptr) {
        return;
    }
    gameLogic->gameEvents.onGameResultDecided2.Subscribe(this, &LiveGameRepeater::OnLiveGameResultDecided);
    main->StartBot(*hardAi, false);
    main->SetUpdateRate(liveSpeed);
    started = true;
}

void LiveGameRepeater::OnLiveGameResultDecided(ResultType /*resultType*/, ResultReason /*reason*/) {
    if (gameLogic != nullptr) {
        gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &LiveGameRepeater::OnLiveGameResultDecided);
    }
    started = false;
    if (main) {
        main->Quit();
    }
    // Counts the battle that just ended: with 3 times, the results leave 2, then 1, and the third
    // finds 1 and ends the series.
    if (timesLeft <= 1) {
        // The last of the series: the game is itself again.
        timesLeft = 0;
        GlobalGameData::testMode = false;
        playing = false;
    } else {
        --timesLeft;
        startNextAfterLoad = true;
    }
    gameLogic = nullptr;
    main = nullptr;
    delay = kDelayFrames;
}

}  // namespace grix
