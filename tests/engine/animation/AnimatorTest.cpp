/*
 * Drives an Animator and a ClipPlayer on a small lamp node and checks poses, parameters and
 * callbacks step by step. SetUp registers a clip and a controller as JSON files; the clip lifts
 * the child Body while it tints the lamp. Clip events and the state behaviour both write into the
 * lamp's notes, which therefore record the order in which things happened. Time moves through
 * Advance, on the animator alone, or through FrameLoop, in whole frames.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/math/Color.h"
#include "engine/scene/FrameLoop.h"
#include "support/TestLog.h"

namespace grix::engine {
namespace {

using testing::ElementsAre;

class Lamp : public Component {
public:
    // The clip reaches the component by these names: its track "Lamp.color" writes the field, and
    // its events call Note.
    void Describe(Archive& archive) override {
        GRIX_FIELDS(archive, color);
        GRIX_METHODS(archive, Note);
    }

    void Note(const std::string& text) { notes.push_back(text); }

    Color color = Color::White();
    std::vector<std::string> notes;
};

// Needs a Lamp on the animator's node, as the pointer is used unchecked. The count lives in the
// behaviour, so a note such as "in Hop 1" tells a first entry from a repeated one.
class NotingBehaviour : public StateBehaviour {
public:
    void Describe(Archive& archive) override { GRIX_FIELDS(archive, prefix); }

    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state) override {
        animator.GetComponent<Lamp>()->Note(fmt::format("{} {} {}", prefix, state.name, ++entries));
    }

    void OnStateExit(Animator& animator, const AnimatorStateInfo&) override {
        animator.GetComponent<Lamp>()->Note("left");
    }

private:
    std::string prefix;
    int entries = 0;
};

class AnimatorTest : public testing::Test {
protected:
    void SetUp() override {
        RegisterStateBehaviours<NotingBehaviour>();
        Assets::AddFile("hop.json", R"({"$type": "AnimationClip",
            "tracks": [{"node": "Body", "field": "position", "relative": true, "keys": {"0": 0, "1": "0 10 0"}},
                       {"field": "Lamp.color", "keys": {"0": "#000", "1": "#f00 QuadIn"}}],
            "events": [{"time": 0, "method": "Note", "argument": "up"},
                       {"time": 0.5, "method": "Note", "argument": "mid"}]})");
        // Hop is entered from any state, but only with the trigger set and Health above 0, which
        // its default of 1 satisfies. The way back to Idle has no condition: it is taken when the
        // clip has ended, and fades for one second.
        Assets::AddFile("lamp.json", R"({"$type": "AnimatorController",
            "parameters": {"Health": 1}, "triggers": ["Hop"],
            "layers": [{"anyState": [{"to": "Hop", "when": ["Hop", "Health > 0"]}],
                        "states": {"Idle": {},
                                   "Hop": {"clip": "hop.json", "transitions": [{"to": "Idle", "fade": 1}],
                                           "behaviours": [{"$type": "NotingBehaviour", "prefix": "in"}]}}}]})");
        node = Node::Create("Lamp");
        body = Node::Create("Body", node);
        // A rest height of 1 tells relative keys from absolute ones: the clip's 10 ends at 11.
        body->SetLocalPosition({0, 1, 0});
        lamp = node->AddComponent<Lamp>();
    }

    Animator& AddAnimator() {
        Animator& animator = node->AddComponent<Animator>();
        animator.SetController(Assets::Load<AnimatorController>("lamp.json"));
        return animator;
    }

    Ref<Node> node;
    Ref<Node> body;
    Ref<Lamp> lamp;
};

TEST_F(AnimatorTest, PlaysATriggeredStateAndFadesBackToRest) {
    Animator& animator = AddAnimator();
    // A trigger that the controller does not declare is ignored.
    animator.SetTrigger("Unknown");
    animator.SetTrigger("Hop");

    animator.Advance(0.5f);
    // Halfway, the linear track adds 5 to the rest height of 1, and QuadIn gives a red of 0.5 *
    // 0.5 = 0.25.
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 6);
    EXPECT_EQ(lamp->color, Color(0.25f, 0, 0));

    animator.Advance(0.5f);
    // The step before ended the clip at height 11; this one is half of the fade towards the rest
    // height 1, so Body is at (11 + 1) / 2 = 6.
    animator.Advance(0.5f);
    EXPECT_TRUE(animator.IsInTransition());
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 6);

    FrameLoop::StepSeconds(1);
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 1);
    EXPECT_EQ(lamp->color, Color::White());
    // Entering the state comes before the clip's event at time 0, and each event is noted once.
    EXPECT_THAT(lamp->notes, ElementsAre("in Hop 1", "up", "mid", "left"));
}

TEST_F(AnimatorTest, ATriggerWaitsForItsConditionsUntilTheNodeIsDeactivated) {
    Animator& animator = AddAnimator();
    animator.SetInteger("Health", 0);
    animator.SetTrigger("Hop");
    FrameLoop::Step();
    EXPECT_EQ(animator.CurrentState().name, "Idle");

    // The trigger set while Health was 0 has stayed pending, so raising Health is enough to start
    // Hop.
    animator.SetInteger("Health", 5);
    FrameLoop::StepFrames(10);
    EXPECT_EQ(animator.CurrentState().name, "Hop");

    node->SetActive(false);
    node->SetActive(true);
    FrameLoop::Step();
    // Deactivating the node resets the machine: Health is back at the controller's 1, not the 5
    // set above, and Body is at its rest height.
    EXPECT_EQ(animator.GetInteger("Health"), 1);
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 1);
}

TEST_F(AnimatorTest, AnOverridingControllerReplacesAClip) {
    // The override is keyed by the clip's name without its extension. The bool track holds true
    // until its key at 0.4, so it has not changed at 0.3 and switches with the next 0.1.
    Assets::AddFile("still_lamp.json", R"({"$type": "AnimatorController", "base": "lamp.json",
        "overrides": {"hop": {"tracks": [{"node": "Body", "field": "active", "keys": {"0": true, "0.4": false}}]}}})");
    Animator& animator = AddAnimator();
    animator.SetController(Assets::Load<AnimatorController>("still_lamp.json"));

    animator.Play("Hop");
    animator.Advance(0.3f);
    EXPECT_TRUE(body->IsActive());
    animator.Advance(0.1f);
    EXPECT_FALSE(body->IsActive());
}

TEST_F(AnimatorTest, ParametersStayWithTheMachineAndAControllerMadeInCodeReadsThemToo) {
    Assets::AddFile("still_lamp.json", R"({"$type": "AnimatorController", "base": "lamp.json"})");
    Animator& animator = AddAnimator();
    animator.SetInteger("Health", 7);
    animator.SetController(Assets::Load<AnimatorController>("still_lamp.json"));
    // The second controller is based on the first, and the value set before the switch survives
    // it. The one made in code below brings its own parameters, so Health starts at its 0.
    EXPECT_EQ(animator.GetInteger("Health"), 7);

    AnimatorController made;
    made.parameters["Health"].value = 0;
    // A trigger needs both entries: the parameter itself, which this lookup creates, and its name
    // among the triggers.
    made.parameters["Hop"];
    made.triggers.insert("Hop");
    AnimatorLayer& layer = made.layers.emplace_back();
    layer.states["Idle"];
    layer.states["Hop"];
    layer.anyState.push_back(
        {.to = "Hop",
         .when = {{.parameter = "Hop"},
                  {.parameter = "Health", .comparison = AnimatorCondition::Comparison::Greater, .threshold = 0}}});
    animator.SetController(&made);
    EXPECT_EQ(animator.GetInteger("Health"), 0);
    animator.SetTrigger("Hop");
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState().name, "Idle");
    animator.SetInteger("Health", 3);
    animator.Advance(0.1f);
    EXPECT_EQ(animator.CurrentState().name, "Hop");
    // Taking the transition uses the trigger up.
    EXPECT_FALSE(animator.GetBool("Hop"));
    // The animator was handed the address of a local controller, so it has to let go before that
    // goes out of scope.
    animator.SetController(nullptr);
}

TEST_F(AnimatorTest, AControllerThatNamesWhatItLacksDoesNotLoad) {
    // One undeclared name in a condition fails the whole controller: Load returns null and logs
    // the name.
    Assets::AddFile("broken.json", R"({"$type": "AnimatorController",
        "layers": [{"states": {"Idle": {"transitions": [{"to": "Idle", "when": ["Typo"]}]}}}]})");
    TestLog::ExpectError("the parameter Typo is not declared");

    EXPECT_EQ(Assets::Load<AnimatorController>("broken.json"), nullptr);
}

TEST_F(AnimatorTest, AClipPlayerWorksThroughItsQueueAndKeepsTheLastPose) {
    ClipPlayer& player = node->AddComponent<ClipPlayer>();
    player.AddClip(*Assets::Load<AnimationClip>("hop.json"));

    EXPECT_FALSE(player.Play("skip"));
    // The second argument is a starting time: the first run covers 0.75 to 1 and passes no event,
    // and the queued one then plays in full. Together they take 1.25 of the 1.5 seconds, and "up"
    // and "mid" are noted once.
    player.Play("hop", 0.75f);
    player.Queue("hop");
    FrameLoop::StepSeconds(1.5f);

    EXPECT_FALSE(player.IsPlaying());
    // The second run is measured from the rest height again, 1 + 10 = 11, instead of adding to
    // where the first ended.
    EXPECT_FLOAT_EQ(body->LocalPosition().y, 11);
    EXPECT_THAT(lamp->notes, ElementsAre("up", "mid"));
}

}  // namespace
}  // namespace grix::engine
