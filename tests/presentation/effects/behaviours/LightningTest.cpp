/*
 * Checks the lightning arc, from its shape and branches to its end effects and lifetime, and an
 * area that strikes at random places. Arcs are shown between fixed points without target spread,
 * so end positions can be compared exactly while the path between them stays random. The stem is
 * the line renderer on the lightning's own node, and the branches are separate renderers reached
 * through the lightning. Geometry appears once a frame has been stepped, so tests step before they
 * read positions.
 */
#include <fmt/format.h>

#include "engine/render/StageTest.h"
#include "engine/render/effects/LineRenderer.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/lightning/EnabledInArea.h"
#include "presentation/effects/behaviours/lightning/Lightning.h"

namespace grix {
namespace {

class Lightnings : public engine::StageTest {
protected:
    Lightnings() { RegisterBehaviourTypes(); }

    /// An arc from (1, 5) to a target at (9, 5).
    Lightning& Arc(const std::string& attributes) {
        return Show<Lightning>(fmt::format(R"(<Node name="Target" position="9 5 0"/>
            <LineRenderer colorGradient="#fff, #fff" position="1 5 0" with="Lightning" Lightning.targetObject="#Target"
                Lightning.targetSpreadRange="0" {}/>)",
                                           attributes));
    }

    static const engine::LineRenderer& Stem(const Lightning& lightning) {
        return *lightning.GetComponent<engine::LineRenderer>();
    }
};

TEST_F(Lightnings, AnArcIsDrawnFromTheSourceToTheTarget) {
    // Low noise, no branches and full alpha leave one nearly straight white line, whose bounds can
    // be predicted.
    Arc(R"(Lightning.noise="0.02" Lightning.branchAmount="0" Lightning.thicknessMultiplier="1" Lightning.alphaMin="1")");
    engine::FrameLoop::Step();

    const engine::Image shot = Pixels::Capture();
    const Rect ink = Pixels::InkBounds(shot, Color::Black());
    // The stage maps one unit to ten pixels here, so x 1 and 9 land at 10 and 90, and height 5 at
    // 50.
    EXPECT_NEAR(ink.x, 10, 2);
    EXPECT_NEAR(ink.x + ink.width, 90, 2);
    EXPECT_NEAR(ink.y + ink.height / 2, 50, 4);
    EXPECT_TRUE(Pixels::Is(shot, {50, 50}, Color::White(), 0.1f));
}

TEST_F(Lightnings, EachGenerationDoublesTheSegmentsOfABeam) {
    // A beam starts as one segment, so n divisions give 2^n + 1 points: 3 give 9, 1 gives 3 and 0
    // gives 2. With an undivided stem there is no midpoint for a branch to start from, so the
    // three branch renderers exist but hold no positions.
    const struct {
        int stemDivisions;
        int branchDivisions;
        size_t stemPositions;
        size_t branchPositions;
    } cases[] = {{3, 2, 9, 5}, {1, 0, 3, 2}, {0, 2, 2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stemDivisions);
        Lightning& lightning = Arc(fmt::format(R"(Lightning.stemDivisions="{}" Lightning.branchDivisions="{}")",
                                               c.stemDivisions, c.branchDivisions));
        engine::FrameLoop::Step();
        const auto& stem = Stem(lightning);
        ASSERT_EQ(stem.positions.size(), c.stemPositions);
        EXPECT_EQ(stem.positions.front(), Vector3(1, 5, 0));
        EXPECT_EQ(stem.positions.back(), Vector3(9, 5, 0));
        ASSERT_EQ(lightning.Branches().size(), 3u);
        for (const engine::LineRenderer* branch : lightning.Branches()) {
            EXPECT_EQ(branch->positions.size(), c.branchPositions);
        }
        // Removes this case's target and arc before the next case shows nodes with the same names.
        lightning.GetNode().Parent()->DestroyNow();
    }
}

TEST_F(Lightnings, BranchesStartAtStemMidpointsButNeverTheLastRecorded) {
    // Two divisions give the five stem points counted below. The long duration keeps the arc alive
    // through all 200 steps.
    Lightning& lightning = Arc(R"(Lightning.stemDivisions="2" Lightning.totalDuration="100")");
    int starts[5] = {};
    for (int flash = 0; flash < 200; ++flash) {
        engine::FrameLoop::Step();
        const auto& stem = Stem(lightning).positions;
        for (const engine::LineRenderer* branch : lightning.Branches()) {
            for (size_t i = 0; i < stem.size(); ++i) {
                // Matches by exact equality, which works because a branch starts on a copy of a
                // stem point.
                starts[i] += branch->positions.front() == stem[i] ? 1 : 0;
            }
        }
    }
    // The stem runs start, midpoint 1, midpoint 0, midpoint 2, end; midpoint 2 was recorded last.
    EXPECT_GT(starts[1], 0);
    EXPECT_GT(starts[2], 0);
    EXPECT_EQ(starts[0] + starts[3] + starts[4], 0);

    // With one division the sole midpoint is also the last recorded, and the branches still start
    // there. The exclusion applies when there is another midpoint to choose.
    Lightning& single = Arc(R"(Lightning.stemDivisions="1")");
    engine::FrameLoop::Step();
    for (const engine::LineRenderer* branch : single.Branches()) {
        EXPECT_EQ(branch->positions.front(), Stem(single).positions[1]);
    }
}

TEST_F(Lightnings, ABeamWithoutLengthStaysAtItsStart) {
    // No target is set, and both spreads are zero so that nothing random moves the ends apart.
    Lightning& lightning = Show<Lightning>(R"(<LineRenderer position="3 3 0" with="Lightning"
        Lightning.targetSpreadRange="0" Lightning.branchSpreadRange="0"/>)");
    engine::FrameLoop::Step();
    for (const Vector3& position : Stem(lightning).positions) {
        EXPECT_EQ(position, Vector3(3, 3, 0));
    }
    // A zero vector has no direction to be perpendicular to, and the result is zero rather than a
    // NaN that would spread into the positions.
    EXPECT_EQ(Lightning::GetPerpendicularVector({}), Vector3());
    EXPECT_NEAR(
        glm::dot(Lightning::GetPerpendicularVector(glm::normalize(Vector3(1, 2, 3))), glm::normalize(Vector3(1, 2, 3))),
        0, 1e-6f);
}

TEST_F(Lightnings, AfterItsDurationTheArcShowsNothingAndItsLocatorIsGone) {
    Lightning& lightning = Arc(R"(Lightning.totalDuration="0.5" Lightning.updateTargetEffectPosition="true")");
    engine::FrameLoop::StepSeconds(0.3f);
    // Held as a Ref because it reads as null once the node is destroyed, which the last check of
    // this test relies on.
    const Ref<Node> locator = lightning.TargetEffectLocator();
    ASSERT_NE(locator, nullptr);
    EXPECT_FALSE(Stem(lightning).positions.empty());

    // Brings the total to 0.6 seconds, past the duration of 0.5. The renderers remain, and their
    // positions are cleared.
    engine::FrameLoop::StepSeconds(0.3f);
    EXPECT_TRUE(Stem(lightning).positions.empty());
    for (const engine::LineRenderer* branch : lightning.Branches()) {
        EXPECT_TRUE(branch->positions.empty());
    }
    EXPECT_EQ(locator, nullptr);
}

TEST_F(Lightnings, EffectsFromThePoolMarkBothEndsOnTheFirstFlash) {
    engine::Assets::AddFile("lightning/spark.xml", R"(<Node name="Spark"/>)");
    engine::Assets::AddFile("lightning/impact.xml", R"(<Node name="Impact"/>)");
    Lightning& lightning =
        Arc(R"(Lightning.sourceEffect="lightning/spark.xml" Lightning.targetEffect="lightning/impact.xml"
        Lightning.updateTargetEffectPosition="true" layer="7")");
    // Ten frames cover more than the first flash, so the effects must still sit exactly on the
    // ends afterwards.
    engine::FrameLoop::StepFrames(10);

    const Node& spark = Required(Node::FindInScenes("Spark"));
    EXPECT_EQ(spark.Position(), Vector3(1, 5, 0));
    EXPECT_EQ(spark.Layer(), 7);
    const Node& impact = Required(Node::FindInScenes("Impact"));
    // The impact hangs below the locator, so moving the locator carries it along.
    EXPECT_EQ(impact.Parent(), lightning.TargetEffectLocator());
    EXPECT_EQ(impact.Position(), Vector3(9, 5, 0));
    EXPECT_EQ(impact.Position(), lightning.TargetEffectLocator()->Position());
}

TEST_F(Lightnings, AnAreaStrikesItsTemplateAtRandomPlacesInsideIt) {
    engine::Assets::AddFile("lightning/strike.xml", R"(<Node name="Strike"/>)");
    // The two values in duration and in repeatDelay are equal, which leaves no randomness in the
    // timing. Only the place varies.
    auto& area = Show<EnabledInArea>(
        R"(<EnabledInArea lightning="lightning/strike.xml" area="4 6" duration="1 1" repeatDelay="2 2"/>)");
    ASSERT_NE(area.Root(), nullptr);
    // Root is the holder that gets moved to the chosen place. The strike is its child, so a child
    // count of one means a strike is showing.
    const auto struck = [&area] { return area.Root()->ChildCount() == 1; };
    engine::FrameLoop::StepSeconds(2.9f);
    EXPECT_FALSE(struck());
    ASSERT_TRUE(engine::FrameLoop::StepUntil(struck, 2.2f));
    const Vector3 place = area.Root()->LocalPosition();
    // The area is centred on its node, so a size of 4 by 6 allows 2 either way in x and 3 in z.
    EXPECT_LE(std::abs(place.x), 2);
    EXPECT_LE(std::abs(place.z), 3);

    // A strike lives a second and the next comes two seconds after it ends.
    engine::FrameLoop::StepSeconds(0.9f);
    EXPECT_TRUE(struck());
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_FALSE(struck());
    engine::FrameLoop::StepSeconds(1.8f);
    EXPECT_FALSE(struck());
    engine::FrameLoop::StepSeconds(0.2f);
    EXPECT_TRUE(struck());

    const Ref<Node> root = area.Root();
    // Disabling the area destroys the holder along with whatever it shows, so the Ref turns null.
    area.SetEnabled(false);
    engine::FrameLoop::Step();
    EXPECT_EQ(root, nullptr);
}

}  // namespace
}  // namespace grix
