#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "base/Tracked.h"
#include "battle/board/CoordinateConverter.h"
#include "engine/math/Vector.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class Camera;
}  // namespace grix::engine

namespace grix {

class BaseLinePresenterGuildBossContent;
class BaselineController;
class Board;
class BoardHintView;
class BoardHints;
class Effects;
class GameLogic;
class GameViewSetup;
class PlayerBaselineHero;
class Unit;
struct ActiveEffect;
struct AttackResult;
struct BaselineDefinition;
struct EquipmentMap;
struct GameRoundValues;
struct TweakValues;
struct Universe;

/// Shows one side's back line: its model with hit, injury, death and revive reactions, floating damage numbers, links
/// to linked units, the crystals of a guild boss fight, the hero behind it and, on the enemy's side, the ghosts of
/// the units that its next waves bring.
class BaseLinePresenter : public Tracked {
public:
    // The parameters of the back line's animator.
    static constexpr std::string_view hitTrigger = "Injury";
    static constexpr std::string_view dieTrigger = "Die";
    static constexpr std::string_view reviveTrigger = "Revive";
    static constexpr std::string_view showTrigger = "Show";

    struct LinkedUnitEffect {
        const Unit* unit = nullptr;
        std::shared_ptr<ActiveEffect> idleFx;
        std::shared_ptr<ActiveEffect> linkFx;
    };

    /// `gameLogic` may be null for a board shown without its running battle.
    BaseLinePresenter(GameLogic* gameLogic, const GameRoundValues* gameRoundValues, const GameViewSetup& gameViewSetup,
                      Board& board, Node& parentTransform, const CoordinateConverter& coordinateConverter,
                      const Universe& universe, const TweakValues& tweakValues, const EquipmentMap* equipment);
    BaseLinePresenter(const BaseLinePresenter&) = delete;
    BaseLinePresenter& operator=(const BaseLinePresenter&) = delete;
    ~BaseLinePresenter();

    void Update(const BoardHints* hints, int numReinforcements);
    void OnBaselineDamaged(Board& damagedBoard, const AttackResult& attackResult, bool triggerNumberEffect);
    void OnBaselineHit(Board& hitBoard, int column);
    void OnGameRevive();
    void OnFirstTurn();
    void Victory();
    void UnVictory();
    PlayerBaselineHero* GetHero() const { return hero.Get(); }
    void Destroy();

    Node* GetBaseline() const { return baseline.Get(); }
    BaselineController* GetBaselineController() const { return baselineController.Get(); }
    BoardHintView* GetBoardHintView() const { return boardHintView.get(); }
    BaseLinePresenterGuildBossContent* GetGuildBossContent() const { return guildBossContent.get(); }
    const std::vector<LinkedUnitEffect>& GetLinkedUnitsEffects() const { return linkedUnitsEffects; }
    bool IsDead() const { return dead; }
    Vector3 GetPosition() const { return position; }

private:
    const BaselineDefinition* ChooseDefinition(const Universe& universe) const;
    PlayerBaselineHero* CreateHero(const BaselineDefinition* definition, Vector3 at, const EquipmentMap* equipment);
    void SetTargetFade();
    void UpdateUnitLinks();
    /// Where numbers and hit effects are placed from: the effects' node, else the back line's.
    Vector3 BaselinePoint() const;
    void Trigger(std::string_view trigger);

    void OnBaselineDestroyed(Board& destroyedBoard);
    void OnReinforce(bool finalAttack, bool initial);
    void OnSpellCast(Side side, int index);
    void OnStartAttacks(Side side, int turn, Board& attackingBoard);

    OptionalRef<Node> baseline;
    OptionalRef<Node> heroSceneNode;
    OptionalRef<PlayerBaselineHero> hero;
    OptionalRef<Effects> effects;
    OptionalRef<BaselineController> baselineController;
    OptionalRef<engine::Animator> baselineAnimator;
    std::unique_ptr<BoardHintView> boardHintView;
    CoordinateConverter coordinateConverter;
    GameLogic* gameLogic;
    const GameRoundValues* gameRoundValues;
    const GameViewSetup& gameViewSetup;
    Board& board;
    bool dead = false;
    std::unique_ptr<BaseLinePresenterGuildBossContent> guildBossContent;
    std::vector<LinkedUnitEffect> linkedUnitsEffects;
    int lastHp = 0;
    bool left = false;
    Vector3 position;
    bool destroyed = false;
};

}  // namespace grix
