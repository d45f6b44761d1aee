/*
 * Runs the display over a battle: health and shield bars, objective and turn counters, buttons,
 * portraits and the widgets of the special modes. Init wires in the services, InitGame hands over
 * a battle's logic, commander and driver, and StartLevel picks the widgets that suit the encounter
 * and takes the starting hit points. From then on OnFixedStep polls the logic and compares it with
 * the values kept from the step before, so that bounces and floating numbers answer to changes.
 * Presses go the other way, to the commander, the logic or the driver. The battle's objects are
 * borrowed through raw pointers, so ForgetGame has to run while the battle still exists.
 */
#include "presentation/battle/hud/GameHud.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "base/Archive.h"
#include "base/Bind.h"
#include "base/TimeSpan.h"
#include "battle/board/Board.h"
#include "battle/definitions/TweakValues.h"
#include "battle/definitions/levels/Level.h"
#include "battle/flow/BattleConfig.h"
#include "battle/flow/GameCommander.h"
#include "battle/flow/GameLogic.h"
#include "battle/flow/LevelEditorState.h"
#include "battle/modes/ModeBattleConfigs.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/units/UnitConfig.h"
#include "content/world/LocationConfig.h"
#include "core/assets/GrixAssets.h"
#include "core/engine/RenderUtil.h"
#include "core/logging/GrixLogger.h"
#include "core/text/LocalizationUtil.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/math/Rect.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/canvas/UiImage.h"
#include "features/ftue/logic/FtueProgression.h"
#include "platform/tracking/FtueTrackingService.h"
#include "presentation/battle/Main.h"
#include "presentation/battle/hud/BattleModeHuds.h"
#include "presentation/battle/hud/GameHudLinks.h"
#include "presentation/battle/hud/GameHudSpamAlert.h"
#include "presentation/battle/hud/GameHudTurnsLeftCounter.h"
#include "presentation/battle/hud/HeroSkillHud.h"
#include "presentation/battle/hud/HudChangeNumber.h"
#include "presentation/battle/hud/IngameMenu.h"
#include "presentation/battle/hud/LootView.h"
#include "presentation/battle/hud/ModeHudWidgets.h"
#include "presentation/effects/Effects.h"
#include "progress/UserProgressionData.h"
#include "progress/encounters/BossArenaEncounter.h"
#include "progress/encounters/Encounter.h"
#include "progress/encounters/GuildBossEncounter.h"
#include "progress/encounters/TreasureCavesEncounter.h"
#include "progress/guildboss/GuildBossBuffProgression.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/pvp/PvpMatch.h"
#include "progression/UserProgression.h"
#include "services/FtueTracking.h"
#include "services/GameServices.h"
#include "settings/BuildSettings.h"
#include "settings/Settings.h"
#include "ui/collection/PregameHeroContributionStatsPanel.h"
#include "ui/framework/MenuCanvas.h"
#include "ui/framework/MenuSetup.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/portraits/BountyPortrait.h"
#include "ui/widgets/progress/ProgressBar.h"
#include "ui/widgets/progress/ProgressBar2.h"
#include "ui/widgets/progress/SegmentedProgressBar.h"
#include "ui/widgets/utils/UIUtilsTemplates.h"

namespace grix {

namespace {

/// The creatures whose stats the battle's hero counts: the line-up's, and those of the colours that the level leaves
/// out of the board, which still add to the hero as the pre-game screen shows them.
std::vector<const UnitTypeConfig*> HeroStatContributors(const Encounter& encounter) {
    // Entries without a unit type are skipped. If none is left, as with an empty list or one
    // holding two blank entries, the encounter's whole playerUnitTypes list is used instead, so
    // the panel still gets the line-up.
    std::vector<const UnitTypeConfig*> contributors;
    for (const UnitConfig& unit : encounter.playerUnitsForHeroStatsContribution) {
        if (unit.unit != nullptr) {
            contributors.push_back(unit.unit);
        }
    }
    return contributors.empty() ? encounter.playerUnitTypes : contributors;
}

using RenderUtil::SetActive;

// Switches the node that holds the referenced component. An unset reference is passed over, so
// callers can name optional widgets without testing them first.
template <class T>
void SetActive(const OptionalRef<T>& ref, bool active) {
    if (T* target = ref.Get()) {
        SetActive(&target->GetNode(), active);
    }
}

// A reference to a Node is switched directly, not through GetNode. Being no template, this
// overload wins over the one above for Node references.
void SetActive(const OptionalRef<Node>& ref, bool active) {
    SetActive(ref.Get(), active);
}

template <class T>
void SetActive(const Ref<T>& ref, bool active) {
    if (T* target = ref.Get()) {
        SetActive(&target->GetNode(), active);
    }
}

void SetActive(const Ref<Node>& ref, bool active) {
    SetActive(ref.Get(), active);
}

// A label that the template leaves out is passed over, so the callers write their texts without
// asking whether the label is there.
void SetText(const OptionalRef<engine::Label>& label, std::string_view text) {
    if (engine::Label* target = label.Get()) {
        target->SetText(text);
    }
}

// Time already past counts as zero. Hours are not wrapped into days: 93784 seconds give 26 hours,
// 1563 % 60 = 3 minutes and 4 seconds, so "26:03:04". The width of two is a minimum, and 100 hours
// take three digits.
std::string TwoDigitClock(TimeSpan time) {
    const int64_t seconds = std::max<int64_t>(0, time.WholeSeconds());
    return fmt::format("{:02}:{:02}:{:02}", seconds / 3600, seconds / 60 % 60, seconds % 60);
}

// The key under which the delayed showing of the moves counter is scheduled. StartLevel and
// ForgetGame cancel by the same key, so all three have to use this constant.
constexpr std::string_view kShowMovesAfterCoinFlip = "ShowMovesAfterCoinFlip";
constexpr float kNothingToCallAlpha = 0.5f;
constexpr float kRefusedReinforcePunch = 0.15f;
constexpr float kRefusedReinforceSeconds = 0.3f;

// The result is null when the bar has no text, so it has to be tested before use.
engine::Label* BarText(ProgressBar& bar) {
    return bar.text.Get();
}

}  // namespace

// The base class describes itself first, then this class's template fields and the methods that
// can be called by name. The running state, such as the old hit points and the borrowed battle
// pointers, is not listed and so does not reach the archive from here.
void GameHud::Describe(Archive& archive) {
    AModal::Describe(archive);
    GRIX_FIELDS(archive, moveUsedFillAnimation, movesRoot, turnCounterOffset, enemyHpBar, bossHpBar, playerHpBar,
                playerShieldBar, enemyShieldBar, treasureHuntGoldHpBar, bossHpBar2, treasureCavesBar,
                playerShieldDuration, enemyShieldDuration, bossDamageDealtText, lowHpEffectThreshold,
                hpIncreaseEffectBlueprint, hpDecreaseEffectBlueprint, invisibleDividerBlueprint,
                visibleDividerBlueprint, dividerContainer, hudEffects);
    GRIX_FIELDS(archive, enemyHpDamageDoneRoot, enemyHpDamageDoneText, defensiveFortificationDamageDoneRoot,
                defensiveFortificationDamageDoneText, offensiveFortificationDamageDoneRoot,
                offensiveFortificationDamageDoneText, timeoutText);
    GRIX_FIELDS(archive, unitsKilledToWin, combinesToWinCounter, shapeMatchesToWinCounter, sunburstsToWinCounter,
                bigMatchesToWinCounter, withdrawToWinCounter, barriersToWinCounter, matchesToWinCounter,
                reinfoceToWinCounter, turnsToWinCounter, turnsToBossCounter, turnsToEndGuildBossCounter,
                treasureHuntTurnsLeftCounter);
    GRIX_FIELDS(archive, bountyPortait, pvpPortait, pvpAvatarLocator, bountyPlayerFrameBackground,
                pvpPlayerFrameBackground, pvpPlayerPortraitRoot, pvpPlayerPortrait, locationName);
    GRIX_FIELDS(archive, inGame, buttonsRoot, inGameMenuButton, speedButton, speedButtonGlow, speedText, autoButton,
                autoButtonOn, autoButtonOff, autoButtonGlow, skipTutorial, reinforceButton, moveArrowsRoot,
                moveArrowLeft, moveArrowRight, tutorialContainer);
    GRIX_FIELDS(archive, gameDebugStatsText, editorIndicator, editorImmortalIndicator, editorEnemyLevelText);
    GRIX_FIELDS(archive, treasureHuntRarityLutImages);
    GRIX_FIELDS(archive, heroStatsPanel);
    GRIX_FIELDS(archive, spamAlert, heroSkillHud, enemyHeroSkillHud, leftScoreBar, treasureCavesEventHud, crusadeHud,
                pvpHud, lootView);
    GRIX_METHODS(archive, Button_Settings, Button_Speed, Button_AutoPlay, ResetMoves, DoReinforce,
                 OnSkipTutorialPressed);
}

// Keeps the text colours as the template set them. UpdateHpBars starts from these each step when
// it pulses the alpha; reading the label's current colour back instead would multiply one step's
// fade into the next. The HUD starts hidden and waits for Show.
void GameHud::OnCreate() {
    AModal::OnCreate();
    GetNode().SetActive(false);
    if (engine::Label* text = BarText(*enemyHpBar)) {
        enemyHpTextColor = text->GetColor();
    }
    if (engine::Label* text = BarText(*bossHpBar)) {
        bossHpTextColor = text->GetColor();
    }
    if (engine::Label* text = BarText(*playerHpBar)) {
        playerHpTextColor = text->GetColor();
    }
}

// Stores addresses of everything passed in, so these objects have to outlive the HUD's use of
// them. The progression and the universe may be null, and the code that needs them tests for it.
void GameHud::Init(MenuSystems& registry, const TweakValues& tweaks, Settings& gameSettings,
                   UserProgression* progression, const Universe* gameUniverse, const GameConfig& config) {
    menuSystems = &registry;
    tweakValues = &tweaks;
    settings = &gameSettings;
    userProgression = progression;
    universe = gameUniverse;
    gameConfig = &config;
    menuSetup = &registry.menuSetup;
    uiCamera = registry.menuCanvas.uiCamera.Get();
    // The member is set only when the services have a tracking service; the button handlers test
    // it before they report a press.
    if (FtueTrackingService* tracking = FtueTrackingOf(registry.services.gameServices)) {
        ftueTracking = tracking;
    }
    lootView->Init(registry.menuCanvas, registry.menuSetup, hudEffects.Get(), config, std::string(assetBundleGroup));
    // A fresh object starts hidden and without a battle, so a debug text that was switched on goes
    // off here. Show gives it the logic.
    gameDebugStats = GameDebugStats(gameDebugStatsText);
    if (TreasureCavesEventHud* eventHud = treasureCavesEventHud.Get()) {
        eventHud->Init(gameUniverse);
    }
    // Both calls use members that are assigned further up in this method, so the menu setup and
    // the UI camera have to be set before this point.
    if (CrusadeHud* crusade = crusadeHud.Get()) {
        crusade->Init(menuSetup);
        crusade->SetUiCamera(uiCamera);
    }
    if (HeroSkillHud* bar = heroSkillHud.Get()) {
        bar->SetSoundPlayer(registry.services.soundPlayer);
    }
    if (PvpHud* pvp = pvpHud.Get()) {
        pvp->Init(&gameSettings, menuSetup);
    }
    lootView->GetNode().SetActive(true);
    // OnMenuRelease drops these same three subscriptions. One added here needs its counterpart
    // there, or the event would go on calling a HUD that has been released.
    ViewEvents::onSetBoardCanTakeDamage.Subscribe(this, &GameHud::OnSetBoardCanTakeDamage);
    ViewEvents::onSetMoveArrowEnabled.Subscribe(this, &GameHud::OnSetMoveArrowEnabled);
    ViewEvents::onHeroSpellChanged.Subscribe(this, &GameHud::OnHeroSpellChanged);
}

// Points the HUD and its widgets at a new battle and hides it until Show. The driver may be null:
// the speed and auto-play code test it. The skill bars need both the logic and the commander,
// while the mode widgets take the logic alone.
void GameHud::InitGame(GameLogic& logic, GameCommander& gameCommander, IGameHudDriver* driver) {
    // The HUD serves one battle after another, so it leaves the previous one's event before the
    // pointer is overwritten; afterwards nothing here could reach that battle. The previous logic
    // must therefore still exist, unless ForgetGame has already cleared the pointer.
    if (gameLogic != nullptr) {
        gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &GameHud::OnGameResultDecided);
    }
    gameLogic = &logic;
    commander = &gameCommander;
    main = driver;
    GetNode().SetActive(false);
    if (HeroSkillHud* bar = heroSkillHud.Get()) {
        bar->Init(logic, gameCommander, Side::Player);
    }
    if (HeroSkillHud* bar = enemyHeroSkillHud.Get()) {
        bar->Init(logic, gameCommander, Side::Enemy);
    }
    if (CrusadeHud* crusade = crusadeHud.Get()) {
        crusade->Init2(&logic);
    }
    if (TreasureCavesEventHud* eventHud = treasureCavesEventHud.Get()) {
        eventHud->Init2(&logic);
    }
    if (PvpHud* pvp = pvpHud.Get()) {
        pvp->Init2(&logic);
    }
    logic.gameEvents.onGameResultDecided2.Subscribe(this, &GameHud::OnGameResultDecided);
}

// Brings the HUD up in a plain state: arrows and developers' marks off, the battle widgets and
// buttons on. InitGame should come first, since the loot view is shown only with a logic and the
// debug text takes whatever gameLogic holds.
void GameHud::Show() {
    GetNode().SetActive(true);
    SetActive(moveArrowLeft, false);
    SetActive(moveArrowRight, false);
    SetActive(editorIndicator, false);
    SetActive(editorImmortalIndicator, false);
    SetActive(editorEnemyLevelText, false);
    SetActive(inGame, true);
    SetActive(buttonsRoot, true);

    const bool cheats = settings != nullptr && settings->IsCheatMode();
    bool firstLocationCompleted = false;
    bool speedUnlocked = false;
    bool autoPlayUnlocked = false;
    // Without a progression nothing counts as unlocked, and the buttons below then depend on cheat
    // mode or, for the menu button, on the build type.
    if (userProgression != nullptr) {
        firstLocationCompleted = userProgression->userProgressionData.locations.FirstLocationCompleted();
        speedUnlocked = userProgression->ftueProgression->GameSpeedSettingUnlocked();
        autoPlayUnlocked = userProgression->ftueProgression->AutoPlaySettingUnlocked();
    }
    bool developerBuild = false;
    if (menuSystems != nullptr && menuSystems->services.buildSettings != nullptr) {
        const BuildType type = menuSystems->services.buildSettings->buildType;
        developerBuild = type == BuildType::Dev || type == BuildType::Qa;
    }
    // Until the first location is completed a player has no menu button. Cheat mode, Dev and Qa
    // builds show it from the start. OnApplicationFocus reads this button's state, so hiding it
    // also stops the menu from opening by itself.
    SetActive(inGameMenuButton, firstLocationCompleted || cheats || developerBuild);
    // StartLevel works these two buttons out again, because there the encounter is known and a
    // skill tutorial can hide them.
    SetActive(speedButton, speedUnlocked || cheats);
    SetActive(autoButton, autoPlayUnlocked || cheats);
    UpdateSpeedText();
    if (gameLogic != nullptr) {
        lootView->Show(*gameLogic);
    }
    gameDebugStats.Init(gameLogic);
    if (menuSystems != nullptr) {
        menuSystems->modalManager.Show(*this, std::string(uiTrackingId), 1000, false, true, false, false,
                                       ModalGroup::HUD);
    }
    // Arms the forfeit on timeout for this battle. It is disarmed by UpdateGuildChallenge when it
    // fires and by OnGameResultDecided when the battle is decided first.
    checkAutoForfeitCounter = true;
}

// Fits the HUD to one encounter. Almost every widget is switched explicitly on or off, because the
// HUD may still carry the choices of an earlier battle. Missing data is allowed: a null level
// hides nothing and allows hero skills, and a null encounter means that no special mode applies.
void GameHud::StartLevel(const GameRoundValues& values, IGameHudTutorial* tutorial, bool showMoves,
                         const IGameHudViews* views) {
    gameViews = views;
    // The two raw pointers below are taken from the smart pointers inside the round values. The
    // HUD keeps its own copy of the values, and ForgetGame clears the pointers together with it.
    gameRoundValues = values;
    tutorialManager = tutorial;
    encounter = values.encounter.get();
    battleConfig = values.battleConfig.get();
    lootView->Reset();
    lootView->SetUnitViews(views);
    // In the treasure caves the loot flies into the score bar.
    if (encounter != nullptr && encounter->treasureCavesEncounter != nullptr && treasureCavesBar) {
        lootView->SetOverrideLootTargetPosition(&treasureCavesBar->GetNode());
    }
    // The battle's own level has precedence, and the encounter's level stands in when the battle
    // config or its level is missing.
    const Level* level = battleConfig != nullptr ? battleConfig->level : nullptr;
    if (level == nullptr && encounter != nullptr) {
        level = encounter->level;
    }

    const bool cheats = settings != nullptr && settings->IsCheatMode();
    const bool skillTutorial = encounter != nullptr && encounter->skillTutorial != nullptr;
    bool speedUnlocked = false;
    bool autoPlayUnlocked = false;
    if (userProgression != nullptr) {
        speedUnlocked = userProgression->ftueProgression->GameSpeedSettingUnlocked();
        autoPlayUnlocked = userProgression->ftueProgression->AutoPlaySettingUnlocked();
    }
    // A skill tutorial hides both buttons whatever is unlocked, even in cheat mode. Elsewhere the
    // rule is the same as in Show.
    SetActive(speedButton, !skillTutorial && (speedUnlocked || cheats));
    SetActive(autoButton, !skillTutorial && (autoPlayUnlocked || cheats));

    // Passed to the player's and the enemy's skill bars alike; without a level the skills are
    // allowed.
    SetupSpells(level == nullptr || level->data.canUseHeroSkills);

    // The moves counter waits for the coin flip when the starting side is drawn: until the coin has fallen it would
    // tell whose turn comes first. A wait of the last battle would still run after the HUD is hidden, so it goes first.
    CancelScheduled(kShowMovesAfterCoinFlip);
    const bool levelHidesMoves = level != nullptr && level->data.hideMovesFromHud;
    const bool coinFlip = battleConfig != nullptr && battleConfig->randomSideStarts;
    if (coinFlip) {
        SetActive(movesRoot, false);
        // One second longer than the coin flip itself: a flip of 2.5 seconds gives a wait of 3.5,
        // and without tweak values it is 3 + 1 = 4.
        const float wait = (tweakValues != nullptr ? tweakValues->coinFlipDurationInSeconds : 3) + 1;
        // The two flags are captured by value because they are locals of this call. The position
        // is worked out when the wait ends, from the grid and cameras of that moment.
        Schedule(
            wait,
            [this, showMoves, levelHidesMoves] {
                SetActive(movesRoot, showMoves && !levelHidesMoves);
                SetupMovesHud();
            },
            kShowMovesAfterCoinFlip);
    } else {
        SetActive(movesRoot, showMoves);
        SetupMovesHud();
    }

    // An earlier battle may have ended with a board that could not take damage and its bars at
    // half alpha. Both sides go back to full here.
    if (gameLogic != nullptr && gameLogic->playerBoard != nullptr && gameLogic->enemyBoard != nullptr) {
        OnSetBoardCanTakeDamage(*gameLogic->playerBoard, true);
        OnSetBoardCanTakeDamage(*gameLogic->enemyBoard, true);
    }
    // Kept as a member because UpdateHpBars picks the enemy's bar and text colour by it each step.
    bossLevel = level != nullptr && level->data.bossLevel;

    // The bounty and the opponent portrait sit in separate nodes and are switched by separate
    // tests, so neither stays behind from the previous encounter.
    const bool bounty = encounter != nullptr && encounter->bounty != nullptr;
    const bool opponent = IsOpponentEncounter();
    SetActive(bountyPortait, bounty);
    SetActive(bountyPlayerFrameBackground, bounty);
    SetActive(pvpPortait, opponent);
    SetActive(pvpPlayerFrameBackground, opponent);
    if (encounter != nullptr) {
        UserProgressionData* progressionData =
            userProgression != nullptr ? &userProgression->userProgressionData : nullptr;
        // Every third villain of a bounty is a boss, as on the bounty's cards.
        const bool showSpikes = (encounter->encounterIndex + 1) % 3 == 0;
        // The index counts from zero: 2 gives 3 % 3 = 0 and has spikes, while 0 and 1 have none.
        // The opponent's portrait below gets no spikes at any index.
        if (BountyPortrait* portrait = bountyPortait.Get()) {
            portrait->Init(*encounter, showSpikes, progressionData);
        }
        if (BountyPortrait* portrait = pvpPortait.Get()) {
            portrait->Init(*encounter, false, progressionData);
        }
    }
    // The avatar depends on a match being there, not on IsOpponentEncounter, which is also true
    // for hero and guild challenges. The match must be tested because its avatar entry is read
    // through the pointer.
    const PvpMatch* match = encounter != nullptr ? encounter->GetPvPMatch() : nullptr;
    SetActive(pvpAvatarLocator, match != nullptr);
    if (match != nullptr && pvpAvatarLocator) {
        UIUtils::SetAvatar(*pvpAvatarLocator, match->opponentAvatarEntry);
    }

    // This switch of the level outranks the narrower ones: it hides the enemy, boss, treasure-hunt
    // and player bars together, and the boss damage text. The score bars of the arena and the
    // caves do not ask it.
    const bool hideHp = level != nullptr && level->data.hideHpFromHud;
    if (!coinFlip) {
        SetActive(movesRoot, !levelHidesMoves);
    }
    // Null stands for no end conditions, and then none of them hides the enemy's bar. With a
    // config, winAfterTurns2 at 5 hides the bar and at 0 leaves it, and killTargets hides it too.
    const GameEndConditions* endConditions = battleConfig != nullptr ? &battleConfig->gameEndConditions : nullptr;
    const bool crusade = encounter != nullptr && encounter->crusade != nullptr;
    // A level lost when its turns run out is still won by the enemy's health, which the bar shows beside the turns
    // left; one won by lasting its turns shows the turns alone.
    SetActive(enemyHpBar, !hideHp && (level == nullptr || !level->data.hideEnemyHpFromHud) && !bossLevel &&
                              (endConditions == nullptr || endConditions->winAfterTurns2 <= 0) && !crusade &&
                              (endConditions == nullptr || !endConditions->killTargets) && !IsTreasureHunt());

    const bool guildChallenge = encounter != nullptr && encounter->guildChallenge != nullptr;
    SetActive(enemyHpDamageDoneRoot, guildChallenge);
    SetActive(defensiveFortificationDamageDoneRoot, guildChallenge);
    SetActive(offensiveFortificationDamageDoneRoot, guildChallenge);
    SetText(enemyHpDamageDoneText, "0");
    SetText(defensiveFortificationDamageDoneText, "0");
    SetText(offensiveFortificationDamageDoneText, "0");
    // These have to match the "0" texts written above, because UpdateGuildChallenge acts only on a
    // difference. A 40 left from the last battle against a new count of 0 would play a change of
    // +40 and write "-0".
    previousDefensiveFortificationDamage = 0;
    previousOffensiveFortificationDamage = 0;
    // Writes the clock at once, so that it does not show an old time until the first fixed step.
    // From then on UpdateGuildChallenge keeps it going.
    if (guildChallenge && userProgression != nullptr) {
        SetText(timeoutText, TwoDigitClock(encounter->GetGuildChallengeTimeUntilActiveEncounterTimeout(
                                 userProgression->userProgressionData.liveEvents)));
    }
    SetActive(timeoutText, guildChallenge);

    const bool guildBoss = IsGuildBossLocation();
    const bool arena = encounter != nullptr && encounter->bossArenaEncounter != nullptr;
    // Score mode belongs to the arena. There the left score bar tells how the battle goes, and the
    // counting health bar stays hidden.
    const bool scoreMode =
        arena && battleConfig != nullptr && battleConfig->bossArena != nullptr && battleConfig->bossArena->scoreMode;
    // At most one of the two boss bars shows, and both need a boss level. An ordinary boss has
    // bossHpBar; a guild boss has bossHpBar2; an arena boss has bossHpBar2 too, unless the arena
    // is in score mode, when neither shows.
    SetActive(bossHpBar, !hideHp && !guildBoss && !arena && bossLevel);
    SetActive(bossHpBar2, !hideHp && bossLevel && (arena ? !scoreMode : guildBoss));
    // The damage dealt is only ever written on a boss level, so it stays out of sight elsewhere.
    SetActive(bossDamageDealtText, !hideHp && bossLevel);
    // The dividers of an earlier battle go before this one's are placed.
    if (dividerContainer) {
        RenderUtil::DestroyChildren(dividerContainer.Get(), true);
    }
    // IsGuildBossLocation is true only with an encounter, so it can be followed here without
    // another test. Its guildBoss may still be null, which SetupHpBarSegments checks.
    if (guildBoss) {
        SetupHpBarSegments(encounter->guildBoss.get());
    }

    // The bar is switched off outside the arena. In the arena it starts from the highest score so
    // far, and UpdateHpBars feeds it the current one.
    if (GameHudScoreBar* scoreBar = leftScoreBar.Get()) {
        scoreBar->SetVisible(arena);
        if (arena) {
            scoreBar->Init(encounter->bossArenaEncounter->highestScore, encounter->rarity, menuSetup);
        }
    }

    const bool treasureCaves = encounter != nullptr && encounter->treasureCavesEncounter != nullptr;
    SetActive(treasureCavesBar, treasureCaves);
    // The target score comes from the battle config and the rarity from the encounter, so both
    // halves of the mode's data have to be there before the bar is filled in.
    if (treasureCaves && battleConfig != nullptr && battleConfig->treasureCaves != nullptr) {
        if (ProgressBar2* bar = treasureCavesBar.Get()) {
            bar->SetProgress(0, battleConfig->treasureCaves->targetScore, true, false);
            const Rarity rarity = encounter->treasureCavesEncounter->rarity;
            SetRarityMaterial(bar->frameImage.Get(), rarity);
            SetRarityMaterial(bar->progressImage.Get(), rarity);
        }
    }
    if (IsTreasureHunt()) {
        for (const Ref<engine::UiImage>& image : treasureHuntRarityLutImages) {
            SetRarityMaterial(image.Get(), encounter->rarity);
        }
    }
    SetActive(treasureHuntGoldHpBar, !hideHp && IsTreasureHunt());
    SetActive(treasureHuntTurnsLeftCounter, !hideHp && IsTreasureHunt());

    SetActive(playerHpBar, !hideHp && (level == nullptr || !level->data.hidePlayerHpFromHud));
    SetActive(playerShieldBar, false);
    SetActive(enemyShieldBar, false);

    reinfoceToWinCounter->Init();
    matchesToWinCounter->Init();
    turnsToWinCounter->Init();
    turnsToBossCounter->Init();
    turnsToEndGuildBossCounter->Init();
    treasureHuntTurnsLeftCounter->Init();

    // The mode widgets have a pointer to round values among their fields, so they get the HUD's
    // own copy and not the caller's reference, which may not last beyond this call. ForgetGame
    // takes the battle from them before it resets that copy.
    if (CrusadeHud* crusade = crusadeHud.Get()) {
        crusade->StartLevel(*gameRoundValues);
    }
    if (TreasureCavesEventHud* eventHud = treasureCavesEventHud.Get()) {
        eventHud->StartLevel();
    }
    if (PvpHud* pvp = pvpHud.Get()) {
        pvp->StartLevel(*gameRoundValues);
    }

    // Takes this battle's hit points as the starting point. With 60 left over from the last battle
    // and 100 now, the first step would bounce the bar and show a gain of 40. startEnemyHp stays
    // fixed afterwards and is what the damage dealt is measured from.
    if (gameLogic != nullptr && gameLogic->playerBoard != nullptr && gameLogic->enemyBoard != nullptr) {
        startEnemyHp = gameLogic->enemyBoard->GetHp();
        oldEnemyHp = startEnemyHp;
        oldHp = gameLogic->playerBoard->GetHp();
    }
    // The boss bar's text is written when the hit points or their maximum change: a battle started again with the
    // same boss writes its own.
    oldEnemyMaxHp = -1;
    if (menuSystems != nullptr) {
        menuSystems->modalManager.UpdateModalStack();
    }
    // The panel takes its dependencies by reference, so each pointer is tested before it is
    // followed. If one is missing, the panel is left as it was.
    if (PregameHeroContributionStatsPanel* panel = heroStatsPanel.Get();
        panel != nullptr && userProgression != nullptr && gameConfig != nullptr && menuSetup != nullptr &&
        menuSystems != nullptr && universe != nullptr) {
        panel->Init(*userProgression, *gameConfig, *menuSetup, *menuSystems, *universe);
    }
}

void GameHud::SetupSpells(bool canUse) {
    if (HeroSkillHud* bar = heroSkillHud.Get()) {
        bar->SetupSpells(canUse, true);
    }
    if (HeroSkillHud* bar = enemyHeroSkillHud.Get()) {
        bar->SetupSpells(canUse, false);
    }
}

// Carries a point of the battle scene over to the canvas: world to screen through the game camera,
// then screen to world through the UI camera. The game camera is looked up when the kept reference
// is empty. Without either camera there is no result, and the callers leave their widgets where
// they are.
std::optional<Vector3> GameHud::ToUiPoint(const Vector3& worldPoint) {
    if (!gameCamera) {
        gameCamera = RenderUtil::GetGameCamera(true);
    }
    if (!gameCamera || !uiCamera) {
        return std::nullopt;
    }
    Vector3 point = uiCamera->ScreenToWorldPoint(gameCamera->WorldToScreenPoint(worldPoint));
    // Screen points carry a depth that belongs to the battle scene. Dropping it puts the result at
    // the canvas's z of zero.
    point.z = 0;
    return point;
}

// Accepts a null image, so callers can pass an optional reference's Get() straight in. Before Init
// there is no menu setup, and the image keeps its material.
void GameHud::SetRarityMaterial(engine::UiImage* image, Rarity rarity) const {
    if (image != nullptr && menuSetup != nullptr) {
        image->SetMaterial(menuSetup->GetRarityMaterial(rarity, false));
    }
}

// Places the moves counter beside the player's grid. The offset is added in the battle scene's
// units, before the conversion, so the gap scales with the grid on screen. OnFixedStep repeats
// this while the battle widgets are shown, which keeps the counter in place when the camera moves.
void GameHud::SetupMovesHud() {
    const Node* rightLine = gameViews != nullptr ? gameViews->GetPlayerGridRightLine() : nullptr;
    if (rightLine == nullptr) {
        return;
    }
    Vector3 point = rightLine->Position();
    point.x += turnCounterOffset;
    if (const std::optional<Vector3> uiPoint = ToUiPoint(point)) {
        movesRoot->SetPosition(*uiPoint);
        // SetPosition works in world space, and the parent's own z could leave a local depth
        // behind, so the local z is cleared as well.
        Vector3 local = movesRoot->LocalPosition();
        local.z = 0;
        movesRoot->SetLocalPosition(local);
    }
}

// StartLevel empties the container first; calling this twice without that would add a second set
// of dividers.
void GameHud::SetupHpBarSegments(const GuildBossEncounter* guildBossEncounter) {
    ProgressBar2* countingBar = bossHpBar2.Get();
    Node* container = dividerContainer.Get();
    if (guildBossEncounter == nullptr || userProgression == nullptr || countingBar == nullptr || container == nullptr) {
        return;
    }
    // The number of buff thresholds alone matters, not their percentages. With n = 3 the loop
    // makes four dividers: three visible ones at 1/4, 2/4 and 3/4, and the invisible one at 4/4.
    // With n = 0 just the invisible one is made, at 1/1.
    const int n = static_cast<int>(
        userProgression->guildBossBuffProgression->GetBuffThresholdsPercentFrom(guildBossEncounter->encounterType)
            .size());
    // The visible dividers cut the bar into n + 1 equal parts counted from the right, whatever the thresholds; the
    // invisible one closes the left end.
    for (int i = 0; i <= n; ++i) {
        Node* divider = RenderUtil::InstantiateBlueprint(
            i < n ? visibleDividerBlueprint.Get() : invisibleDividerBlueprint.Get(), container);
        if (divider != nullptr) {
            SegmentedProgressBar::PlaceElementAtProgress(static_cast<float>(i + 1), n + 1, *divider,
                                                         countingBar->progressImage->GetNode(), true);
        }
    }
}

// Switching inGame off has effects beyond the picture: the moves counter is no longer
// repositioned, the developers' marks are no longer refreshed, and regaining focus does not open
// the menu. The rest of the fixed step goes on, so the bars still follow the final state.
void GameHud::EndGame() {
    SetActive(inGame, false);
    SetActive(buttonsRoot, false);
    // The developers' marks belong to the battle in play, not to the screens that follow its end.
    SetActive(editorIndicator, false);
    SetActive(editorImmortalIndicator, false);
    SetActive(editorEnemyLevelText, false);
}

// Undoes EndGame for a battle that goes on. The developers' marks need no restoring here:
// UpdateDebugIndicators works them out again on the next step once inGame is active.
void GameHud::UnEndGame() {
    SetActive(inGame, true);
    SetActive(buttonsRoot, true);
}

// The asset bundles are unloaded only if the HUD was shown, so closing it a second time does not
// unload them again. The loot view is hidden in either case, and is tested because OnDestroy comes
// through here too.
void GameHud::Close() {
    if (GetNode().IsActive()) {
        GrixAssets::UnloadAssetBundleGroup(std::string(assetBundleGroup));
        GetNode().SetActive(false);
    }
    if (LootView* loot = lootView.Get()) {
        loot->Hide();
    }
}

// Lets go of everything that belongs to the battle. It may be called again without harm to the
// subscription, because the logic pointer is null the second time. The order matters: the loot
// view and the event are left while the logic can still be reached.
void GameHud::ForgetGame() {
    // The loot view follows the battle's events and drops, and the battle goes next.
    if (LootView* loot = lootView.Get()) {
        loot->Unregister();
    }
    if (gameLogic != nullptr) {
        gameLogic->gameEvents.onGameResultDecided2.Unsubscribe(this, &GameHud::OnGameResultDecided);
        gameLogic = nullptr;
    }
    // The widgets step on their own while shown, and the HUD may be shown again after the battle has gone.
    for (const OptionalRef<HeroSkillHud>* bar : {&heroSkillHud, &enemyHeroSkillHud}) {
        if (HeroSkillHud* shown = bar->Get()) {
            shown->ForgetGame();
        }
    }
    // A null logic tells the mode widgets that there is no battle. This comes before the round
    // values are reset, since they were started with a reference to that copy.
    if (CrusadeHud* crusade = crusadeHud.Get()) {
        crusade->Init2(nullptr);
    }
    if (TreasureCavesEventHud* eventHud = treasureCavesEventHud.Get()) {
        eventHud->Init2(nullptr);
    }
    if (PvpHud* pvp = pvpHud.Get()) {
        pvp->Init2(nullptr);
    }
    // A coin flip still being waited for would otherwise show the moves counter after the battle
    // has gone.
    CancelScheduled(kShowMovesAfterCoinFlip);
    commander = nullptr;
    // The encounter and the battle config were reached through these values, so their raw pointers
    // are cleared in the same go.
    gameRoundValues.reset();
    encounter = nullptr;
    battleConfig = nullptr;
    main = nullptr;
    tutorialManager = nullptr;
    gameViews = nullptr;
    gameDebugStats.Release();
}

// The counterpart of Init: it lets go of the battle first and then of the view events, which are
// not tied to one battle.
void GameHud::OnMenuRelease() {
    ForgetGame();
    ViewEvents::onSetBoardCanTakeDamage.Unsubscribe(this, &GameHud::OnSetBoardCanTakeDamage);
    ViewEvents::onSetMoveArrowEnabled.Unsubscribe(this, &GameHud::OnSetMoveArrowEnabled);
    ViewEvents::onHeroSpellChanged.Unsubscribe(this, &GameHud::OnHeroSpellChanged);
}

void GameHud::OnDestroy() {
    main = nullptr;
    gameLogic = nullptr;
    gameViews = nullptr;
    Close();
}

// Just the player's skill bar can hold the board's input. A template without that bar never blocks
// it.
bool GameHud::IsBlockingBoardInput() const {
    const HeroSkillHud* bar = heroSkillHud.Get();
    return bar != nullptr && bar->IsBlockingBoardInput();
}

// Looks for a child by the name "Enemy". If the template has none, or it is renamed, the counter's
// root gives the position instead.
Vector3 GameHud::GetMovesCounterPosition() const {
    if (const Node* enemy = movesRoot->Find("Enemy")) {
        return enemy->Position();
    }
    return movesRoot->Position();
}

void GameHud::ShowSpamAlert() {
    if (GameHudSpamAlert* alert = spamAlert.Get()) {
        alert->Show();
    }
}

// Opens the menu when the player comes back to the application, not when they leave it. The battle
// must be running and not yet paused, and the menu button must be on show, so that a player who
// has not earned the menu does not land in it. Cheat mode and the level editor are left
// undisturbed.
void GameHud::OnApplicationFocus(bool focused) {
    const Node* menuButton = inGameMenuButton.Get();
    if (!focused || gameLogic == nullptr || !gameLogic->IsGameRunning() || gameLogic->IsPaused() ||
        menuButton == nullptr || !menuButton->IsActive() || !inGame->IsActive() ||
        (settings != nullptr && settings->IsCheatMode()) || LevelEditorState::_enabled) {
        return;
    }
    Button_Settings();
}

void GameHud::Button_Settings() {
    if (gameLogic == nullptr || menuSystems == nullptr) {
        return;
    }
    IngameMenu* menu = menuSystems->GetIngameMenu();
    if (menu == nullptr) {
        return;
    }
    // Both answers are taken before anything changes. The pause flag is restored on closing, so a
    // battle that was already paused stays paused after the menu.
    const bool wasPaused = gameLogic->IsPaused();
    const bool inputBlocked = gameLogic->IsBlocking();
    // While the logic is blocking, the pause is not touched. The closing callback uses the same
    // captured answer, so it undoes exactly what was done here even if the blocking has changed in
    // the meantime.
    if (!inputBlocked) {
        gameLogic->SetPaused(false, true);
    }
    std::string locationText;
    if (encounter != nullptr) {
        const Location* location =
            encounter->location != nullptr ? LocationConfigExtension::GetLocationAsset(encounter->location) : nullptr;
        const Level* level = encounter->level;
        // Three lines: the location's display name, the level's name and the level's display name.
        // A missing part leaves its line empty, so the others keep their places. Without an
        // encounter the whole text is empty.
        locationText = fmt::format("{}\n{}\n{}", location != nullptr ? location->GetDisplayName() : std::string(),
                                   level != nullptr ? level->name : std::string(),
                                   level != nullptr ? level->GetDisplayName() : std::string());
    }
    PregameHeroContributionStatsPanel* panel = heroStatsPanel.Get();
    if (panel != nullptr && encounter != nullptr) {
        // Over the menu's shade, which would dim it under the menu.
        panel->StandOver(&menu->GetNode());
        panel->Show();
        panel->UpdateContributions(HeroStatContributors(*encounter), encounter->location, encounter);
    }
    // Runs when the menu is closed, perhaps long after this call, so the logic and the panel are
    // looked up again; ForgetGame may have cleared the logic meanwhile.
    menu->Show(locationText, Bind(this, [this, wasPaused, inputBlocked] {
                   if (!inputBlocked && gameLogic != nullptr) {
                       gameLogic->SetPaused(false, wasPaused);
                   }
                   if (PregameHeroContributionStatsPanel* shown = heroStatsPanel.Get()) {
                       shown->Hide();
                   }
               }));
}

// Steps through the configured speeds and tells both the settings, which keep the choice, and the
// running battle, if there is one. With no speeds configured nothing changes, but the press is
// still tracked.
void GameHud::Button_Speed() {
    if (settings == nullptr || gameConfig == nullptr) {
        return;
    }
    const int count = static_cast<int>(gameConfig->gameSpeeds.size());
    if (count > 0) {
        const int current = settings->GetGameSpeed();
        // With three speeds the setting goes 0, 1, 2 and back to 0. A negative one, such as the -1
        // of a custom speed, starts again at 0. The test on count above keeps the remainder from
        // dividing by zero.
        const int next = current < 0 ? 0 : (current + 1) % count;
        settings->SetGameSpeed(next);
        if (gameLogic != nullptr) {
            gameLogic->UpdateGameSpeed(next);
        }
    }
    if (ftueTracking != nullptr) {
        ftueTracking->TrackGameSpeedPressed(settings->GetGameSpeed());
    }
    UpdateSpeedText();
}

// Also refreshes the auto-play button, which is why Button_AutoPlay ends with it. Without a
// driver, the three auto-play images stay as they are.
void GameHud::UpdateSpeedText() {
    if (settings == nullptr || gameConfig == nullptr) {
        return;
    }
    const int setting = settings->GetGameSpeed();
    // A setting of -1 stands for a custom speed, written with one decimal, so 1.25 takes up four
    // characters less its last digit. Other settings use the config's text. The glow is on for
    // anything but setting 0, a custom speed included.
    SetText(speedText, setting == -1 ? fmt::format("{:.1f}", settings->GetCustomGameSpeedValue())
                                     : gameConfig->GetGameSpeedText(setting));
    SetActive(speedButtonGlow, setting != 0);
    if (main != nullptr) {
        const bool running = main->IsPlayerBotRunning();
        SetActive(autoButtonOn, running);
        SetActive(autoButtonGlow, running);
        SetActive(autoButtonOff, !running);
    }
}

void GameHud::Button_AutoPlay() {
    if (main == nullptr || gameConfig == nullptr || tweakValues == nullptr) {
        return;
    }
    // The driver decides whether the bot starts or stops, so its state is read back afterwards and
    // that answer goes to the log and the tracking, not an assumed flip.
    main->StartOrToggleBot(gameConfig->GetAiConfig(tweakValues->playerBotAi, true), false);
    const bool running = main->IsPlayerBotRunning();
    GrixLogger::AddBreadcrumb(LogTopic::InGame, "[Player] ToggleAutoPlay({})", running);
    if (ftueTracking != nullptr) {
        ftueTracking->TrackAutoBattle(running);
    }
    UpdateSpeedText();
}

// Ends the player's turn. The press counts only on the player's side and when the logic lets the
// turn end. Cheat mode ends it at once; otherwise a popup asks first, and without a popup nothing
// happens.
void GameHud::ResetMoves() {
    if (gameLogic == nullptr || commander == nullptr || gameLogic->GetTurnSide() != Side::Player ||
        !gameLogic->CanEndTurn()) {
        return;
    }
    if (settings != nullptr && settings->IsCheatMode()) {
        commander->EndTurn(gameLogic->GetTurnSide());
        return;
    }
    MessagePopup* popup = menuSystems != nullptr ? menuSystems->GetMessagePopup() : nullptr;
    if (popup == nullptr) {
        return;
    }
    // The question can stay open while the battle moves on, so the answer repeats the tests on the
    // logic, the side and the end of the turn. Without them a late "ok" could end a turn that is
    // no longer the player's.
    popup->Show(LocalizationUtil::GetString("ui/end_turn_question"), true,
                Bind(this,
                     [this] {
                         if (gameLogic != nullptr && commander != nullptr && gameLogic->GetTurnSide() == Side::Player &&
                             gameLogic->CanEndTurn()) {
                             commander->EndTurn(gameLogic->GetTurnSide());
                         }
                     }),
                {}, true, "term:buttons/ok", "term:buttons/cancel");
}

void GameHud::DoReinforce() {
    if (gameLogic == nullptr || commander == nullptr) {
        return;
    }
    // A refusal by the tutorial is silent: it comes before the button's shake and before the
    // commander is asked.
    if (tutorialManager != nullptr && tutorialManager->IsRefusingReinforcePress()) {
        return;
    }
    if (!gameLogic->CanPressReinforce()) {
        // The battle refuses it: the button says so.
        if (engine::CanvasGroup* button = reinforceButton.Get()) {
            Node& node = button->GetNode();
            // A second press may land in the middle of the last shake. Going back to full size
            // first keeps the shakes from adding up and leaving the button at the wrong scale.
            node.SetLocalScale(1);
            engine::Tweens::PunchScale(node, Vector3(kRefusedReinforcePunch, kRefusedReinforcePunch, 0),
                                       kRefusedReinforceSeconds);
        }
    }
    commander->Reinforce(gameLogic->GetTurnSide());
}

void GameHud::OnSkipTutorialPressed() {
    if (tutorialManager != nullptr) {
        tutorialManager->Dismiss();
    }
}

// Halves the alpha of a side's bar while its board cannot take damage. For the enemy both the
// ordinary and the boss bar are set, because this method does not ask which of them the level
// shows.
void GameHud::OnSetBoardCanTakeDamage(Board& board, bool canTakeDamage) {
    const float alpha = canTakeDamage ? 1.0f : 0.5f;
    if (board.side == Side::Player) {
        playerHpBar->SetGroupAlpha(alpha);
    } else {
        enemyHpBar->SetGroupAlpha(alpha);
        bossHpBar->SetGroupAlpha(alpha);
    }
}

// Switches the arrow of the given direction and leaves the other's visibility alone. When one is
// switched on, both are moved and scaled, so the pair stays matched around the same source.
void GameHud::OnSetMoveArrowEnabled(Direction direction, bool enabled, Node* worldSource, Vector2 offset, float scale) {
    SetActive(moveArrowsRoot, true);
    if (direction == Direction::Right) {
        SetActive(moveArrowRight, enabled);
    } else if (direction == Direction::Left) {
        SetActive(moveArrowLeft, enabled);
    }
    Node* left = moveArrowLeft.Get();
    Node* right = moveArrowRight.Get();
    // Switching an arrow off ends here, as does a call without a source to place it by; the arrows
    // then keep their last positions.
    if (!enabled || worldSource == nullptr || left == nullptr || right == nullptr) {
        return;
    }
    const std::optional<Vector3> point = ToUiPoint(worldSource->Position());
    if (!point) {
        return;
    }
    left->SetPosition(*point);
    right->SetPosition(*point);
    // The offset is mirrored: x pushes the arrows apart and y moves both the same way. From a
    // local point of (10, 5), an offset of (2, 1) puts the left arrow at (8, 6) and the right one
    // at (12, 6).
    Vector3 leftLocal = left->LocalPosition();
    left->SetLocalPosition({leftLocal.x - offset.x, leftLocal.y + offset.y, 0});
    Vector3 rightLocal = right->LocalPosition();
    right->SetLocalPosition({rightLocal.x + offset.x, rightLocal.y + offset.y, 0});
    left->SetLocalScale({scale, scale, scale});
    right->SetLocalScale({scale, scale, scale});
}

// A decided battle must not be forfeited as well when the guild challenge's time runs out behind
// the result, so the countdown loses its effect here.
void GameHud::OnGameResultDecided(ResultType /*resultType*/, ResultReason /*reason*/) {
    checkAutoForfeitCounter = false;
}

// Covers PvP, hero challenges and guild challenges. It chooses the opponent's portrait in
// StartLevel and the reinforcement count in OnFixedStep.
bool GameHud::IsOpponentEncounter() const {
    return encounter != nullptr &&
           (encounter->pvp != nullptr || encounter->heroChallenge != nullptr || encounter->guildChallenge != nullptr);
}

bool GameHud::IsTreasureHunt() const {
    return encounter != nullptr && encounter->treasureHuntEncounter != nullptr;
}

// A true result means that the encounter and its location are both set, and StartLevel relies on
// that when it follows the encounter.
bool GameHud::IsGuildBossLocation() const {
    return encounter != nullptr && encounter->location != nullptr &&
           encounter->location->type == LocationType::GuildBoss;
}

// The status display, each fixed step.

void GameHud::OnFixedStep() {
    // The views arrive with StartLevel and go with ForgetGame, so the step is idle outside that
    // span even if the HUD is still shown.
    if (gameViews == nullptr) {
        return;
    }
    // Comes before the tests on the logic, because the counter's place depends on the views and
    // cameras alone.
    if (inGame->IsActive()) {
        SetupMovesHud();
    }
    if (gameLogic == nullptr || gameLogic->playerBoard == nullptr || gameViews->GetPlayerGridRightLine() == nullptr) {
        return;
    }
    gameDebugStats.DrawGameStats();
    if (engine::CanvasGroup* button = reinforceButton.Get()) {
        // Half alpha tells that nothing can be called. The button itself stays pressable, and
        // DoReinforce answers such a press with a shake.
        button->SetAlpha(gameLogic->CanPressReinforce() ? 1 : kNothingToCallAlpha);
    }

    const Side turnSide = gameLogic->GetTurnSide();
    if (engine::Animator* animator = moveUsedFillAnimation.Get(); animator != nullptr && animator->IsInitialized()) {
        // The count is held at zero or more before it reaches the animator. "Player" needs at
        // least one move as well as the player's turn, so it goes off as soon as the moves are
        // spent.
        const int moves = std::max(0, gameLogic->GetNumMovesLeft());
        animator->SetInteger("Moves", moves);
        animator->SetBool("Player", moves >= 1 && turnSide == Side::Player);
        // "Enemy" is written only while a turn is starting and keeps its value in between, unlike
        // "Player", which is worked out each step.
        if (gameLogic->GetState() == GameState::State::StartTurn) {
            animator->SetBool("Enemy", turnSide == Side::Enemy);
        }
    }

    if (IsOpponentEncounter() || (encounter != nullptr && encounter->bounty != nullptr)) {
        // The rules' count goes below zero once the next wave claims more than the pool holds; the opponent then
        // has none to call.
        const int reinforcements = std::max(0, gameLogic->GetNumberOfReinforcements(Side::Enemy));
        // The text is rebuilt only when the count changes. Both portraits get it, whichever of
        // them is on show.
        if (reinforcements != oldEnemyReinforcements) {
            for (const OptionalRef<BountyPortrait>* portrait : {&bountyPortait, &pvpPortait}) {
                if (BountyPortrait* shown = portrait->Get()) {
                    SetText(shown->reinforcementsText, std::to_string(reinforcements));
                }
            }
            oldEnemyReinforcements = reinforcements;
        }
    }

    UpdateObjectiveCounters();

    // A negative count hides both turn counters. Otherwise a guild boss uses its own counter, and
    // the treasure modes keep the general one hidden.
    const int turnsLeft = gameLogic->GetNumTurnsLeft();
    const bool guildBoss = IsGuildBossLocation();
    const TreasureCavesEventHud* eventHud = treasureCavesEventHud.Get();
    const bool treasureCavesEvent = eventHud != nullptr && eventHud->IsTreasureCavesEvent();
    SetActive(turnsToWinCounter, turnsLeft >= 0 && !guildBoss && !treasureCavesEvent && !IsTreasureHunt());
    SetActive(turnsToEndGuildBossCounter, turnsLeft >= 0 && guildBoss);
    // The counters are fed even while hidden, so their number is already right when they appear.
    turnsToWinCounter->UpdateYo(turnsLeft);
    turnsToEndGuildBossCounter->UpdateYo(turnsLeft);
    treasureHuntTurnsLeftCounter->UpdateYo(turnsLeft);
    const bool killTargets = battleConfig != nullptr && battleConfig->gameEndConditions.killTargets;
    SetActive(turnsToBossCounter, killTargets);
    if (killTargets) {
        turnsToBossCounter->UpdateYo(gameLogic->GetTurnsLeftToBoss());
    }

    const bool cheats = settings != nullptr && settings->IsCheatMode();
    // The skip button needs both a tutorial modal on screen and cheat mode, so ordinary players do
    // not see it.
    SetActive(skipTutorial, tutorialManager != nullptr && tutorialManager->IsShowingModal(false) && cheats);

    UpdateHpBars();
    UpdateDebugIndicators();
}

// Shows how much is left of each goal that can win the level. The goals come from the level's data
// and the progress from the battle's statistics. Without a level the method returns early and the
// counters stay as they are.
void GameHud::UpdateObjectiveCounters() {
    const Level* level = encounter != nullptr ? encounter->level : nullptr;
    if (level == nullptr && battleConfig != nullptr) {
        level = battleConfig->level;
    }
    if (level == nullptr) {
        return;
    }
    const GameEndConditions& conditions = level->data.gameEndConditions;
    const GameStats& stats = gameLogic->gameStats;
    // The value is the goal less what has been done: 20 matches wanted and 7 made leave 13. It is
    // passed on without a lower limit, so overshooting a goal hands the counter a negative number.
    const auto show = [](GameHudTurnsLeftCounter& counter, bool shown, int value) {
        SetActive(&counter.GetNode(), shown);
        counter.UpdateYo(value);
    };
    show(*reinfoceToWinCounter, conditions.HasWinAfterReinforce(),
         conditions.winReinforceNum - stats.numReinforcements);
    show(*matchesToWinCounter, conditions.HasWinAfterMatch(), conditions.winMatchesNum - stats.numColumnMatches);
    show(*barriersToWinCounter, conditions.HasWinAfterBarriers(), conditions.winBarriersNum - stats.numWalls);
    show(*sunburstsToWinCounter, conditions.HasWinAfterAmountOfSunbursts(), conditions.winSpellsNum - stats.numSpells);
    show(*withdrawToWinCounter, conditions.HasWinAfterWithdraw(), conditions.winWithdrawNum - stats.numDiscarded);
    show(*bigMatchesToWinCounter, conditions.HasWinAfterBigMatches(),
         conditions.winBigMatchesNum - stats.num2x2Matches);
    show(*shapeMatchesToWinCounter, conditions.HasShapeWin(), conditions.winMatchShapeNum - stats.numTlMatches);
    // Two statistics count towards this goal, so both are taken off: a goal of 10 with 3 of the
    // 2x2 merges and 4 others leaves 3.
    show(*combinesToWinCounter, conditions.HasWinAfterAmountOfCombines(),
         conditions.winCombinedMatchNum - stats.num2x2Merges - stats.numMerges);
    show(*unitsKilledToWin, conditions.HasKilledAmountOfEnemiesWin(),
         conditions.winEnemiesKilledNum - stats.playerStats.numUnitsKilled);
}

void GameHud::PlayHpChangedEffect(Node& root, int change) {
    HudChangeNumber::Play(hpIncreaseEffectBlueprint.Get(), hpDecreaseEffectBlueprint.Get(), root, change);
}

// Works in a fixed order: read the boards, play effects for what differs from the last step, write
// the bars, then store the new values. Storing them sooner would make the later comparisons find
// no change. The level decides which of the enemy's two bars is driven.
void GameHud::UpdateHpBars() {
    Board& player = *gameLogic->playerBoard;
    Board& enemy = *gameLogic->enemyBoard;
    ProgressBar& bar = bossLevel ? *bossHpBar : *enemyHpBar;

    // Readings below zero count as zero. A blow that takes the player from 20 to -10 shows an
    // empty bar and not a negative number, and the damage worked out further down cannot exceed
    // the starting hit points.
    const int hp = std::max(player.GetHp(), 0);
    const int shield = std::max(player.GetShield(), 0);
    const int enemyHp = std::max(enemy.GetHp(), 0);
    const int enemyShield = std::max(enemy.GetShield(), 0);
    const int enemyMaxHp = enemy.GetMaxHp();
    const int shieldDuration = std::max(player.GetShieldDuration(), 0);
    const int enemyShieldDurationValue = std::max(enemy.GetShieldDuration(), 0);

    // Any change bounces the bar, but a number floats up only for a gain. A negative old value
    // means that none is known yet, and then no gain is shown.
    if (enemyHp != oldEnemyHp) {
        bar.Bounce();
        if (enemyHp > oldEnemyHp && oldEnemyHp >= 0) {
            PlayHpChangedEffect(bar.GetNode(), enemyHp - oldEnemyHp);
        }
    }
    if (hp != oldHp) {
        playerHpBar->Bounce();
        if (hp > oldHp) {
            PlayHpChangedEffect(playerHpBar->GetNode(), hp - oldHp);
            if (Effects* effects = hudEffects.Get()) {
                effects->PlayEffect("HpIncreased");
            }
        }
    }
    // Shared by both sides. Nothing happens while the shield stays the same; at zero the bar is
    // hidden, and above zero it is shown and filled. An old value below zero counts as zero, so
    // going from -1 to 5 floats a 5 and not a 6.
    const auto updateShield = [this](ProgressBar& shieldBar, int value, int old, int maxShield) {
        if (value == old) {
            return;
        }
        SetActive(&shieldBar.GetNode(), value > 0);
        if (value > 0) {
            shieldBar.progress = value;
            shieldBar.maxProgress = maxShield;
            shieldBar.Bounce();
            if (value > old) {
                PlayHpChangedEffect(shieldBar.GetNode(), value - std::max(old, 0));
            }
        }
    };
    updateShield(*playerShieldBar, shield, oldShield, player.GetMaxShield());
    updateShield(*enemyShieldBar, enemyShield, oldEnemyShield, enemy.GetMaxShield());
    if (shieldDuration != oldShieldDuration) {
        SetText(playerShieldDuration, std::to_string(shieldDuration));
    }
    if (enemyShieldDurationValue != oldEnemyShieldDuration) {
        SetText(enemyShieldDuration, std::to_string(enemyShieldDurationValue));
    }

    // Swings between 0.1 and 1.1, so low hit points fade without vanishing. At a factor of 6 one
    // swing takes 2π / 6, about 1.05 of the clock's units.
    const float pulse = 0.5f * std::sin(6 * engine::Time::Now()) + 0.6f;
    if (engine::Label* text = bar.text.Get()) {
        Color colour = bossLevel ? bossHpTextColor : enemyHpTextColor;
        // The pulse starts at the threshold itself and stops at zero, so an emptied bar shows its
        // text steadily. The colour is set every step, which also brings the full alpha back after
        // healing.
        if (enemyHp != 0 && enemyHp <= lowHpEffectThreshold) {
            colour.a *= pulse;
        }
        text->SetColor(colour);
    }
    if (engine::Label* text = playerHpBar->text.Get()) {
        Color colour = playerHpTextColor;
        if (hp != 0 && hp <= lowHpEffectThreshold) {
            colour.a *= pulse;
        }
        text->SetColor(colour);
    }

    bar.progress = enemyHp;
    bar.maxProgress = enemyMaxHp;
    playerHpBar->progress = hp;
    playerHpBar->maxProgress = player.GetMaxHp();

    if (bossLevel) {
        if (ProgressBar2* countingBar = bossHpBar2.Get()) {
            // The bar is set each step, but its text is looked up and filled in only when the hit
            // points or their maximum have changed.
            countingBar->SetProgress(static_cast<float>(enemyHp), enemyMaxHp, false, false);
            if (enemyHp != oldEnemyHp || enemyMaxHp != oldEnemyMaxHp) {
                if (engine::Label* text = countingBar->progressText.Get()) {
                    text->SetText(LocalizationUtil::StringProxy("term:ui/hp_left")
                                      .Replace("current_hp", enemyHp)
                                      .Replace("start_hp", enemyMaxHp)
                                      .ToString());
                }
            }
        }
        // Measured from the start of the battle: 5000 at first and 4200 now give 800. It goes down
        // again if the boss heals.
        const int damageDealt = startEnemyHp - enemyHp;
        if (damageDealt != oldBossDamageDealt) {
            SetText(bossDamageDealtText, std::to_string(damageDealt));
            oldBossDamageDealt = damageDealt;
        }
        if (GameHudScoreBar* scoreBar = leftScoreBar.Get();
            scoreBar != nullptr && battleConfig != nullptr && battleConfig->bossArena != nullptr) {
            scoreBar->UpdateScore(battleConfig->bossArena->state.currentScore);
        }
    }

    // Everything above compares against these, so they are stored after the last comparison of the
    // step.
    oldHp = hp;
    oldEnemyHp = enemyHp;
    oldShield = shield;
    oldEnemyMaxHp = enemyMaxHp;
    oldEnemyShield = enemyShield;
    oldShieldDuration = shieldDuration;
    oldEnemyShieldDuration = enemyShieldDurationValue;

    // Written only while the guild challenge's root is switched on, so other modes do not pay for
    // the text.
    if (Node* root = enemyHpDamageDoneRoot.Get(); root != nullptr && root->IsActive()) {
        SetText(enemyHpDamageDoneText, std::to_string(startEnemyHp - enemyHp));
    }

    if (battleConfig != nullptr && battleConfig->treasureCaves != nullptr) {
        if (ProgressBar2* caveBar = treasureCavesBar.Get()) {
            const int score = battleConfig->treasureCaves->state.currentScore;
            const int target = battleConfig->treasureCaves->targetScore;
            // targetCount is the score that the bar is already heading for, so a rise starts one
            // count and the steps after it leave the count running. A score that has not risen
            // does nothing.
            if (score > caveBar->targetCount && caveBar->GetNode().IsActiveInHierarchy()) {
                caveBar->CountUp(score, target, 0.8f, 0.6f, {}, {}, true, false);
            } else if (score > caveBar->targetCount) {
                // The HUD hidden, as the last urn ends the battle: the bar takes the score without counting.
                caveBar->currentCount = score;
                // Setting this by hand makes the comparison above come out false on the next step,
                // so the score is not applied again.
                caveBar->targetCount = score;
                caveBar->SetProgress(static_cast<float>(score), target, true, false);
            }
        }
    }
    if (battleConfig != nullptr && battleConfig->treasureHunt != nullptr) {
        if (ProgressBar* goldBar = treasureHuntGoldHpBar.Get()) {
            goldBar->maxProgress = battleConfig->treasureHunt->targetScore;
            // The bar runs backwards, like hit points: with a target of 300 and a score of 120 it
            // shows 180 left, and it is empty once the target is reached.
            goldBar->progress =
                battleConfig->treasureHunt->targetScore - battleConfig->treasureHunt->state.currentScore;
        }
    }
    UpdateGuildChallenge();
}

// Keeps the countdown and the fortification damage up to date, and gives the battle up when the
// time is over. The mode's data must be present in both the encounter and the battle config;
// otherwise nothing is done.
void GameHud::UpdateGuildChallenge() {
    if (encounter == nullptr || encounter->guildChallenge == nullptr || battleConfig == nullptr ||
        battleConfig->guildChallenge == nullptr || userProgression == nullptr) {
        return;
    }
    // Taken by reference, because the forfeit flag set below has to land in the battle's own state
    // and not in a copy.
    GuildChallengeEncounterState& state = battleConfig->guildChallenge->state;
    TimeSpan remaining =
        encounter->GetGuildChallengeTimeUntilActiveEncounterTimeout(userProgression->userProgressionData.liveEvents);
    // Time has to be strictly below zero: at exactly zero the battle goes on until a later step.
    // The clamp keeps the clock at "00:00:00" afterwards.
    if (remaining < TimeSpan::Zero()) {
        remaining = TimeSpan::Zero();
        if (checkAutoForfeitCounter) {
            // Quitting decides the result, whose event clears the flag: the forfeit happens once.
            checkAutoForfeitCounter = false;
            // Set before quitting, so that whoever handles the result can already see that the
            // time ran out.
            state.timeoutForfeit = true;
            gameLogic->QuitLevel();
            if (MessagePopup* popup = menuSystems != nullptr ? menuSystems->GetMessagePopup() : nullptr) {
                popup->Show(LocalizationUtil::GetString("guild_challenge/time_forfeit"), false, {}, {}, true,
                            "term:buttons/ok", "term:buttons/cancel");
            }
        }
    }
    SetText(timeoutText, TwoDigitClock(remaining));
    // Takes the previous value by reference, so one routine can update either member. Damage going
    // from 0 to 25 plays a change of -25 at the label and writes "-25"; an unchanged count costs
    // nothing.
    const auto updateDamage = [this](int current, int& previous, const OptionalRef<engine::Label>& text) {
        if (current == previous) {
            return;
        }
        if (engine::Label* label = text.Get()) {
            PlayHpChangedEffect(label->GetNode(), previous - current);
        }
        previous = current;
        SetText(text, "-" + std::to_string(current));
    };
    updateDamage(state.defensiveFortificationDamage, previousDefensiveFortificationDamage,
                 defensiveFortificationDamageDoneText);
    updateDamage(state.offensiveFortificationDamage, previousOffensiveFortificationDamage,
                 offensiveFortificationDamageDoneText);
}

void GameHud::UpdateDebugIndicators() {
    if (!inGame->IsActive()) {
        return;  // the battle has ended: `EndGame` has put the marks away
    }
    const bool cheats = settings != nullptr && settings->IsCheatMode();
    // The editor is on in a battle scene whose level root holds its driver. The flag is asked first, since the
    // searches cross every scene, which each step of a battle without the editor paid for.
    const Node* levelRoot = LevelEditorState::_enabled ? Node::FindInScenes("LevelRoot") : nullptr;
    SetActive(editorIndicator, levelRoot != nullptr && levelRoot->GetComponentInChildren<Main>(true) != nullptr);
    // Shown in cheat mode while the player's board is set not to take damage at its baseline.
    SetActive(editorImmortalIndicator, !gameLogic->playerBoard->BaselineTakesDamage() && cheats);
    SetActive(editorEnemyLevelText, cheats);
    // The enemy's level comes from the battle config, so without one the label keeps its last
    // text.
    if (cheats && battleConfig != nullptr) {
        SetText(editorEnemyLevelText, "EnemyLvl: " + std::to_string(battleConfig->GetEnemyLevel()));
    }
}

}  // namespace grix
