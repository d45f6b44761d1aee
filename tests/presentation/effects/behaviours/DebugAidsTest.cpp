/*
 * Checks the debug line drawings: a skeleton that joins nodes to their parents, and rays reflected
 * from mesh vertices. Each test shows a small scene, steps frames and reads back the shared list
 * of debug lines, which stays empty until drawing is switched on.
 */
#include <array>
#include <set>

#include "engine/render/DebugLines.h"
#include "engine/render/StageTest.h"
#include "presentation/effects/behaviours/BehaviourTypes.h"
#include "presentation/effects/behaviours/animation/ShowRays.h"
#include "support/TestLog.h"

namespace grix {
namespace {

namespace DebugLines = engine::DebugLines;

class DebugAids : public engine::StageTest {
protected:
    DebugAids() { RegisterBehaviourTypes(); }

    /// Each line as its two ends, to the hundredth.
    static std::set<std::array<float, 6>> Drawn() {
        std::set<std::array<float, 6>> lines;
        for (const DebugLines::Line& line : DebugLines::Lines()) {
            // Rounding removes float noise, since the set compares the coordinates exactly.
            const Vector3 from = glm::round(line.from * 100.0f) / 100.0f;
            const Vector3 to = glm::round(line.to * 100.0f) / 100.0f;
            lines.insert({from.x, from.y, from.z, to.x, to.y, to.z});
        }
        return lines;
    }
};

TEST_F(DebugAids, ASkeletonLinksEveryNodeBelowItToItsParentWhileTheLinesAreOn) {
    Show(R"(<Node name="Hips" with="DebugSkeleton" position="5 2 0">
              <Node name="Spine" position="0 2 0"><Node name="Head" position="0 1 0"/></Node>
              <Node name="Leg" position="1 -1 0"/>
            </Node>)");
    engine::FrameLoop::Step();
    EXPECT_TRUE(DebugLines::Lines().empty());

    DebugLines::SetEnabled(true);
    engine::FrameLoop::Step();
    // Each entry is child end first, then parent, in world space. Spine is at 2 + 2 = 4 and Head
    // at 4 + 1 = 5 in height, while Leg is at (6, 1). Hips carries the behaviour and gets no line
    // to its own parent.
    const std::set<std::array<float, 6>> bones = {{5, 4, 0, 5, 2, 0}, {5, 5, 0, 5, 4, 0}, {6, 1, 0, 5, 2, 0}};
    EXPECT_EQ(Drawn(), bones);
}

TEST_F(DebugAids, RaysLeaveEachVertexAlongTheViewReflectedAboutItsNormal) {
    DebugLines::SetEnabled(true);
    // The camera looks along +z at a quad that faces it, so every ray comes straight back.
    Show(R"(<MeshRenderer mesh="builtin:quad" material="builtin:unlit" position="5 5 0" scale="2" with="ShowRays"
                          ShowRays.gizmosSize="3"/>)");
    engine::FrameLoop::Step();

    ASSERT_EQ(DebugLines::Lines().size(), 4u);
    for (const DebugLines::Line& ray : DebugLines::Lines()) {
        // The view (0, 0, 1) reflected about the quad's normal is (0, 0, -1), and gizmosSize
        // stretches it to length 3. The quad's four vertices give the four rays.
        EXPECT_NEAR(glm::distance(ray.to - ray.from, Vector3(0, 0, -3)), 0, 1e-4f);
        // The direction goes into the colour unclamped, so blue is -1 here.
        EXPECT_NEAR(ray.color.b, -1, 1e-4f) << "coloured by the direction";
    }
}

TEST_F(DebugAids, RaysWithoutAMeshWarnOnce) {
    DebugLines::SetEnabled(true);
    Show(R"(<Node with="ShowRays"/>)");
    // Several frames are stepped because a warning repeated on each frame would not show after
    // one.
    engine::FrameLoop::StepFrames(3);

    int warnings = 0;
    for (const std::string& line : TestLog::Lines(TestLog::Level::Warning)) {
        warnings += line.find("No mesh filter found!!") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(DebugLines::Lines().empty());
}

}  // namespace
}  // namespace grix
