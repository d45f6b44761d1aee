#pragma once

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"

namespace grix {

class TutorialManager;

class Board;
class GameEvents;
class Settings;
class SoundEvent;
class SoundPlayer;
class SoundSetup;
struct GameRoundValues;

/// Lets the battle's events drive the hero's voice and the reinforcement sound.
class GlobalSoundController : public Tracked {
public:
    GlobalSoundController(GameEvents& gameEvents, SoundPlayer& soundPlayer, const SoundSetup& soundSetup,
                          const Settings& settings);
    GlobalSoundController(const GlobalSoundController&) = delete;
    GlobalSoundController& operator=(const GlobalSoundController&) = delete;
    ~GlobalSoundController();

    void SetGameRoundValues(const GameRoundValues* values) { gameRoundValues = values; }
    /// Kept to skip the hero's attack line while a tutorial is active on the current level; null for none.
    void SetTutorialManager(const TutorialManager* manager) { tutorialManager = manager; }
    void Destroy();

    void StartAttack(Side side, int turn, Board& board);
    void PlayerReinforce(bool finalAttack, bool initial);
    void WaveSpawned(Side side, int turn);

private:
    void RegisterEvents();
    bool IsIntro() const;
    void Play(const SoundEvent* soundEvent);

    GameEvents* gameEvents;
    SoundPlayer& soundPlayer;
    const GameRoundValues* gameRoundValues = nullptr;
    const TutorialManager* tutorialManager = nullptr;
    const SoundSetup& soundSetup;
    const Settings& settings;
};

}  // namespace grix
