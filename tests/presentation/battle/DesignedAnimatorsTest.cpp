/*
 * Loads the battle's designed model files and drives their animators by parameter name, checking
 * that a trigger plays its state and that the animator then comes to rest where it should. The
 * fixture prepares the headless assets and registers the view types before a test loads a model.
 * Each test instantiates a model, finds the animator in it, sets triggers and steps the frame loop
 * by sixtieths of a second, since those steps are what carry the animator forward.
 */
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/battle/BattleViewTypes.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"

namespace grix {
namespace {

class DesignedAnimators : public testing::Test {
protected:
    DesignedAnimators() {
        GrixAssets::InitHeadless();
        RegisterBehaviourTypes();
        RegisterBattleViewTypes();
    }
};

// The battle views set these parameters as one-shot triggers. A trigger that the controller holds as a plain
// parameter stays set once its state has played, so the state plays again and again: a unit that spawns, is hit or
// attacks keeps shrinking and growing, a hero keeps attacking.
TEST_F(DesignedAnimators, EachLookThatAViewTriggersPlaysOnceAndSettles) {
    const struct {
        const char* model;
        const char* trigger;
        const char* settlesIn;
        // Goes into the Stunned parameter before the trigger is set. It parts rows that are
        // otherwise alike: Hit goes back to Idle on a free unit and to Stunned on a stunned one,
        // while Delete ends in Gone either way.
        bool stunned = false;
    } cases[] = {
        {"battle/units/unit.xml", "Spawn", "Idle"},
        {"battle/units/unit.xml", "Hit", "Idle"},
        {"battle/units/unit.xml", "AttackMelee", "Idle"},
        {"battle/units/unit.xml", "AttackProjectile", "Idle"},
        {"battle/units/unit.xml", "AttackAbility", "Idle"},
        {"battle/units/unit.xml", "Custom1", "Idle"},
        {"battle/units/unit.xml", "Victory", "Idle"},
        {"battle/units/unit.xml", "MenuCheer", "Idle"},
        {"battle/units/unit.xml", "Delete", "Gone"},
        {"battle/units/unit.xml", "Vanish", "Gone"},
        {"battle/units/unit.xml", "Delete", "Gone", true},
        {"battle/units/unit.xml", "Hit", "Stunned", true},
        {"battle/baseline/player_hero.xml", "Attack", "Idle"},
        {"battle/baseline/player_hero.xml", "Spell", "Idle"},
        {"battle/baseline/player_hero.xml", "Reinforce", "Idle"},
        {"battle/baseline/player_hero.xml", "Hit", "Idle"},
        {"battle/baseline/player_hero.xml", "LevelUp", "Idle"},
        {"battle/baseline/player_hero.xml", "PostVictory", "Idle"},
        {"battle/baseline/player_hero.xml", "PresentBaseline", "Idle"},
        {"battle/baseline/player_hero.xml", "Victory", "Idle"},
        {"battle/baseline/player_hero.xml", "Lose", "Down"},
        {"battle/baseline/enemy_baseline.xml", "Injury", "Idle"},
        {"battle/baseline/enemy_baseline.xml", "Show", "Idle"},
        {"battle/baseline/enemy_baseline.xml", "Die", "Dead"},
        {"battle/board/grid_highlight_player.xml", "StartTurn", "Turn"},
        {"battle/board/grid_highlight_player.xml", "StartAttack", "Attack"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + c.trigger);
        Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>(c.model)));
        auto& animator = Required(node.GetComponentInChildren<engine::Animator>(), "the model has an animator");
        animator.SetBool("Stunned", c.stunned);
        engine::FrameLoop::Step(1.0f / 60);

        animator.SetTrigger(c.trigger);
        // 180 steps of a sixtieth make 3 seconds, so a look has to play and settle within that
        // time.
        for (int frame = 0; frame < 180; ++frame) {
            engine::FrameLoop::Step(1.0f / 60);
        }
        // The final state alone could not show this, as a look that repeats may happen to be in
        // its resting state on the last frame.
        EXPECT_FALSE(animator.GetBool(c.trigger)) << "its state used it up";
        EXPECT_EQ(animator.CurrentState().name, c.settlesIn);
        // Each row has its own instance, removed at once so that the next row's steps do not run
        // it too.
        node.DestroyNow();
    }
}

// A move plays within a turn and goes back to it; the end of the turn rests the board.
TEST_F(DesignedAnimators, TheBoardsHighlightFollowsATurnAndRestsAfterIt) {
    Node& node = engine::Instantiate(Required(engine::Assets::Load<Node>("battle/board/grid_highlight_player.xml")));
    auto& animator = Required(node.GetComponentInChildren<engine::Animator>(), "the highlight has an animator");
    // The count is cut to whole frames: play(0.5f) takes 30 steps and play(1) takes 60.
    const auto play = [](float seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            engine::FrameLoop::Step(1.0f / 60);
        }
    };
    animator.SetTrigger("StartTurn");
    play(0.5f);
    animator.SetTrigger("StartMove");
    play(3);
    EXPECT_EQ(animator.CurrentState().name, "Turn") << "the move played once";
    animator.SetTrigger("EndTurn");
    play(1);
    EXPECT_EQ(animator.CurrentState().name, "Rest");
    node.DestroyNow();
}

}  // namespace
}  // namespace grix
