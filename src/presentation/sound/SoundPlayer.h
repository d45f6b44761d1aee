/*
 * Declares the component through which the game asks for sounds, with one method per moment and a
 * few general play, stop and snapshot calls beneath them. Init connects it to the sound manager
 * and the setup, and it has to come before the other calls that reach them. Short methods defined
 * here are other names for a shared action, toggles built from a getter and a setter, or moments
 * with no sound. The component keeps little state of its own: the headless flag, the switch
 * countdown and one remembered snapshot name.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/Rarity.h"
#include "engine/scene/Component.h"
#include "presentation/sound/RuntimeAnimationSounds.h"
#include "presentation/sound/SoundManager.h"
#include "presentation/sound/SoundPlayerHelper.h"

namespace grix {

namespace engine {
// Only pointers and references to these types appear in this header, so declarations are enough.
// SoundPlayerHelper is included in full because a unique_ptr member owns it.
class AudioMixer;
}
class GameConfig;
class HeroGearSoundSetup;
class Settings;
class SoundSetup;
struct EquipmentMap;
struct GameRoundValues;
struct ItemConfig;

/// The game's front of the sound: one operation per game moment, each choosing its sound event or snapshot from the
/// sound setup and handing it to the sound manager. Lives on the composition root's node for the run.
class SoundPlayer final : public Component {
public:
    // Counted in fixed steps and not in rendered frames, since OnFixedStep does the counting.
    static constexpr int kSwitchDelayFixedSteps = 5;

    /// Moves the manager's node under this one; the stored switches reach the mixer five fixed steps later.
    /// The composition root hands over its settings, mixer, setups and content.
    void Init(Settings* newSettings, const engine::AudioMixer* newMixer, const SoundSetup* newSoundSetup,
              const GameConfig* gameConfig = nullptr, const HeroGearSoundSetup* heroGearSoundSetup = nullptr);

    // Dereferences a pointer that is null until Init has run.
    SoundManager& Manager() const { return *soundManager; }
    // Valid only after Init was called with a sound setup, since the helper is not built without
    // one.
    SoundPlayerHelper& Helper() const { return *soundPlayerHelper; }

    // Plays of a screen's own events

    void PlaySoundEvent(const SoundEvent* soundEvent, bool inGameOnly);
    // Fills createdSounds with the nodes of the new sounds, for callers that handle them later.
    // The overload below differs in argument order and in the type of its list, so check which one
    // a call with several nullptr arguments selects.
    void PlaySoundEvent(const SoundEvent* soundEvent, std::vector<Ref<Node>>* createdSounds, Node* parentTransform,
                        bool followParent, bool inGameOnly);
    /// The manager's core play; nothing in headless mode.
    void PlaySoundEvent(const SoundEvent* soundEvent, Node* parentTransform, bool followParent,
                        std::vector<SoundManager::CreatedSound>* createdSounds, bool inGameOnly);
    void StopSoundEvent(const SoundEvent* soundEvent);
    // Does nothing in headless mode, whereas StopSoundEvent is passed on in any mode.
    void StopPlaying(SoundCategory soundCategory);
    void StopPlayingIngameSfx();
    /// A missing event keeps the current music.
    void PlayMusic(const SoundEvent* environment, bool stopAmbience, bool inGameOnly);

    // Music and world moments

    void PlayMapMusic();
    void OnStartIntro();
    void OnFestivalScreenEnter();
    void OnFestivalScreenExit();
    void OnFtueDragonSequenceBegin();
    // Ending the sequence needs no stop of its own, because starting the map music stops the
    // dragon music first.
    void OnFtueDragonSequenceEnd() { PlayMapMusic(); }
    void OnWorldCutscene();
    void OnWorldCutsceneDone();
    void OnShowWorldMap();
    void OnHideWorldMap();
    void OnMultibuyTransitionStart();
    void OnMultibuySequenceEnter();
    void OnMultibuySequenceExit();
    void OnMultibuyRarityEffectSpawn(Rarity rarity);
    void OnMultibuyChestLand(Rarity rarity);

    // Battle

    void OnStartLevel(const std::string& snapshot);
    void SetInGame(bool inGame);
    void OnLevelFailed();
    void OnStartVictory();
    void OnEndVictory();
    // Starts the win jingle and the music after it in one call; showOutro selects the boss outro
    // version of that music.
    void OnGameVictoryOutro(bool showOutro);
    void OnStarScreen(bool isPvpTournament, bool isBossArena, bool isGuildChallenge);
    void OnGuildChallengePostGameScreen(bool won);
    // The previous highscore matters only for a lost battle, where a new highscore counts as a
    // success if the old one was at least 1.
    void OnBossArenaPostGameScreen(bool won, bool newHighscore, int previousHighscore);
    void OnBossArenaConfetti();
    void OnTournamentBoutWon();
    void OnTournamentDuelWon();
    void OnHarvestComplete();
    void PvpTierUp();
    void PvpDuelReward();
    void OnGuildChallengeWon();
    void OnGuildChallengeWipeout();
    void OnGuildChallengeWipoutCountUp();
    void OnJoinGuild();
    void OnCrusadeSetComplete();
    void OnCrusadeTierComplete();
    void OnCrusadeRarityUp();
    void OnCrusadeRarityUpTransition();
    void OnCrusadeReplaceCreatureScreenEnter();
    void OnCrusadeCreatureBoxUnitPicked();
    void OnCrusadeCreatureIconRevived();
    void OnCrusadeCreatureBoxZoomIn();

    // Snapshots

    void OnPopupOpen();
    // The in-game and settings menus use the same snapshot choice as a popup, so a change to
    // OnPopupOpen reaches them too.
    void OnIngameMenuOpen() { OnPopupOpen(); }
    void OnSettingsMenuOpen() { OnPopupOpen(); }
    void OnPopupClose();
    // Leaving the game-mode menu is treated as closing a popup, so the result depends on whether a
    // battle or the map is showing at that time.
    void OnExitGameModeMenu() { OnPopupClose(); }
    void OnEnterGameModeMenu();
    void SetMainMenuMixerSnapshot();
    void SetMixerSnapshot(const std::string& snapshot, float transitionTime);
    void SetPreviousMixerSnapshot();
    // Steps back to the manager's previous snapshot. This call and the next one each expect their
    // opening call to have been the latest snapshot change.
    void OnAdSequenceEnd() { SetPreviousMixerSnapshot(); }
    void OnHelpCenterClose() { SetPreviousMixerSnapshot(); }
    void OnHelpCenterOpen();
    void OnAbilityCardOpen();
    void OnPopupOpenIngame(float transitionTime);
    void OnPopupOpenNoAmbience(float transitionTime);
    void OnAdSequenceStart();
    void OnShowLoadingScreen();
    // Works as a pair with OnExitHeroLevelUp through the previousSnapshot field below, separately
    // from the manager's history.
    void OnEnterHeroLevelUp();
    void OnExitHeroLevelUp();
    const std::string& GetActiveMixerSnapshot() const;
    const std::string& GetPreviousMixerSnapshot() const;
    void OnFastForwardBegin();
    void OnFastForwardEnd();

    // Menus, rewards and items

    void OnClaimReward();
    void PlayClaimQuestSoundEvent();
    void OnPurchaseSuccess();
    void OnBuyButtonClicked();
    void OnEventPopup();
    void OnTurnSpotlightOff();
    void OnScreenMove();
    void OnQuestGridElementUnlock();
    void OnBattlePassRewardElementUnlock();
    void OnBattlePassMenuOpen();
    void OnBattlePassMenuClose();
    void OnHeroAbilityUnlocked();
    void OnHeroSpellActive(int index);
    void OnHeroLevelUp();
    void OnAbilityLevelUp();
    void OnHeroAbilityLevelUp();
    void OnAbilityLevelUpText();
    void OnHeroItemEquip();
    void OnHeroItemUnEquip();
    // This method and the next three are empty, so callers can report these moments although
    // nothing is played for them.
    void OnHeroGearWardrobeOpen() {}
    void OnHeroGearWardrobeClose() {}
    void OnLootChestSpawn() {}
    void OnUnitMaxRank(const SoundEvent* /*rankupJingle*/, Rarity /*rarity*/) {}
    void OnHeroGearUpdated(const EquipmentMap& equipment);
    void OnRedirectedHeroGearPlayEffect(std::string_view name);
    void OnIdolEquip();
    void OnIdolRemove();
    void OnIdolDismantle();
    void OnIdolCraft();
    void OnGemApply(Rarity rarity);
    void OnUnitSwap(Rarity rarity);
    // Plays rankupJingle if one is given, and otherwise a sound from the setup chosen by rarity.
    void OnUnitRankUp(const SoundEvent* rankupJingle, Rarity rarity);
    void OnUnitMaxRankSignAnimation();
    void OnMaxRankSequencePopupClose();
    // Also restarts the unit profile ambience, which the hero version does not do.
    void InitUnitRuntimeSoundEvents(const RuntimeAnimationSounds* sounds);
    void InitHeroRuntimeSoundEvents(const std::vector<RuntimeAnimationSounds::AnimationSoundsDefinition>& definitions);
    void OnBaselineRumble();
    void OnUseBomb();
    void OnLootOpeningShowLockedCreature();
    void OnBoostedIconTransitionAnimation();
    void OnTransmutationKeyReward();
    void SummaryLootItemAnimateIn(Rarity rarity);
    void SummaryLootItemAnimateOut();
    void OnDraftLootRewardStart();
    void OnLootRewardStart(const ItemConfig* itemConfig);
    void OnLootRewardMiddle(const ItemConfig* itemConfig);

    /// Whether the round's encounter is a PvP, hero-challenge or guild-challenge battle; false without one.
    static bool IsPvp(const GameRoundValues* gameRoundValues);

    // The switches

    bool GetSoundEnabled() const;
    bool GetMusicEnabled() const;
    void SetSoundEnabled(bool enabled);
    void EnableSound(bool enabled) { SetSoundEnabled(enabled); }
    void SetMusicEnabled(bool enabled);
    void EnableMusic(bool enabled) { SetMusicEnabled(enabled); }
    // Reads the current value through the manager, which prefers the settings over its own field,
    // and writes back the opposite.
    void ToggleSound() { SetSoundEnabled(!GetSoundEnabled()); }
    void ToggleMusic() { SetMusicEnabled(!GetMusicEnabled()); }
    // Affects later calls only; sounds already playing are not stopped. Leaving the mode also lets
    // an unfinished switch countdown go on.
    void SetHeadlessMode(bool isHeadless) { headless = isHeadless; }

private:
    void OnFixedStep() override;
    void OnTimeScalerFastForward(bool fastForward, float audioPitch);

    // Plain pointers handed in through Init. This class does not delete them, so their owners must
    // keep them alive while it is in use.
    Settings* settings = nullptr;
    const engine::AudioMixer* mixer = nullptr;
    /// The snapshot active when a hero or disk level-up screen opened.
    std::string previousSnapshot;
    // Fixed steps left until the stored switches are sent to the mixer; zero means there is
    // nothing to do.
    int waitFrames = 0;
    bool headless = false;
    // Points at the shared manager returned by SoundManager::Get, which this class uses but does
    // not own.
    SoundManager* soundManager = nullptr;
    const SoundSetup* soundSetup = nullptr;
    // Owned here and replaced when Init runs again with a setup, so a reference obtained from
    // Helper should not be kept across such a call.
    std::unique_ptr<SoundPlayerHelper> soundPlayerHelper;
};

}  // namespace grix
