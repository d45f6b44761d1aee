#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "base/Tracked.h"
#include "battle/definitions/BattleEnums.h"
#include "battle/flow/GameRoundValues.h"
#include "core/math/Fix64Vector2.h"
#include "core/math/Vector2i.h"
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
class GameLogic;
class GameViewSetup;
class GlobalMaterialControl;
class LevelEditorState;
class MenuCanvas;
class SkillInstance;
class TileIndicatorViews;
class Unit;
class UnitView;
class UnitViewPool;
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

    void DestroyBoards();
    void DestroyUnitViews();
    void SetTrailActive(bool active);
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
    OptionalRef<Node> uiRoot;
    OptionalRef<engine::Camera> uiCamera;
    std::unique_ptr<GameCameraController> gameCameraController;
    int queuedFaceDamage = 0;
    bool hasStartedVictory = false;
    bool gameResultIsDecided = false;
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
