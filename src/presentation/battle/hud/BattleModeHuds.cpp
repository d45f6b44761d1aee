/*
 * Drives the battle HUD parts of two modes, the crusade and sudden death. Both follow the same
 * order: Init2 hands over the battle and clears the last level's pointers, StartLevel shows or
 * hides the HUD and finds the mode's rules by a dynamic cast, and OnFixedStep reads those rules
 * and updates the widgets. A null gameChanger means that the mode is not being played, and
 * OnFixedStep then does nothing. The round values are kept as a pointer, so they have to outlive
 * the level's steps.
 */
#include "presentation/battle/hud/BattleModeHuds.h"

#include <string>

#include "base/Archive.h"
#include "battle/board/CoordinateConverter.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/modes/CrusadeGameChanger.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "battle/modes/SuddenDeathUnitSpawner.h"
#include "battle/units/Unit.h"
#include "content/GameMode.h"
#include "content/modes/CrusadeLevelConfig.h"
#include "content/modes/CrusadesConfig.h"
#include "content/tuning/AiConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/ZTLogger.h"
#include "engine/animation/Tween.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "presentation/battle/hud/GameHudTurnsLeftCounter.h"
#include "presentation/battle/hud/PvpMenuSetup.h"
#include "progress/encounters/Encounter.h"
#include "progress/pvp/PvpMatch.h"
#include "settings/Settings.h"
#include "ui/bundles/AssetBundleBlueprintReferences.h"
#include "ui/framework/MenuSetup.h"
#include "ui/widgets/progress/ProgressBar.h"

namespace grix {

using RenderUtil::SetActive;

// The crusade

void CrusadeHud::Describe(Archive& archive) {
    GRIX_FIELDS(archive, helSacrificeRoot, playerHpSacrificeRoot, raraModelRoot, redSacrificeColor,
                yellowSacrificeColor, greenSacrificeColor, purpleSacrificeColor, crusadeBossHp,
                turnsToCrusadeBossCounter, imprisonedCreaturesCounter, raraHpToStrengthEffectBlueprint,
                raraHpToStrengthMoveCurve, playRaraTransferEffect);
}

// The previous battle must still exist here, because its event is unsubscribed before the pointer
// is replaced. A null logic only detaches the HUD.
void CrusadeHud::Init2(GameLogic* logic) {
    if (gameLogic != nullptr) {
        gameLogic->gameEvents.onUnitsReplaced.Unsubscribe(this);
    }
    // What the last battle's level left goes with it; the next level sets its own.
    gameLogic = logic;
    gameRoundValues = nullptr;
    gameChanger = nullptr;
    if (logic != nullptr) {
        logic->gameEvents.onUnitsReplaced.Subscribe(this, [this] { RefreshImprisoned(); });
    }
}

void CrusadeHud::StartLevel(const GameRoundValues& values) {
    didPlayRaraTransferEffect = false;
    // Cleared first, so that a level of another mode leaves OnFixedStep idle.
    gameChanger = nullptr;
    const Encounter* encounter = values.encounter.get();
    const bool crusade = encounter != nullptr && encounter->location != nullptr &&
                         encounter->location->GetGameMode() == GameMode::Crusade;
    SetActive(&GetNode(), crusade);
    if (crusade) {
        turnsToCrusadeBossCounter->Init();
        gameRoundValues = &values;
        const CrusadeBattleConfig* config =
            values.battleConfig != nullptr ? values.battleConfig->crusade.get() : nullptr;
        // A link missing anywhere in this chain means a level without a boss, and both boss
        // widgets are then hidden.
        boss = config != nullptr && config->crusadeEncounterConfig != nullptr &&
               config->crusadeEncounterConfig->crusadeLevel != nullptr &&
               config->crusadeEncounterConfig->crusadeLevel->boss;
        SetActive(&turnsToCrusadeBossCounter->GetNode(), boss);
        SetActive(&crusadeBossHp->GetNode(), boss);
        if (boss) {
            ShowBossModel();
        }
        if (gameLogic != nullptr) {
            // Null if the battle runs on other rules; the HUD then shows but is not updated by
            // OnFixedStep.
            gameChanger = dynamic_cast<CrusadeGameChanger*>(gameLogic->GetGameChanger());
        }
    }
    gameCamera = RenderUtil::GetGameCamera(true);
    // The game camera is fetched anew for each level, while a UI camera already set, for instance
    // by SetUiCamera, is kept.
    if (!uiCamera) {
        uiCamera = RenderUtil::GetUiCamera(true);
    }
    // Comes after gameRoundValues is set, so the counter is right before the first step.
    RefreshImprisoned();
}

void CrusadeHud::ShowBossModel() {
    Node* root = raraModelRoot.Get();
    if (root == nullptr || menuSetup == nullptr || menuSetup->assetBundleBlueprintReferences == nullptr) {
        return;
    }
    // Clearing the root first keeps models from piling up when one HUD plays several boss levels.
    RenderUtil::DestroyChildren(root);
    RenderUtil::InstantiateBlueprint(
        GrixAssets::LoadBlueprint(menuSetup->assetBundleBlueprintReferences->raraUIStencil, true), root);
}

// Three sacrificed units with a maximum of 10 read "3/10". Outside a crusade the text is left as
// it is.
void CrusadeHud::RefreshImprisoned() {
    if (gameRoundValues == nullptr || gameRoundValues->battleConfig == nullptr ||
        gameRoundValues->battleConfig->crusade == nullptr) {
        return;
    }
    const CrusadeBattleConfig& config = *gameRoundValues->battleConfig->crusade;
    const int imprisoned = static_cast<int>(config.sacrificedUnits.size());
    if (engine::Label* text = imprisonedCreaturesCounter.Get()) {
        text->SetText(std::to_string(imprisoned) + "/" + std::to_string(config.maxSacrifices));
    }
    // Remembered even without a label, since OnFixedStep compares against it to decide whether to
    // refresh.
    currentlyImprisoned = imprisoned;
}

// Reuses the row's existing child nodes instead of creating any: two units in a row of four
// children show the first two and hide the rest. Units beyond the number of children are not
// shown.
void CrusadeHud::ShowSacrifices(Node& row, const std::vector<const UnitTypeConfig*>& units) const {
    for (int i = 0; i < row.ChildCount(); ++i) {
        Node& child = row.GetChild(i);
        const bool shown = i < static_cast<int>(units.size());
        SetActive(&child, shown);
        // An empty entry within the list still shows its child, in whatever colour it last had.
        if (!shown || units[i] == nullptr) {
            continue;
        }
        if (engine::UiImage* image = child.GetComponent<engine::UiImage>()) {
            switch (units[i]->element) {
                case UnitElement::RED:
                    image->SetColor(redSacrificeColor);
                    break;
                case UnitElement::YELLOW:
                    image->SetColor(yellowSacrificeColor);
                    break;
                case UnitElement::GREEN:
                    image->SetColor(greenSacrificeColor);
                    break;
                // Every element other than red, yellow and green gets the purple colour.
                default:
                    image->SetColor(purpleSacrificeColor);
                    break;
            }
        }
    }
}

// Polls the rules on each step. The sacrifice rows are redrawn every time, the imprisoned counter
// only when its number has changed or the player is being defeated, and the rest only in a boss
// level.
void CrusadeHud::OnFixedStep() {
    if (gameLogic == nullptr || gameChanger == nullptr) {
        return;
    }
    ShowSacrifices(*helSacrificeRoot, gameChanger->GetNextHelSacrifice());
    ShowSacrifices(*playerHpSacrificeRoot, gameChanger->GetNextPlayerHpSacrifice());
    if (gameRoundValues != nullptr && gameRoundValues->battleConfig != nullptr &&
        gameRoundValues->battleConfig->crusade != nullptr &&
        (gameChanger->IsBeingDefeated() ||
         static_cast<int>(gameRoundValues->battleConfig->crusade->sacrificedUnits.size()) != currentlyImprisoned)) {
        RefreshImprisoned();
    }
    if (!boss) {
        return;
    }
    turnsToCrusadeBossCounter->UpdateYo(gameChanger->GetTurnsToBossFinalAttack());
    const int bossHp = gameChanger->GetBossHp();
    // Compared before oldBossHp is overwritten. A fall from 350 to 300 makes the bar bounce; a
    // rise or an equal value does not.
    if (bossHp < oldBossHp) {
        crusadeBossHp->Bounce();
    }
    oldBossHp = bossHp;
    crusadeBossHp->progress = bossHp;
    crusadeBossHp->maxProgress = gameChanger->GetBossMaxHp();
    // Fires on the first step with no turns left. The flag holds it back on later steps until
    // StartLevel clears it.
    if (!didPlayRaraTransferEffect && gameChanger->GetTurnsToBossFinalAttack() < 1) {
        PlayRaraTransferEffect();
    }
}

void CrusadeHud::SetUiCamera(engine::Camera* camera) {
    uiCamera = camera;
}

void CrusadeHud::PlayRaraTransferEffect() {
    // Set before the checks, so a missing boss, blueprint or camera drops the effect for this
    // level instead of trying again on every step.
    didPlayRaraTransferEffect = true;
    const Unit* bossUnit = gameChanger->GetBoss();
    if (bossUnit == nullptr || gameLogic == nullptr) {
        return;
    }
    if (!gameCamera) {
        gameCamera = RenderUtil::GetGameCamera(true);
    }
    // Made as a child of the boss's bar, which is where the flight begins.
    Node* effect = RenderUtil::InstantiateBlueprint(raraHpToStrengthEffectBlueprint.Get(), &crusadeBossHp->GetNode());
    if (effect == nullptr || !gameCamera || !uiCamera) {
        return;
    }
    // The boss's hit points fly from the bar to the boss on the board.
    const CoordinateConverter converter =
        CoordinateConverter::Between(gameLogic->GetBoard(Side::Player), gameLogic->GetBoard(Side::Enemy));
    const Vector3 bossPosition = converter.BoardToWorld(bossUnit->GetPosition(), Side::Enemy);
    // The board and the UI are seen by different cameras, so the boss's place goes through the
    // screen: the game camera projects it to a screen point, and the UI camera turns that into a
    // point in its own world.
    Vector3 target = uiCamera->ScreenToWorldPoint(gameCamera->WorldToScreenPoint(bossPosition));
    // The target is kept on the UI's plane at z 0, whatever depth the conversion gave.
    target.z = 0;
    // The curve sets the length of the flight as well as its shape: one that ends at 0.8 gives a
    // tween of 0.8.
    Tweens::Position(*effect, target, raraHpToStrengthMoveCurve.EndTime()).Eased(raraHpToStrengthMoveCurve);
}

// Sudden death

void PvpHud::Describe(Archive& archive) {
    GRIX_FIELDS(archive, suddenDeathBlueprint, guildChallengeSuddenDeathBlueprint, suddenDeathRoot, debugAiConfigName,
                turnsToSuddenDeathCounter, pvpMenuSetup, bossIconContainer, turnCounterScale, displaySuddenDeath,
                turnCounterScaleOrg);
}

void PvpHud::Init(const Settings* gameSettings, const MenuSetup* setup) {
    settings = gameSettings;
    menuSetup = setup;
    if (engine::Label* text = debugAiConfigName.Get()) {
        // Hidden until StartLevel knows whether cheat mode is on.
        SetActive(&text->GetNode(), false);
    }
}

void PvpHud::Init2(GameLogic* logic) {
    gameLogic = logic;
    // Without these two, OnFixedStep does nothing until the next StartLevel. There is no
    // subscription to undo here.
    gameRoundValues = nullptr;
    gameChanger = nullptr;
}

// Has to follow Init2, because the rules are taken from gameLogic. The rules alone decide whether
// the HUD shows: any that implement the sudden death interface will do, whatever the encounter is.
void PvpHud::StartLevel(const GameRoundValues& values) {
    gameRoundValues = &values;
    gameChanger = gameLogic != nullptr ? dynamic_cast<ISuddenDeathGameChanger*>(gameLogic->GetGameChanger()) : nullptr;
    const Encounter* encounter = values.encounter.get();
    if (gameChanger != nullptr && encounter != nullptr) {
        const PvpMatch* match = encounter->GetPvPMatch();
        if (engine::Label* text = debugAiConfigName.Get(); text != nullptr && match != nullptr) {
            // A match without an AI config empties the text, so the name from an earlier match
            // does not stay.
            text->SetText(match->aiConfig != nullptr ? match->aiConfig->aiConfigId : std::string());
        }
    }
    SetActive(&GetNode(), gameChanger != nullptr);
    if (gameChanger == nullptr) {
        return;
    }
    // Must be set before the icon is shown, since ShowSuddenDeathUnitIcon chooses its blueprint by
    // it. The banner in OnFixedStep depends on it too.
    guildChallenge = encounter != nullptr && encounter->guildChallenge != nullptr;
    ShowSuddenDeathUnitIcon();
    if (engine::Label* text = debugAiConfigName.Get()) {
        SetActive(&text->GetNode(), settings != nullptr && settings->IsCheatMode());
    }
    // Guild challenges take the counter's scale, position and colours from the menu setup.
    if (guildChallenge && pvpMenuSetup != nullptr) {
        if (Node* scale = turnCounterScale.Get()) {
            scale->SetLocalScale(pvpMenuSetup->gcTurnCounterScale);
            scale->SetLocalPosition({pvpMenuSetup->gcTurnPosition.x, pvpMenuSetup->gcTurnPosition.y, 0});
        }
        turnsToSuddenDeathCounter->SetColors(*pvpMenuSetup);
    }
    // OnFixedStep hides the counter once sudden death starts, so a new level has to bring it back,
    // reset the flag and remove the old banner.
    SetActive(&turnsToSuddenDeathCounter->GetNode(), true);
    didSuddenDeath = false;
    if (Node* banner = suddenDeathSceneNode.Get()) {
        banner->Destroy();
    }
    suddenDeathSceneNode = nullptr;
}

void PvpHud::ShowSuddenDeathUnitIcon() const {
    Node* container = bossIconContainer.Get();
    if (container == nullptr || pvpMenuSetup == nullptr) {
        return;
    }
    // The old icon goes before the new one is loaded, so a failed load leaves the container empty,
    // not showing the previous level's icon.
    RenderUtil::DestroyChildren(container);
    const AssetBundleBlueprintReferences* references =
        menuSetup != nullptr ? menuSetup->assetBundleBlueprintReferences : nullptr;
    const Node* icon = nullptr;
    if (references != nullptr) {
        icon = GrixAssets::LoadBlueprint(
            guildChallenge ? references->guildChallangeBossIconUnit : references->pvpBossIconUnit, true);
    }
    if (icon == nullptr) {
        ZTLogger::LogError("Failed to load blueprint for pvp sudden death unit icon");
        return;
    }
    RenderUtil::InstantiateBlueprint(icon, container);
}

void PvpHud::OnFixedStep() {
    if (gameRoundValues == nullptr || gameChanger == nullptr) {
        return;
    }
    turnsToSuddenDeathCounter->UpdateYo(gameChanger->TurnsUntilSuddenDeathUnit());
    // The flag makes the change happen once per level, although the rules are asked on every step;
    // otherwise each step would add another banner.
    if (gameChanger->SuddenDeathStarted() && !didSuddenDeath) {
        didSuddenDeath = true;
        const Node* banner = guildChallenge ? guildChallengeSuddenDeathBlueprint.Get() : suddenDeathBlueprint.Get();
        suddenDeathSceneNode = RenderUtil::InstantiateBlueprint(banner, suddenDeathRoot.Get());
        // The banner replaces the counter, which has nothing left to count down to.
        SetActive(&turnsToSuddenDeathCounter->GetNode(), false);
    }
}

}  // namespace grix
