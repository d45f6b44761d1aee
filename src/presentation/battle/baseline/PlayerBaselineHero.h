#pragma once

#include <string_view>
#include <vector>

#include "content/units/UnitElement.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace grix::engine {
class Animator;
class BoxCollider;
class MeshRenderer;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
}  // namespace grix::engine

namespace grix {

class Board;
class Effects;
class HeroView;
struct EquipmentMap;

/// The hero behind a back line: the hero model with its reactions to the battle, and next to it the reinforcement
/// button with the count left, a particle stream that grows with it, a glow while a tutorial points at it and a
/// tinted boost for the element that the next reinforcement favours.
class PlayerBaselineHero : public Component {
public:
    void Describe(Archive& archive) override;

    /// Dresses the hero model into the container for this board.
    void Init(const Board* board, const EquipmentMap* equipment);
    /// The board's views are torn down while the node lives to the end of the frame, and the battle may go first.
    void Detach();

    void Attack();
    void Spell(int index);
    void Reinforce();
    void Hit(int damage);
    void Defeat();
    void Revive();
    void LevelUp();
    void ToPostVictory();
    void PresentBaseline();
    void Victory();
    void UnVictory();
    void SetReinforcementsVisible(bool visible) { disableReinforcements = !visible; }
    void SetReinforcementsColliderInteractive(bool interactive) { disableReinforceCollider = !interactive; }
    void SetReinforcementButtonVisible(bool visible) { disableReinforcementButton = !visible; }
    void SetHighlightedButton(bool highlighted) { highlightedReinforce = highlighted; }
    HeroView* GetHeroView() const { return heroView.Get(); }
    bool IsGameEnded() const { return gameEnded; }

    // Template fields
    OptionalRef<Node> particleEffect;
    OptionalRef<Node> reinforcementRoot;
    float particleEffectStartDelay = 1;
    int maxNumReinforcementEffects = 5;
    OptionalRef<engine::SpriteRenderer> baselinePvpPlayerPortrait;
    OptionalRef<engine::TextMesh> baselinePvpPlayerName;
    OptionalRef<Node> heroContainer;
    float victoryRunDuration = 1.5f;
    float victoryRunDistance = 20;
    OptionalRef<Node> alertRoot;
    OptionalRef<Node> reinforcementButton;
    OptionalRef<Node> reinforcementButtonGlowing;
    OptionalRef<engine::BoxCollider> reinforcementCollider;
    OptionalRef<engine::Animator> reinforceButtonAnimator;
    OptionalRef<engine::TextMesh> reinforcementText;
    OptionalRef<engine::MeshRenderer> reinforcementTextRenderer;
    OptionalRef<Effects> effects;

    // Set by the baseline presenter every frame
    int numReinforcements = 0;
    bool canReinforce = false;
    bool disableCollider = false;
    bool disableReinforceCollider = false;
    bool disableReinforcementButton = false;
    bool gameEnded = false;

private:
    // The parameters of the hero's and the reinforcement button's animators.
    static constexpr std::string_view showReinforceHash = "ShowReinforce";
    static constexpr std::string_view levelUpHash = "LevelUp";
    static constexpr std::string_view postVictoryHash = "PostVictory";
    static constexpr std::string_view loseHash = "Lose";
    static constexpr std::string_view hitHash = "Hit";
    static constexpr std::string_view reinforceHash = "Reinforce";
    static constexpr std::string_view attackHash = "Attack";
    static constexpr std::string_view spellHash = "Spell";
    static constexpr std::string_view reviveHash = "Revive";
    static constexpr std::string_view victoryRunHash = "VictoryRun";
    static constexpr std::string_view victoryHash = "Victory";
    static constexpr std::string_view presentBaselineHash = "PresentBaseline";

    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;
    void Trigger(std::string_view trigger);
    void UpdateReinforceBoost();
    Routine StartParticleStream();
    Routine VictoryRun();

    OptionalRef<HeroView> heroView;
    int oldNumReinforcements = 0;
    bool disableReinforcements = false;
    bool highlightedReinforce = false;
    std::vector<engine::SpriteRenderer*> reinforcementButtonSpriteRenderers;
    OptionalRef<engine::ParticleSystem> ps;
    bool psEnabled = false;
    const Board* board = nullptr;
    UnitElement previousReinforceBoost = UnitElement::NONE;
    bool oldShowReinforce = false;
};

}  // namespace grix
