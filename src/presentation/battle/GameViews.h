#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/OrderedMap.h"
#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"
#include "core/math/Fix64Vector2.h"
#include "core/math/Vector2i.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix {

struct AttackResult;
class AttackViews;
class Board;
class BoardView;
class CameraShaker;
class CoordinateConverter;
class GameCameraController;
class GameCameraMover;
class GameConfig;
class GameHud;
class GameLogic;
class GameViewSetup;
class GameVictoryOutro;
class GlobalMaterialControl;
class LevelEditorState;
class MenuCanvas;
class SkillInstance;
class TileIndicatorViews;
class Unit;
class UnitView;
class UnitViewPool;
class Effects;
struct Level;
struct BossIntroSpawnUnits;
struct TweakValues;
struct Universe;
namespace engine {
class Camera;
}

/// The root of the battle's presentation: the two board views, a view for each unit, the attack views, the tile
/// indicators, the camera's control and shake and the trail that follows a dragged unit. It follows the battle's
/// events and is stepped by the battle scene; it never changes the battle.
class GameViews : public Tracked {
public:
    static constexpr float abortVictoryAfterSeconds = 2.0f;
    /// The time scale of the final hit's slow motion stays within these, whatever the timing asks.
    static constexpr float minFinalHitTimeScale = 0.05f;
    static constexpr float maxFinalHitTimeScale = 4.0f;

    /// The time scale that lands a hit `secondsUntilHit` away after `secondsTilImpact` of real time, clamped.
    static float FinalHitTimeScale(float secondsUntilHit, float secondsTilImpact);
    /// A guild boss dresses for its tier: the variant lists and tier materials that its model carries, by the tier's
    /// variant index. A model without enough variants keeps its look.
    static void ShowGuildBossTier(Node& model, int tier);
    static int GuildBossVariantIndex(int tier);
    /// Whether a hit of `damage` on a board shakes the camera; a maximum of 1 or less is replaced by the other
    /// board's, or by 1000.
    static bool ShakesCamera(int damage, int maxHp, int otherMaxHp, bool playerBoard);

    GameViews(const GameViewSetup& gameViewSetup, GameLogic& gameLogic, LevelEditorState* levelEditorState,
              MenuCanvas* menuCanvas, GameCameraMover& cameraMover, const Universe& universe,
              const TweakValues& tweakValues, const GameConfig& gameConfig);
    GameViews(const GameViews&) = delete;
    GameViews& operator=(const GameViews&) = delete;
    ~GameViews();

    void SetGameRoundValues(const GameRoundValues& values) { gameRoundValues = values; }
    void OnStartLevel(const Node* introFocus, float introZoomDistance, std::shared_ptr<UnitViewPool> prewarmedPool);
    void Update();
    void FixedUpdate();
    /// Tears every view down and ends every subscription; the battle may live on.
    void Destroy();

    /// Null between battles.
    BoardView* GetBoardView(Side side) const;
    /// Null for none or for a unit without a view.
    UnitView* GetUnitView(const Unit* unit) const;
    void SetVignetteHighlightEnabled(bool enabled);
    /// The HUD that hears when the game ends and when a predicted victory is called off; may be null.
    void SetGameHud(GameHud* hud) { gameHud = hud; }
    /// The models of the level's units, made before it started; null before the level starts.
    UnitViewPool* GetUnitViewPool() const { return unitViewPool.get(); }

    /// Stages the final hit: slow motion that lands it after a fixed real-time delay, the camera on the point of
    /// impact, the player's units cheering and the vignette.
    void StartVictory(SkillInstance* skill, float secondsUntilHit, Fix64Vector2 coordinates);
    /// A lost battle: the vignette goes off.
    void OnLocationFailed();
    void StartBossIntro(const Level& level, Effects* effects = nullptr);
    /// Destroys the cut scene's container and forgets it.
    void StopBossIntro();
    void BossOutro(const Level& level);
    bool HasStartedVictory() const { return hasStartedVictory; }
    int GetQueuedFaceDamage() const { return queuedFaceDamage; }
    Node* GetCutSceneContainer() const { return cutSceneContainer.Get(); }
    Node* GetBossCamera() const { return bossCamera.Get(); }

    /// Announces on the outro banner who starts a battle whose first side was drawn, and with how many moves.
    void ShowStartingSide(GameVictoryOutro& outro, bool playerStarts) const;

    /// The pointer hovers over `node` while pressed: a cell of that side's board becomes the drop target.
    void Over(const Node* node, Side side);
    /// A quick tap was released: the drop target is cleared.
    void Up();

    bool IsLevelStarted() const { return levelStarted; }
    bool IsSelectionTrailActive() const { return selectionActive; }
    const std::vector<std::pair<Unit*, std::shared_ptr<UnitView>>>& GetUnitViews() const { return unitViews; }
    const std::vector<std::pair<Unit*, std::shared_ptr<UnitView>>>& GetFriendlyUnitViews() const {
        return friendlyUnitViews;
    }
    GameCameraController& GetCameraController() const { return *gameCameraController; }
    const GameViewSetup& GetGameViewSetup() const { return gameViewSetup; }

private:
    void OnUnitSpawned(Unit& unit);
    void OnUnitSpawnedAndInitialized(Unit& unit);
    void OnBoardsCreated(GameLogic& logic, Board& board, Board& enemyBoard);
    void OnBaselineDamaged(Board& board, const AttackResult& attackResult, bool showNumber);
    void OnRequestCameraShake(float duration, float strength);
    void OnSkillAboutToHit(SkillInstance& skill, Unit* target, Vector2i targetPosition, float timeUntilHit,
                           Fix64Vector2 gameCoordinates);
    void OnBaselineDestroyed(Board& board);
    void OnGameRevive();
    void OnStartTurn(Side side, int turn, int moves);
    void OnCoinFlip(Side startingSide);
    void OnGameResultDecided(ResultType result, ResultReason reason);
    Routine AnnounceStartingSide(LifeToken life, bool playerStarts);

    void UpdateEndGameSequence();
    void AbortVictory();
    void HideUnitStatuses();
    void SetVignette(bool enabled);
    void ResetPrediction();
    Vector3 EnemyCellToWorld(Vector2i cell) const;
    const Level* CurrentLevel() const;
    bool ShowsBossIntro() const;
    bool ShowsBossOutro() const;
    /// The container, its camera holder and the boss camera; `intro` also tags it as the cut scene.
    void BuildCutSceneCamera(const Level& level, bool intro);
    void SetupBossIntro(const Level& level);
    void SetupBossOutro(const Level& level);
    /// The level's intro figures, once for the cut scene.
    void SpawnBossIntroUnits(const Level& level);
    Routine SpawnBossIntroUnit(LifeToken life, BossIntroSpawnUnits entry, const Level* level);
    Routine ShowBossLabel(LifeToken life, float delay, const Node* labelTemplate, std::string labelKey,
                          OptionalRef<Node> parent, float yOffset);

    void DestroyBoards();
    void DestroyUnitViews();
    void SetTrailActive(bool active);
    /// The game pad's cursor: the cell of the player's board that its next pick-up takes, while nothing is picked up.
    void UpdatePadCursor();
    bool IsIntroBattle() const;
    void SetGameSpeed();
    void Unsubscribe();

    std::unique_ptr<BoardView> playerBoardView;
    std::unique_ptr<BoardView> enemyBoardView;
    std::unique_ptr<CameraShaker> cameraShaker;
    GameCameraMover& cameraMover;
    const GameViewSetup& gameViewSetup;
    GameLogic& gameLogic;
    GameRoundValues gameRoundValues;
    LevelEditorState* levelEditorState;
    std::unique_ptr<AttackViews> attackViews;
    std::unique_ptr<TileIndicatorViews> tileIndicatorViews;
    std::unique_ptr<CoordinateConverter> coordinateConverter;
    OptionalRef<Node> selectTrailEffect;
    bool selectionActive = false;
    OptionalRef<Node> padCursor;
    OptionalRef<Node> uiRoot;
    OptionalRef<engine::Camera> uiCamera;
    std::unique_ptr<GameCameraController> gameCameraController;
    int queuedFaceDamage = 0;
    /// Damage id to the damage predicted for it.
    OrderedMap<int, int> faceDamageTrackedQueue;
    bool hasStartedVictory = false;
    bool unSlowMoed = false;
    bool doHeroZoomIn = false;
    bool blendToBossCamera = false;
    bool gameResultIsDecided = false;
    float yieldTime = 0;
    float startTime = 0;
    float abortTimer = abortVictoryAfterSeconds;
    OptionalRef<Node> cutSceneContainer;
    OptionalRef<Node> bossCamera;
    OptionalRef<Effects> cutSceneEffects;
    bool bossIntroUnitsSpawned = false;
    GameHud* gameHud = nullptr;
    OptionalRef<GlobalMaterialControl> globalMaterialController;
    std::shared_ptr<UnitViewPool> unitViewPool;
    std::vector<std::pair<Unit*, std::shared_ptr<UnitView>>> unitViews;
    std::vector<std::pair<Unit*, std::shared_ptr<UnitView>>> friendlyUnitViews;
    const Universe& universe;
    const TweakValues& tweakValues;
    const GameConfig& gameConfig;
    bool playerDead = false;
    bool levelStarted = false;
    bool subscribed = false;
    std::vector<Unit*> removes;
};

}  // namespace grix
