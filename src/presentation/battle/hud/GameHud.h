#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"
#include "battle/flow/ViewEvents.h"
#include "content/Rarity.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"
#include "presentation/battle/hud/GameDebugStats.h"
#include "ui/framework/AModal.h"
#include "ui/framework/IMenu.h"

namespace grix::engine {
class Animator;
class Camera;
class CanvasGroup;
class Label;
class UiImage;
}  // namespace grix::engine

namespace grix {

class Board;
class BountyPortrait;
class CrusadeHud;
class Effects;
class FtueTrackingService;
class GameCommander;
class GameConfig;
class GameHudTurnsLeftCounter;
class GameHudScoreBar;
class GameHudSpamAlert;
class GameLogic;
class HeroSkillHud;
class IGameHudDriver;
class IGameHudTutorial;
class IGameHudViews;
class LootView;
class MenuSetup;
class MenuSystems;
class ProgressBar;
class PvpHud;
class ProgressBar2;
class Settings;
class TreasureCavesEventHud;
class UserProgression;
struct BattleConfig;
struct Encounter;
struct GuildBossEncounter;
struct TweakValues;
struct Universe;
class PregameHeroContributionStatsPanel;

/// The head-up display of a battle: the moves counter, the hit-point, shield and boss bars of both sides, the
/// counters of the level's win conditions and of the turns left, the mode widgets, the hero-skill bars and the
/// buttons for game speed, auto-play, ending the turn and reinforcing. Made once by the menu registry and reused for
/// every battle; it reads the battle each fixed step and changes it only through the player's buttons.
class GameHud : public AModal, public IMenuView, public IMenuRelease {
public:
    using AModal::IsOpen;

    static constexpr std::string_view assetBundleGroup = "game-hud";
    static constexpr std::string_view uiTrackingId = "GameHud";

    void Describe(Archive& archive) override;

    /// Once, after the registry made the HUD.
    void Init(MenuSystems& menuSystems, const TweakValues& tweakValues, Settings& settings,
              UserProgression* userProgression, const Universe* universe, const GameConfig& gameConfig);
    /// For each battle scene.
    void InitGame(GameLogic& gameLogic, GameCommander& commander, IGameHudDriver* main);
    void Show();
    /// For each level; `showMoves` is whether the player has unlocked the moves display.
    void StartLevel(const GameRoundValues& gameRoundValues, IGameHudTutorial* tutorialManager, bool showMoves,
                    const IGameHudViews* gameViews);
    /// Hides the play widgets while the victory sequence plays, and brings them back.
    void EndGame();
    void UnEndGame();

    void OnModalBackButtonPressed(bool& consume) override { consume = false; }
    void Close() override;
    bool IsOpen() const override { return IsOpen(false); }
    void OnMenuRelease() override;
    /// Lets go of the battle, before the driver destroys it.
    void ForgetGame();

    /// An element picker is open or the pointer is over a spell button.
    bool IsBlockingBoardInput() const;
    void ToggleGameStats() { gameDebugStats.ToggleActive(); }
    /// Where the tutorial points at the moves counter.
    Vector3 GetMovesCounterPosition() const;
    void ShowSpamAlert();

    // The template's buttons
    /// Pauses the battle and opens the in-game menu, which resumes it when the player goes back.
    void Button_Settings();
    void Button_Speed();
    void Button_AutoPlay();
    /// Ends the player's turn, asking first outside cheat mode.
    void ResetMoves();
    void DoReinforce();
    void OnSkipTutorialPressed();

    // Moves
    OptionalRef<engine::Animator> moveUsedFillAnimation;
    Ref<Node> movesRoot;
    float turnCounterOffset = 0;

    // Hit points
    Ref<ProgressBar> enemyHpBar;
    Ref<ProgressBar> bossHpBar;
    Ref<ProgressBar> playerHpBar;
    Ref<ProgressBar> playerShieldBar;
    Ref<ProgressBar> enemyShieldBar;
    OptionalRef<ProgressBar> treasureHuntGoldHpBar;
    OptionalRef<ProgressBar2> bossHpBar2;
    OptionalRef<ProgressBar2> treasureCavesBar;
    OptionalRef<engine::Label> playerShieldDuration;
    OptionalRef<engine::Label> enemyShieldDuration;
    OptionalRef<engine::Label> bossDamageDealtText;
    int lowHpEffectThreshold = 5;
    OptionalRef<Node> hpIncreaseEffectBlueprint;
    OptionalRef<Node> hpDecreaseEffectBlueprint;
    OptionalRef<Node> invisibleDividerBlueprint;
    OptionalRef<Node> visibleDividerBlueprint;
    OptionalRef<Node> dividerContainer;
    OptionalRef<Effects> hudEffects;

    // Guild challenge
    OptionalRef<Node> enemyHpDamageDoneRoot;
    OptionalRef<engine::Label> enemyHpDamageDoneText;
    OptionalRef<Node> defensiveFortificationDamageDoneRoot;
    OptionalRef<engine::Label> defensiveFortificationDamageDoneText;
    OptionalRef<Node> offensiveFortificationDamageDoneRoot;
    OptionalRef<engine::Label> offensiveFortificationDamageDoneText;
    OptionalRef<engine::Label> timeoutText;

    // Objective and turn counters
    Ref<GameHudTurnsLeftCounter> unitsKilledToWin;
    Ref<GameHudTurnsLeftCounter> combinesToWinCounter;
    Ref<GameHudTurnsLeftCounter> shapeMatchesToWinCounter;
    Ref<GameHudTurnsLeftCounter> sunburstsToWinCounter;
    Ref<GameHudTurnsLeftCounter> bigMatchesToWinCounter;
    Ref<GameHudTurnsLeftCounter> withdrawToWinCounter;
    Ref<GameHudTurnsLeftCounter> barriersToWinCounter;
    Ref<GameHudTurnsLeftCounter> matchesToWinCounter;
    Ref<GameHudTurnsLeftCounter> reinfoceToWinCounter;
    Ref<GameHudTurnsLeftCounter> turnsToWinCounter;
    Ref<GameHudTurnsLeftCounter> turnsToBossCounter;
    Ref<GameHudTurnsLeftCounter> turnsToEndGuildBossCounter;
    Ref<GameHudTurnsLeftCounter> treasureHuntTurnsLeftCounter;

    // Opponent
    OptionalRef<BountyPortrait> bountyPortait;
    OptionalRef<BountyPortrait> pvpPortait;
    /// Where the opponent's avatar goes.
    OptionalRef<Node> pvpAvatarLocator;
    OptionalRef<Node> bountyPlayerFrameBackground;
    OptionalRef<Node> pvpPlayerFrameBackground;
    /// Kept for the templates that set them; the portraits above show the opponent.
    OptionalRef<Node> pvpPlayerPortraitRoot;
    OptionalRef<Node> pvpPlayerPortrait;
    OptionalRef<engine::Label> locationName;

    // Buttons and roots
    Ref<Node> inGame;
    Ref<Node> buttonsRoot;
    OptionalRef<Node> inGameMenuButton;
    OptionalRef<Node> speedButton;
    OptionalRef<Node> speedButtonGlow;
    OptionalRef<engine::Label> speedText;
    OptionalRef<Node> autoButton;
    OptionalRef<Node> autoButtonOn;
    OptionalRef<Node> autoButtonOff;
    OptionalRef<Node> autoButtonGlow;
    OptionalRef<Node> skipTutorial;
    /// Dimmed while the player has nothing to call.
    OptionalRef<engine::CanvasGroup> reinforceButton;
    OptionalRef<Node> moveArrowsRoot;
    OptionalRef<Node> moveArrowLeft;
    OptionalRef<Node> moveArrowRight;
    OptionalRef<Node> tutorialContainer;

    // Debug
    OptionalRef<engine::Label> gameDebugStatsText;
    OptionalRef<Node> editorIndicator;
    OptionalRef<Node> editorImmortalIndicator;
    OptionalRef<engine::Label> editorEnemyLevelText;

    // Sub-widgets
    OptionalRef<GameHudSpamAlert> spamAlert;
    OptionalRef<GameHudScoreBar> leftScoreBar;
    /// Take the treasure hunt's rarity.
    std::vector<Ref<engine::UiImage>> treasureHuntRarityLutImages;
    OptionalRef<TreasureCavesEventHud> treasureCavesEventHud;
    OptionalRef<CrusadeHud> crusadeHud;
    OptionalRef<PvpHud> pvpHud;
    OptionalRef<HeroSkillHud> heroSkillHud;
    OptionalRef<HeroSkillHud> enemyHeroSkillHud;
    /// The battle's loot, flying to its counters.
    Ref<LootView> lootView;
    /// What the line-up gives the hero, beside the in-game menu.
    OptionalRef<PregameHeroContributionStatsPanel> heroStatsPanel;

protected:
    void OnCreate() override;
    void OnFixedStep() override;
    void OnDestroy() override;
    /// Coming back to the game in the middle of a battle pauses it behind the in-game menu.
    void OnApplicationFocus(bool focused) override;

private:
    void SetupSpells(bool canUse);
    void SetRarityMaterial(engine::UiImage* image, Rarity rarity) const;
    void SetupMovesHud();
    void SetupHpBarSegments(const GuildBossEncounter* guildBossEncounter);
    void UpdateSpeedText();
    void UpdateObjectiveCounters();
    void UpdateHpBars();
    void UpdateGuildChallenge();
    void UpdateDebugIndicators();
    void PlayHpChangedEffect(Node& root, int change);
    std::optional<Vector3> ToUiPoint(const Vector3& worldPoint);
    bool IsOpponentEncounter() const;
    bool IsTreasureHunt() const;
    bool IsGuildBossLocation() const;

    void OnSetBoardCanTakeDamage(Board& board, bool canTakeDamage);
    void OnSetMoveArrowEnabled(Direction direction, bool enabled, Node* worldSource, Vector2 offset, float scale);
    void OnHeroSpellChanged() { SetupSpells(true); }
    void OnGameResultDecided(ResultType resultType, ResultReason reason);

    GameLogic* gameLogic = nullptr;
    GameCommander* commander = nullptr;
    IGameHudDriver* main = nullptr;
    MenuSystems* menuSystems = nullptr;
    std::optional<GameRoundValues> gameRoundValues;
    const TweakValues* tweakValues = nullptr;
    IGameHudTutorial* tutorialManager = nullptr;
    const IGameHudViews* gameViews = nullptr;
    Settings* settings = nullptr;
    GameDebugStats gameDebugStats{nullptr};
    /// Looked up once per battle scene: a scene's camera goes with its scene.
    Ref<engine::Camera> gameCamera;
    Ref<engine::Camera> uiCamera;
    const Encounter* encounter = nullptr;
    const BattleConfig* battleConfig = nullptr;
    UserProgression* userProgression = nullptr;
    const Universe* universe = nullptr;
    const GameConfig* gameConfig = nullptr;
    const MenuSetup* menuSetup = nullptr;
    FtueTrackingService* ftueTracking = nullptr;

    Color enemyHpTextColor = Color::White();
    Color bossHpTextColor = Color::White();
    Color playerHpTextColor = Color::White();
    bool bossLevel = false;
    bool checkAutoForfeitCounter = false;

    int startEnemyHp = -1;
    int oldEnemyHp = -1;
    int oldEnemyShield = -1;
    int oldEnemyShieldDuration = -1;
    int oldEnemyMaxHp = -1;
    int oldEnemyReinforcements = -1;
    int oldHp = 0;
    int oldShield = -1;
    int oldShieldDuration = -1;
    int oldBossDamageDealt = -1;
    int previousDefensiveFortificationDamage = -1;
    int previousOffensiveFortificationDamage = -1;
};

}  // namespace grix
