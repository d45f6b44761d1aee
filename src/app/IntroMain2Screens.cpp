// The intro's end: the chest of its first units, which the loot opening screen opens over the post-game backdrop,
// and the first battle that follows.
#include <memory>

#include "base/Bind.h"
#include "battle/flow/GameEvents.h"
#include "battle/flow/GameLogic.h"
#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "core/engine/TimeScaler.h"
#include "engine/scene/Node.h"
#include "features/postgame/screens/LootOpeningMenu.h"
#include "features/postgame/screens/PostGameBackdrop.h"
#include "presentation/battle/GameViews.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/baseline/BaseLinePresenter.h"
#include "presentation/battle/baseline/PlayerBaselineHero.h"
#include "presentation/battle/board/BoardView.h"
#include "presentation/effects/GlobalMaterialControl.h"
#include "presentation/intro/IntroHero.h"
#include "presentation/intro/IntroMain2.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "progress/UserProgressionData.h"
#include "progress/rewards/ChestResult.h"
#include "progress/rewards/RewardResult.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/experiments/ExperimentProgression.h"
#include "settings/GlobalGameData.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::Wait;

}  // namespace

// Runs as a routine over many frames. The chest is shown only when there is a progression that
// lacks at least one of the first two units, and when the menus exist; otherwise the music is
// stopped and the sequence goes straight on. Both ways meet again at the clean-up before the first
// battle.
Routine IntroMain2::ChestSequence() {
    if (gameCameraCanvas) {
        gameCameraCanvas->SetActive(false);
    }
    // The intro's dialogs are over, read or not: their screens go.
    for (const std::unique_ptr<BasicPopupContainer>& popup : tutorialPopups) {
        if (popup) {
            popup->Destroy();
        }
    }
    ShowConnectionStatus(true);
    StopEffect("SFX_ForestAmbience");
    SoundPlayer* sound = globals->soundPlayer.Get();
    if (sound != nullptr) {
        sound->Manager().SetIntroPlaying(false);
    }

    UserProgression* progression = globals->userProgression.get();
    MenuSystems* menus = globals->menuSystems.get();
    const GameConfig& content = *globals->gameConfig;
    // No progression counts as both units summoned. That is what allows the chest branch below to
    // use the progression without a check.
    const bool summonedBoth = progression == nullptr || (progression->userProgressionData.units.SummonedFirstUnit() &&
                                                         progression->userProgressionData.units.SummonedSecondUnit());
    if (!summonedBoth && menus != nullptr) {
        auto chest = std::make_shared<ChestResult>();
        chest->containedLoot = LootResult();
        chest->rewardSize = 0;
        // Picks from the start items the gems that unlock a unit the player has not collected yet.
        // The amount is what the unlock costs: a gem that needs 10 to unlock its unit goes in as
        // 10, whatever amount the start item itself carries.
        for (const ItemAmountConfig& start : content.startItems) {
            const GemConfig* gem = start.item != nullptr && start.item->gem ? &*start.item->gem : nullptr;
            if (gem == nullptr || gem->unlocks == nullptr ||
                progression->userProgressionData.units.HasCollectedUnit(gem->unlocks)) {
                continue;
            }
            chest->containedLoot->Add(ItemAmountConfig(start.item, gem->numGemsToUnlockUnit));
            // Set only together with some loot, so when nothing qualifies the result names no
            // chest and its loot stays empty.
            chest->chest = content.standardChests.introChest;
        }
        auto reward = std::make_shared<RewardResult>(false);
        reward->chestResult = chest;
        // Copied after the loop, when the loot is complete.
        reward->everything = *chest->containedLoot;

        PostGameBackdrop* backdrop = menus->GetPostGameBackdrop();
        if (backdrop != nullptr) {
            // The game camera goes off through the backdrop's callback and comes back on after the
            // loot screen is done, so the two calls belong together.
            backdrop->Show(false, Bind(this, [backdrop] { backdrop->DisableGameCamera(); }), std::nullopt, true);
        }
        TimeScaler::Get().FastForward(1, 1);
        LootOpeningMenu* loot = menus->GetLootOpeningMenu();
        if (loot != nullptr) {
            loot->Show(reward, {}, false, true, ModalGroup::SlideUps, true, false, nullptr, {}, false, true);
        }
        const MenuSetup* menuSetup = globals->menuSetup();
        if (menuSetup != nullptr) {
            // Held in a member because the dialog outlives this block's steps: its callback
            // destroys it when the dialog is read, which may be many frames later.
            chestPopup = std::make_unique<BasicPopupContainer>(chestOpeningDialog.metaTutorial.Get(), *menus,
                                                               *menuSetup, nullptr, "intro2_dialog_chestOpening");
            chestPopup->Show(Bind(this, [this, loot] {
                // Its one step is read: its screen goes, before the first battle's lessons take theirs.
                chestPopup->Destroy();
                if (loot != nullptr) {
                    // The skip button appears only once the dialog has been read, and is taken
                    // away again after the opening ends.
                    loot->SetIntroSkipButtonVisible(true);
                }
            }));
        }
        // The scene behind goes on standing for half a second after the screens were asked for;
        // then its characters and the baseline's reinforcements are hidden.
        co_await Wait::Seconds(0.5f);
        if (zozaz) {
            zozaz->GetNode().SetActive(false);
        }
        SetBaselineReinforcementsVisible(false);
        // Each link of this chain may be null, and the hero is then simply left alone.
        if (GameViews* views = main->GetGameViews()) {
            if (BoardView* board = views->GetBoardView(Side::Player)) {
                if (BaseLinePresenter* baseline = board->GetBaselinePresenter();
                    baseline != nullptr && baseline->GetHero() != nullptr) {
                    baseline->GetHero()->GetNode().SetActive(false);
                }
            }
        }
        // Looks once a frame whether the opening is over. Without a loot screen the loop ends at
        // once, so the sequence cannot hang on a screen that was never shown.
        while (loot != nullptr && !loot->IsDone()) {
            co_await Wait::NextFrame();
        }
        TimeScaler::Get().FastForward(1, 1);
        if (loot != nullptr) {
            loot->SetIntroSkipButtonVisible(false);
        }
        if (backdrop != nullptr) {
            backdrop->Close();
            backdrop->EnableGameCamera();
        }
        // The backdrop is closed and the camera is on for one frame before the active replay is
        // dropped.
        co_await Wait::NextFrame();
        GlobalGameData::activeReplay.reset();
    } else {
        if (sound != nullptr) {
            sound->StopPlaying(SoundCategory::Music);
        }
        TimeScaler::Get().FastForward(1, 1);
    }

    if (enemyBaselineSpawnLocator) {
        // Clears what the intro spawned at the enemy's baseline, so that it does not stand in the
        // battle that starts below.
        for (Node* child : enemyBaselineSpawnLocator->Children()) {
            child->Destroy();
        }
    }
    if (HasLogic()) {
        // The intro stops listening before the first encounter starts; otherwise its handlers
        // would still be called by these events.
        main->GetGameLogic()->gameEvents.onBoardPopulated.Unsubscribe(this, &IntroMain2::OnBoardPopulated);
        main->GetGameLogic()->gameEvents.onFirstEnemyWave.Unsubscribe(this, &IntroMain2::OnFirstEnemyWave);
    }
    if (progression != nullptr) {
        // The experiment is settled first, then the config is refreshed, then the encounter
        // starts. Loader::LoadFirstLevel keeps the same order on its way to the first battle.
        progression->experimentsProgression->ForceIntoControlIfNotAcknowledgedYet(
            ExperimentProgression::kNewFtueExperimentId);
    }
    globals->LoadGameConfigIfUpdated("intro");
    StartFirstEncounter();
    if (dragon) {
        dragon->GetNode().SetActive(false);
    }
    if (globalMaterialController) {
        globalMaterialController->vignetteBlocked = false;
    }
}

}  // namespace grix
