/*
 * Turns game moments into calls on the sound manager, reading the sound event or snapshot name for
 * each from the sound setup. Init must run first with a setup, since most operations use
 * soundManager and soundSetup without a test. Plays go through the PlaySoundEvent overloads or
 * PlayMusic, snapshots go through SetMixerSnapshot, and the manager does the work. Fixed steps
 * after Init count down to the moment the stored switches are sent to the mixer. The headless flag
 * is tested in the countdown, in the stops by category, in PlayMusic and in one of the play
 * overloads.
 */
#include "presentation/sound/SoundPlayer.h"

#include "battle/flow/GameRoundValues.h"
#include "content/heroes/EquipmentMap.h"
#include "core/engine/TimeScaler.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/encounters/Encounter.h"
#include "progression/Loader.h"

namespace grix {

namespace {

// Upper bounds, both exclusive, for choosing the victory jingle in OnStartVictory. The first also
// decides in OnEndVictory whether the snapshot is reset.
constexpr float kSlowVictoryTimeScale = 1.1f;
constexpr float kMediumVictoryTimeScale = 1.8f;
constexpr std::string_view kFoleyHatEffect = "SFX_Foley_Hat";

bool IsSceneLoading() {
    return Loader::IsLoading();
}

}  // namespace

void SoundPlayer::Init(Settings* newSettings, const engine::AudioMixer* newMixer, const SoundSetup* newSoundSetup,
                       const GameConfig* gameConfig, const HeroGearSoundSetup* heroGearSoundSetup) {
    settings = newSettings;
    mixer = newMixer;
    soundSetup = newSoundSetup;
    // The manager is fetched and set up before the helper is built, because the helper takes a
    // reference to it.
    soundManager = &SoundManager::Get();
    soundManager->SetUp(settings, soundSetup, heroGearSoundSetup);
    soundManager->GetNode().SetParent(&GetNode(), engine::Keep::World);
    // The helper needs a real setup to refer to. With a null setup none is built, and the loot
    // reward calls that go through it must not be made.
    if (soundSetup != nullptr) {
        soundPlayerHelper = std::make_unique<SoundPlayerHelper>(*soundManager, *soundSetup, gameConfig);
    }
    // Restarts the countdown in OnFixedStep, so a repeated Init sends the switches to the mixer
    // again.
    waitFrames = kSwitchDelayFixedSteps;
    // Removing this object before adding it keeps a repeated Init from subscribing it twice, which
    // would handle each fast-forward change twice.
    TimeScaler::onFastForward.Unsubscribe(this);
    TimeScaler::onFastForward.Subscribe(this, &SoundPlayer::OnTimeScalerFastForward);
}

// The time scaler sets the mixer's "MasterPitch" right after it tells the sound.
void SoundPlayer::OnTimeScalerFastForward(bool fastForward, float /*audioPitch*/) {
    if (fastForward) {
        OnFastForwardBegin();
    } else {
        OnFastForwardEnd();
    }
}

// Counts waitFrames down and acts once, on the step that reaches zero. From 5 the steps give 4, 3,
// 2, 1 and 0, so the fifth applies the switches and later steps return at the first test. In
// headless mode the count stands still and goes on if the mode is switched off.
void SoundPlayer::OnFixedStep() {
    if (headless || waitFrames < 1) {
        return;
    }
    --waitFrames;
    if (waitFrames == 0 && soundManager != nullptr) {
        // Setting a switch to its own value looks redundant, but it is what writes the stored
        // choice into the mixer's volume parameter.
        SetSoundEnabled(GetSoundEnabled());
        SetMusicEnabled(GetMusicEnabled());
    }
}

// Plays of a screen's own events

void SoundPlayer::PlaySoundEvent(const SoundEvent* soundEvent, bool inGameOnly) {
    // The list is local, so the caller gets no handle to the created sounds. To stop them later,
    // use StopSoundEvent with the same event or stop the whole category.
    std::vector<Ref<Node>> createdSounds;
    soundManager->PlaySoundEvent(soundEvent, &createdSounds, nullptr, false, 1, inGameOnly);
}

void SoundPlayer::PlaySoundEvent(const SoundEvent* soundEvent, std::vector<Ref<Node>>* createdSounds,
                                 Node* parentTransform, bool followParent, bool inGameOnly) {
    soundManager->PlaySoundEvent(soundEvent, createdSounds, parentTransform, followParent, 1, inGameOnly);
}

void SoundPlayer::PlaySoundEvent(const SoundEvent* soundEvent, Node* parentTransform, bool followParent,
                                 std::vector<SoundManager::CreatedSound>* createdSounds, bool inGameOnly) {
    // This test covers the overload that takes a parent node second. The other two overloads pass
    // the call on whatever the mode.
    if (!headless) {
        soundManager->PlaySoundEvent(soundEvent, parentTransform, followParent, createdSounds, 1, inGameOnly);
    }
}

void SoundPlayer::StopSoundEvent(const SoundEvent* soundEvent) {
    soundManager->StopSoundEvent(soundEvent);
}

void SoundPlayer::StopPlaying(SoundCategory soundCategory) {
    if (!headless) {
        soundManager->StopPlaying(soundCategory);
    }
}

void SoundPlayer::StopPlayingIngameSfx() {
    if (!headless) {
        soundManager->StopPlayingIngameSfx();
    }
}

void SoundPlayer::PlayMusic(const SoundEvent* environment, bool stopAmbience, bool inGameOnly) {
    // The manager's own PlayMusic stops the current track before it looks at the event, so a null
    // event has to be caught here for that track to go on.
    if (!headless && environment != nullptr) {
        soundManager->PlayMusic(environment, stopAmbience, inGameOnly);
    }
}

// Music and world moments

void SoundPlayer::PlayMapMusic() {
    // Calls the manager directly, so a missing mapMusic still ends the current music, and headless
    // mode does not hold the call back.
    soundManager->PlayMusic(soundSetup->mapMusic, true, false);
}

void SoundPlayer::OnStartIntro() {
    PlayMusic(soundSetup->introMusic, true, false);
}

void SoundPlayer::OnFestivalScreenEnter() {
    // The gong is played as a sound event but follows the music switch, so it stays quiet for a
    // player who has turned music off.
    if (GetMusicEnabled()) {
        PlaySoundEvent(soundSetup->levelStartGong, false);
    }
    soundManager->PlayMusic(soundSetup->festivalMusic, true, false);
}

void SoundPlayer::OnFestivalScreenExit() {
    // While a scene is loading, the festival music just stops. Map music is started only when no
    // load is under way.
    if (IsSceneLoading()) {
        StopPlaying(SoundCategory::Music);
    } else {
        PlayMapMusic();
    }
}

void SoundPlayer::OnFtueDragonSequenceBegin() {
    soundManager->PlayMusic(soundSetup->bossDragonFtueMusic, true, false);
    PlaySoundEvent(soundSetup->introStinger1, false);
}

void SoundPlayer::OnWorldCutscene() {
    soundManager->PlayMusic(soundSetup->worldIntroMusic, true, false);
    SetMixerSnapshot(soundSetup->mainMenuAudioMixerSnapshot, 0.5f);
}

void SoundPlayer::OnWorldCutsceneDone() {
    // The map music stops the Ambience category as it starts, so it comes before OnShowWorldMap
    // switches the ambience groups on.
    PlayMapMusic();
    OnShowWorldMap();
}

void SoundPlayer::OnShowWorldMap() {
    // The groups are switched on together with the change to the map snapshot. OnHideWorldMap
    // switches them off but leaves the snapshot as it is.
    soundManager->ActivateAmbienceGroups();
    SetMixerSnapshot(soundSetup->mapAudioMixerSnapshot, 0.5f);
}

void SoundPlayer::OnHideWorldMap() {
    soundManager->DeactivateAmbienceGroups();
}

void SoundPlayer::OnMultibuyTransitionStart() {
    StopPlaying(SoundCategory::Ambience);
}

void SoundPlayer::OnMultibuySequenceEnter() {
    PlayMusic(soundSetup->multibuySequenceMusic, true, false);
}

void SoundPlayer::OnMultibuySequenceExit() {
    StopPlaying(SoundCategory::Ambience);
    PlayMapMusic();
}

void SoundPlayer::OnMultibuyRarityEffectSpawn(Rarity rarity) {
    // Only Mythical has a sound of its own here; the other rarities share the general one.
    PlaySoundEvent(
        rarity == Rarity::Mythical ? soundSetup->multibuyRarityEffectMythical : soundSetup->multibuyRarityEffectGeneral,
        false);
}

void SoundPlayer::OnMultibuyChestLand(Rarity rarity) {
    PlaySoundEvent(
        rarity == Rarity::Mythical ? soundSetup->multibuyChestLandMythical : soundSetup->multibuyChestLandGeneral,
        false);
}

// Battle

void SoundPlayer::OnStartLevel(const std::string& snapshot) {
    soundManager->OnStartLevel(snapshot);
}

void SoundPlayer::SetInGame(bool inGame) {
    soundManager->SetIngame(inGame);
}

// Both stops come before the jingle, so it is not cut off even if its event belongs to one of
// those categories.
void SoundPlayer::OnLevelFailed() {
    SetMixerSnapshot(soundSetup->popupSnapshotIngame, 0.5f);
    StopPlaying(SoundCategory::Music);
    StopPlaying(SoundCategory::Ambience);
    // With these arguments the call binds to the overload that takes a parent node second: no
    // parent, no following, no list of created sounds, and in-game only. Headless mode therefore
    // skips it.
    PlaySoundEvent(soundSetup->loseJingle, nullptr, false, nullptr, true);
}

// Picks the jingle by the current time scale, with a shorter one for faster play. A scale of 1
// gives the slow jingle and a two-second move to the victory snapshot, 1.5 gives the medium
// jingle, and 2 gives the short one. The last two leave the snapshot alone.
void SoundPlayer::OnStartVictory() {
    StopPlaying(SoundCategory::Music);
    const float timeScale = engine::Time::Scale();
    if (timeScale < kSlowVictoryTimeScale) {
        PlaySoundEvent(soundSetup->slowMotionJingle, nullptr, false, nullptr, true);
        SetMixerSnapshot(soundSetup->victorySequenceSnapshot, 2);
    } else if (timeScale < kMediumVictoryTimeScale) {
        PlaySoundEvent(soundSetup->slowMotionJingleMedium, nullptr, false, nullptr, true);
    } else {
        PlaySoundEvent(soundSetup->slowMotionJingleShort, nullptr, false, nullptr, true);
    }
}

void SoundPlayer::OnEndVictory() {
    // The scale is read afresh, so the reset depends on the speed at this moment and not on the
    // branch OnStartVictory took.
    if (engine::Time::Scale() < kSlowVictoryTimeScale) {
        SetMixerSnapshot(soundSetup->defaultAudioMixerSnapshot, 2);
    }
}

void SoundPlayer::OnGameVictoryOutro(bool showOutro) {
    PlaySoundEvent(soundSetup->winJingle, nullptr, false, nullptr, true);
    // Passing false for stopAmbience lets the battle's ambience run on under the outro music.
    PlayMusic(showOutro ? soundSetup->postWinJingleBossOutro : soundSetup->postWinJingle, false, true);
}

void SoundPlayer::OnStarScreen(bool isPvpTournament, bool isBossArena, bool isGuildChallenge) {
    StopPlaying(SoundCategory::Ambience);
    // The ambience stops in every case, but the jingle is left out for the three modes named by
    // the flags.
    if (!isPvpTournament && !isBossArena && !isGuildChallenge) {
        PlaySoundEvent(soundSetup->starScreenWinJingle, false);
    }
}

void SoundPlayer::OnGuildChallengePostGameScreen(bool won) {
    StopPlaying(SoundCategory::Ambience);
    // The explicit stop matters because PlayMusic below ignores a null event. Without it, the
    // battle music would run on if the setup had no post-game track.
    StopPlaying(SoundCategory::Music);
    OnPopupOpenIngame(1);
    if (won) {
        PlaySoundEvent(soundSetup->tournamentEndJingle, true);
        PlayMusic(soundSetup->guildChallengePostGameMusicWon, true, true);
    } else {
        PlaySoundEvent(soundSetup->starScreenWinJingle, true);
        PlayMusic(soundSetup->guildChallengePostGameMusicLost, true, true);
    }
}

void SoundPlayer::OnBossArenaPostGameScreen(bool won, bool newHighscore, int previousHighscore) {
    StopPlaying(SoundCategory::Ambience);
    StopPlaying(SoundCategory::Music);
    OnPopupOpenIngame(1);
    // A lost battle still gets the winning sounds if it set a new highscore over an earlier one of
    // at least 1. With newHighscore true, a previous score of 0 leads to the other branch and a
    // previous score of 1 to this one.
    if (won || (previousHighscore >= 1 && newHighscore)) {
        PlaySoundEvent(soundSetup->tournamentEndJingle, true);
        PlayMusic(soundSetup->festivalPostGameMusic, true, true);
    } else {
        PlaySoundEvent(soundSetup->starScreenWinJingle, true);
        PlayMusic(soundSetup->festivalPostGameMusicNoDelay, true, true);
    }
}

void SoundPlayer::OnBossArenaConfetti() {
    PlaySoundEvent(soundSetup->bossArenaConfettiBomb, false);
}

void SoundPlayer::OnTournamentBoutWon() {
    PlaySoundEvent(soundSetup->tournamentEndJingle, false);
}

void SoundPlayer::OnTournamentDuelWon() {
    PlaySoundEvent(soundSetup->tournamentEndJingleShort, false);
}

void SoundPlayer::OnHarvestComplete() {
    PlaySoundEvent(soundSetup->harvestCompleteJingle, false);
}

void SoundPlayer::PvpTierUp() {
    PlaySoundEvent(soundSetup->pvpTierUp, false);
}

void SoundPlayer::PvpDuelReward() {
    PlaySoundEvent(soundSetup->pvpDuelReward, false);
}

void SoundPlayer::OnGuildChallengeWon() {
    PlaySoundEvent(soundSetup->guildChallengeWonJingle, false);
}

void SoundPlayer::OnGuildChallengeWipeout() {
    PlaySoundEvent(soundSetup->guildChallengeWipeout, false);
}

void SoundPlayer::OnGuildChallengeWipoutCountUp() {
    PlaySoundEvent(soundSetup->guildChallengeWipeoutCountUp, false);
}

void SoundPlayer::OnJoinGuild() {
    PlaySoundEvent(soundSetup->joinGuildSFX, false);
}

void SoundPlayer::OnCrusadeSetComplete() {
    PlaySoundEvent(soundSetup->crusadeTierUp, false);
}

void SoundPlayer::OnCrusadeTierComplete() {
    // Completing a tier and completing a set share one sound event, so changing it in the setup
    // affects both.
    PlaySoundEvent(soundSetup->crusadeTierUp, false);
}

void SoundPlayer::OnCrusadeRarityUp() {
    PlaySoundEvent(soundSetup->crusadeRarityUp, false);
}

void SoundPlayer::OnCrusadeRarityUpTransition() {
    PlaySoundEvent(soundSetup->crusadeRarityUpScreenMove, false);
}

void SoundPlayer::OnCrusadeReplaceCreatureScreenEnter() {
    PlaySoundEvent(soundSetup->crusadeEnterReplaceCreatureScreen, false);
}

void SoundPlayer::OnCrusadeCreatureBoxUnitPicked() {
    PlaySoundEvent(soundSetup->creatureBoxUnitPickJingle, false);
}

void SoundPlayer::OnCrusadeCreatureIconRevived() {
    PlaySoundEvent(soundSetup->crusadeCreatureIconRevivedSFX, false);
}

void SoundPlayer::OnCrusadeCreatureBoxZoomIn() {
    PlaySoundEvent(soundSetup->crusadeCreatureBoxZoomInSFX, false);
}

// Snapshots

void SoundPlayer::OnPopupOpen() {
    // The manager chooses the snapshot, because it knows whether a battle is running and can ask
    // whether the map is open.
    soundManager->SetMixerSnapshotOnPopupOpen();
}

void SoundPlayer::OnPopupClose() {
    soundManager->SetMixerSnapshotOnPopupClose();
}

void SoundPlayer::OnEnterGameModeMenu() {
    SetMixerSnapshot(soundSetup->mainMenuAudioMixerSnapshot, 0.5f);
}

void SoundPlayer::SetMainMenuMixerSnapshot() {
    SetMixerSnapshot(soundSetup->mainMenuAudioMixerSnapshot, 0.5f);
}

void SoundPlayer::SetMixerSnapshot(const std::string& snapshot, float transitionTime) {
    soundManager->SetMixerSnapshot(snapshot, transitionTime);
}

void SoundPlayer::SetPreviousMixerSnapshot() {
    soundManager->SetPreviousMixerSnapshot();
}

void SoundPlayer::OnHelpCenterOpen() {
    soundManager->OnHelpCenterOpen();
}

void SoundPlayer::OnAbilityCardOpen() {
    soundManager->OnAbilityCardOpen();
}

void SoundPlayer::OnPopupOpenIngame(float transitionTime) {
    // Sets the in-battle popup snapshot without asking the manager whether a battle is running.
    // The post-game screens use it with a transition of 1.
    SetMixerSnapshot(soundSetup->popupSnapshotIngame, transitionTime);
}

void SoundPlayer::OnPopupOpenNoAmbience(float transitionTime) {
    SetMixerSnapshot(soundSetup->popupSnapshotNoAmbience, transitionTime);
}

void SoundPlayer::OnAdSequenceStart() {
    // OnAdSequenceEnd goes back through the manager's one-step history, so it restores the earlier
    // mix only if no other snapshot was set in between.
    SetMixerSnapshot(soundSetup->popupSnapshotOnlyGUI, 0.8f);
    PlaySoundEvent(soundSetup->zereviVoruJingle, false);
}

void SoundPlayer::OnShowLoadingScreen() {
    SetMixerSnapshot(soundSetup->loadingSnapshot, 1.5f);
}

void SoundPlayer::OnEnterHeroLevelUp() {
    // The name is kept here and not left to the manager's one-step history, so further snapshot
    // changes while the screen is open do not lose it. Enter and exit should alternate, as a
    // second enter overwrites the stored name.
    previousSnapshot = soundManager->GetActiveMixerSnaphot();
    SetMixerSnapshot(soundSetup->mainMenuAudioMixerSnapshot, 0.5f);
}

void SoundPlayer::OnExitHeroLevelUp() {
    if (previousSnapshot.empty()) {
        return;
    }
    // The exchange takes the name out and leaves the field empty, so a second exit without a new
    // enter returns early and does not disturb the mix.
    SetMixerSnapshot(std::exchange(previousSnapshot, {}), 0.5f);
}

const std::string& SoundPlayer::GetActiveMixerSnapshot() const {
    return soundManager->GetActiveMixerSnaphot();
}

const std::string& SoundPlayer::GetPreviousMixerSnapshot() const {
    return soundManager->GetPreviousMixerSnapshot();
}

void SoundPlayer::OnFastForwardBegin() {
    soundManager->OnFastForwardBegin();
}

void SoundPlayer::OnFastForwardEnd() {
    soundManager->OnFastForwardEnd();
}

// Menus, rewards and items

void SoundPlayer::OnClaimReward() {
    PlaySoundEvent(soundSetup->claimReward, false);
}

void SoundPlayer::PlayClaimQuestSoundEvent() {
    PlaySoundEvent(soundSetup->claimQuestSoundEvent, false);
}

void SoundPlayer::OnPurchaseSuccess() {
    PlaySoundEvent(soundSetup->purchaseCompleteSFX, false);
}

void SoundPlayer::OnBuyButtonClicked() {
    PlaySoundEvent(soundSetup->buySFX, false);
}

void SoundPlayer::OnEventPopup() {
    PlaySoundEvent(soundSetup->eventPopup, false);
}

void SoundPlayer::OnTurnSpotlightOff() {
    PlaySoundEvent(soundSetup->largeButtonSwitchSoundEvent, false);
}

void SoundPlayer::OnScreenMove() {
    // Screen moves made during a scene load stay silent.
    if (!IsSceneLoading()) {
        PlaySoundEvent(soundSetup->showMenuSoundEvent, false);
    }
}

void SoundPlayer::OnQuestGridElementUnlock() {
    PlaySoundEvent(soundSetup->questGridElementUnlock, false);
}

void SoundPlayer::OnBattlePassRewardElementUnlock() {
    PlaySoundEvent(soundSetup->battlePassRewardElementUnlock, false);
}

void SoundPlayer::OnBattlePassMenuOpen() {
    PlaySoundEvent(soundSetup->battlePassMenuAmbience, false);
}

void SoundPlayer::OnBattlePassMenuClose() {
    // Stops the same event that OnBattlePassMenuOpen started, so both must name the same field of
    // the setup.
    StopSoundEvent(soundSetup->battlePassMenuAmbience);
}

void SoundPlayer::OnHeroAbilityUnlocked() {
    PlaySoundEvent(soundSetup->heroAbilityUnlockedJingle, false);
}

void SoundPlayer::OnHeroSpellActive(int /*index*/) {
    PlaySoundEvent(soundSetup->heroSpellActive, false);
}

void SoundPlayer::OnHeroLevelUp() {
    PlaySoundEvent(soundSetup->heroLevelUpJingle, false);
}

void SoundPlayer::OnAbilityLevelUp() {
    PlaySoundEvent(soundSetup->abilityLevelUp, false);
}

void SoundPlayer::OnHeroAbilityLevelUp() {
    PlaySoundEvent(soundSetup->heroAbilityLevelUp, false);
}

void SoundPlayer::OnAbilityLevelUpText() {
    PlaySoundEvent(soundSetup->abilityLevelUpText, false);
}

void SoundPlayer::OnHeroItemEquip() {
    PlaySoundEvent(soundSetup->heroItemEquip, false);
}

void SoundPlayer::OnHeroItemUnEquip() {
    PlaySoundEvent(soundSetup->heroItemUnEquip, false);
}

void SoundPlayer::OnHeroGearUpdated(const EquipmentMap& equipment) {
    soundManager->SetCurrentHeroGear(equipment);
}

void SoundPlayer::OnRedirectedHeroGearPlayEffect(std::string_view name) {
    // Only an exact match on this effect name is passed on; other names are ignored without a
    // sound.
    if (name == kFoleyHatEffect) {
        soundManager->OnHeroGearFoleyHatSound(name);
    }
}

void SoundPlayer::OnIdolEquip() {
    PlaySoundEvent(soundSetup->idolEquipSFX, false);
}

void SoundPlayer::OnIdolRemove() {
    PlaySoundEvent(soundSetup->idolRemoveSFX, false);
}

void SoundPlayer::OnIdolDismantle() {
    // Two events are started one after the other: the general purchase sound and the one for
    // dismantling.
    PlaySoundEvent(soundSetup->buySFX, false);
    PlaySoundEvent(soundSetup->idolDismantleSFX, false);
}

void SoundPlayer::OnIdolCraft() {
    PlaySoundEvent(soundSetup->buySFX, false);
    PlaySoundEvent(soundSetup->idolCraftingSFX, false);
}

void SoundPlayer::OnGemApply(Rarity rarity) {
    // With newGemApplySFX unset, the old sound is used for every rarity. Otherwise Legendary takes
    // the second sound, Mythical the third, and the rest the first.
    if (!soundSetup->newGemApplySFX) {
        PlaySoundEvent(soundSetup->gemApplyOldSFX, false);
    } else if (rarity == Rarity::Legendary) {
        PlaySoundEvent(soundSetup->gemApply2SFX, false);
    } else if (rarity == Rarity::Mythical) {
        PlaySoundEvent(soundSetup->gemApply3SFX, false);
    } else {
        PlaySoundEvent(soundSetup->gemApply1SFX, false);
    }
}

void SoundPlayer::OnUnitSwap(Rarity rarity) {
    PlaySoundEvent(soundSetup->unitSwapSFX, false);
    // The Mythical sound is added to the normal swap sound and does not replace it.
    if (rarity == Rarity::Mythical) {
        PlaySoundEvent(soundSetup->unitSwapMythicalSFX, false);
    }
}

void SoundPlayer::OnUnitRankUp(const SoundEvent* rankupJingle, Rarity rarity) {
    // A jingle supplied by the caller takes precedence, and rarity matters only when there is
    // none.
    if (rankupJingle != nullptr) {
        PlaySoundEvent(rankupJingle, false);
    } else {
        PlaySoundEvent(rarity == Rarity::Mythical ? soundSetup->unitRankUpMythical : soundSetup->unitRankUp, false);
    }
}

void SoundPlayer::OnUnitMaxRankSignAnimation() {
    PlaySoundEvent(soundSetup->maxRankSignAnimation, false);
}

void SoundPlayer::OnMaxRankSequencePopupClose() {
    // The popup's snapshot is undone first, and then the unit profile ambience is started again.
    OnPopupClose();
    PlaySoundEvent(soundSetup->ambienceUnitProfileMenu, false);
}

void SoundPlayer::InitUnitRuntimeSoundEvents(const RuntimeAnimationSounds* sounds) {
    soundManager->InitUnitRuntimeSoundEvents(sounds);
    // The ambience is stopped before it is started, so moving from one unit to the next does not
    // layer copies of it. This also happens when sounds is null, although the manager then keeps
    // its old events.
    StopSoundEvent(soundSetup->ambienceUnitProfileMenu);
    PlaySoundEvent(soundSetup->ambienceUnitProfileMenu, false);
}

void SoundPlayer::InitHeroRuntimeSoundEvents(
    const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions) {
    // Unlike the unit version, this leaves the profile ambience alone.
    soundManager->InitUnitRuntimeSoundEvents(definitions);
}

void SoundPlayer::OnBaselineRumble() {
    PlaySoundEvent(soundSetup->baselineRumbleSFX, false);
}

void SoundPlayer::OnUseBomb() {
    PlaySoundEvent(soundSetup->bombSFX, false);
}

void SoundPlayer::OnLootOpeningShowLockedCreature() {
    PlaySoundEvent(soundSetup->lootOpeningSwooshSFX, false);
}

void SoundPlayer::OnBoostedIconTransitionAnimation() {
    PlaySoundEvent(soundSetup->swooshShort1SFX, false);
}

void SoundPlayer::OnTransmutationKeyReward() {
    PlaySoundEvent(soundSetup->transmutationRewardKey, false);
}

void SoundPlayer::SummaryLootItemAnimateIn(Rarity /*rarity*/) {
    PlaySoundEvent(soundSetup->summaryLootItemAnimInSFX, false);
}

void SoundPlayer::SummaryLootItemAnimateOut() {
    PlaySoundEvent(soundSetup->summaryLootItemAnimOutSFX, false);
}

void SoundPlayer::OnDraftLootRewardStart() {
    PlaySoundEvent(soundSetup->itemRewardSwoosh, false);
}

void SoundPlayer::OnLootRewardStart(const ItemConfig* itemConfig) {
    // Needs the helper, which exists only after Init was given a sound setup.
    soundPlayerHelper->OnItemRewardStart(itemConfig);
}

void SoundPlayer::OnLootRewardMiddle(const ItemConfig* itemConfig) {
    soundPlayerHelper->OnItemRewardMiddle(itemConfig);
}

bool SoundPlayer::IsPvp(const GameRoundValues* gameRoundValues) {
    // Rounds without values or without an encounter are answered here, before the encounter is
    // dereferenced.
    if (gameRoundValues == nullptr || gameRoundValues->encounter == nullptr) {
        return false;
    }
    const Encounter& encounter = *gameRoundValues->encounter;
    // Any one of the three pointers is enough, so hero and guild challenges count as PvP too.
    return encounter.pvp != nullptr || encounter.heroChallenge != nullptr || encounter.guildChallenge != nullptr;
}

// The switches

bool SoundPlayer::GetSoundEnabled() const {
    return soundManager->GetSoundEnabled();
}

bool SoundPlayer::GetMusicEnabled() const {
    return soundManager->GetMusicEnabled();
}

void SoundPlayer::SetSoundEnabled(bool enabled) {
    // Passed on at once without waiting for the countdown in OnFixedStep. The manager stores the
    // value and sets the mixer's volume.
    soundManager->SetSoundEnabled(enabled);
}

void SoundPlayer::SetMusicEnabled(bool enabled) {
    soundManager->SetMusicEnabled(enabled);
}

}  // namespace grix
