/*
 * Checks small helpers that sit beside an animated model: speed scaling, clip sequences, nodes
 * tied to a season, and animator state behaviours. The fixture registers the behaviour types and
 * two empty clips, and Show turns a piece of XML into a live node. Most effects appear only once
 * the frame loop has stepped, so the tests step before they look. The time scale is global and is
 * put back after each test.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/events/GlobalEvents.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/assets/Assets.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/FrameLoop.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/animation/AnimationSequence.h"
#include "presentation/effects/behaviours/animation/ScaleAnimationSpeed.h"
#include "presentation/effects/behaviours/animation/ShowDuringLiveEvent.h"
#include "presentation/effects/behaviours/transforms/LockShadowTransform.h"

namespace grix {
namespace {

namespace Assets = engine::Assets;
namespace FrameLoop = engine::FrameLoop;

class AnimationHelpers : public testing::Test {
protected:
    // The types are registered before a document that names them is loaded. The clips have no
    // tracks, since only their names, length and speed matter here.
    AnimationHelpers() {
        RegisterBehaviourTypes();
        for (const char* name : {"a", "b"}) {
            Assets::AddFile(fmt::format("helpers/{}.json", name),
                            R"({"$type": "AnimationClip", "length": 1, "loop": true, "tracks": []})");
        }
    }

    // Runs even when an assertion ends a test early, so a scale of 2 or 0 does not leak into the
    // next test.
    ~AnimationHelpers() override { engine::Time::SetScale(1); }

    static Node& Show(const std::string& xml) {
        // The counter gives each document its own path, so a second Show in a test does not
        // overwrite or reuse the first one's file.
        static int count = 0;
        const std::string path = fmt::format("helpers/{}.xml", ++count);
        Assets::AddFile(path, xml);
        return engine::Instantiate(Required(Assets::Load<Node>(path)));
    }
};

TEST_F(AnimationHelpers, SpeedsFollowTheGameSpeedAsFarAsTheirInfluenceSays) {
    engine::Time::SetScale(2);
    // An influence of 1 leaves the speed at 1, and 0 cancels the game speed: 1 / 2 = 0.5. Between
    // them the two are mixed: 0.1 * 1 + 0.9 * 0.5 = 0.55.
    const std::pair<float, float> speeds[] = {{1, 1}, {0, 0.5f}, {0.1f, 0.55f}};
    for (const auto& [influence, speed] : speeds) {
        EXPECT_NEAR(ScaleAnimationSpeed::GetSpeed(influence), speed, 1e-6f) << influence;
    }
    // A time is stretched where a speed is slowed: 1 second at half speed takes 2.
    EXPECT_NEAR(ScaleAnimationSpeed::GetScaledTime(1, 0), 2, 1e-6f);

    Node& model = Show(R"(<ClipPlayer clips="helpers/a.json" with="ScaleAnimationSpeed"
        ScaleAnimationSpeed.animationComponent="." ScaleAnimationSpeed.timeScaleInfluence="0"/>)");
    FrameLoop::Step();
    const auto& player = *model.GetComponent<engine::ClipPlayer>();
    EXPECT_NEAR(player.Speed(), 0.5f, 1e-6f);

    // Paused, the speeds stay.
    engine::Time::SetScale(0);
    // A scale of 0 has no usable inverse, so the last speed of 0.5 is kept.
    FrameLoop::Step();
    EXPECT_NEAR(player.Speed(), 0.5f, 1e-6f);
}

TEST_F(AnimationHelpers, ASequencePlaysEveryClipOnceInItsOrder) {
    Node& model = Show(R"(<ClipPlayer clips="helpers/a.json, helpers/b.json" with="AnimationSequence"/>)");
    const auto& player = *model.GetComponent<engine::ClipPlayer>();
    FrameLoop::Step();
    // The XML names no clips for the sequence; it takes them from the player beside it, in the
    // player's order.
    EXPECT_EQ(model.GetComponent<AnimationSequence>()->clipNames, (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(player.IsPlaying("a"));
}

TEST_F(AnimationHelpers, ANodeShownOnlyDuringASeasonHidesWithoutOne) {
    // No season is running in this test. The first node hides because of that, and the second,
    // with the flag turned round, stays visible.
    Node& during = Show(R"(<ShowDuringLiveEvent seasonType="Creature"/>)");
    Node& outside = Show(R"(<ShowDuringLiveEvent seasonType="Creature" showDuringEvent="false"/>)");
    FrameLoop::Step();
    EXPECT_FALSE(during.IsActive());
    EXPECT_TRUE(outside.IsActive());

    // A sync of the game state without a season must not bring the hidden node back.
    GlobalEvents::onGameStateSynced();
    EXPECT_FALSE(during.IsActive());
    EXPECT_FALSE(ShowDuringLiveEvent::IsSeasonalEventActive(SeasonalEventType::Creature));
}

TEST_F(AnimationHelpers, StateBehavioursHideMeshesAndShadowAndSetParameters) {
    // Both transitions start from any state, so the triggers can be fired in either order. The
    // behaviours sit on Hidden alone and act when it is entered and left.
    Assets::AddFile("helpers/hide.json", R"({"$type": "AnimatorController", "triggers": ["Hide", "Show"],
        "parameters": {"Level": 0},
        "layers": [{"anyState": [{"to": "Hidden", "when": ["Hide"]}, {"to": "Idle", "when": ["Show"]}],
                    "states": {"Idle": {}, "Hidden": {"behaviours": [{"$type": "HideInState"},
                        {"$type": "SetAnimatorParameterBehavior", "parameterName": "Level", "parameterType": "Int",
                         "intValue": 3}]}}}]})");
    Node& unit = Show(R"(<Animator controller="helpers/hide.json">
        <SkinnedMeshRenderer name="Body" mesh="builtin:cube"/>
        <Node name="Shadow" with="LockShadowTransform"/>
    </Animator>)");
    auto& animator = *unit.GetComponent<engine::Animator>();
    const auto& body = *Required(unit.Find("Body")).GetComponent<engine::SkinnedMeshRenderer>();
    // The shadow is looked up while it is still active and kept by reference for the checks after
    // it is hidden.
    Node& shadow = Required(unit.Find("Shadow"));
    FrameLoop::Step();

    animator.SetTrigger("Hide");
    // Two frames let the trigger's transition happen and the behaviours of the new state take
    // effect.
    FrameLoop::StepFrames(2);
    EXPECT_FALSE(body.IsEnabled());
    EXPECT_FALSE(shadow.IsActive());
    EXPECT_EQ(animator.GetInteger("Level"), 3);

    // Leaving Hidden must undo what entering it did, for the mesh renderer as well as for the
    // shadow's node.
    animator.SetTrigger("Show");
    FrameLoop::StepFrames(2);
    EXPECT_TRUE(body.IsEnabled());
    EXPECT_TRUE(shadow.IsActive());
}

}  // namespace
}  // namespace grix
