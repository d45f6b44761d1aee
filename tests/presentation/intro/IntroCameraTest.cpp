#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "core/assets/GrixAssets.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/scene/Node.h"
#include "support/ScreenSizes.h"

namespace grix {
namespace {

/// The intro scene's camera, whose vertical field of view the scene sets.
constexpr float kFieldOfView = 36;
/// The intro's boards, seven columns wide, as the converter lays them out: cells two units apart, the boards' middle
/// at the world's origin, the player's cells from z -1.2 to -9.2 and the enemy's from 1.2 to 9.2.
constexpr float kCellSpacing = 2;
constexpr int kColumns = 7;
constexpr float kNearestRowZ = 1.2f;
constexpr float kFarthestRowZ = 9.2f;

/// Where a state of the intro's camera leaves the camera once its clip has played.
struct Shot {
    Vector3 position;
    Vector3 rotation;
};

Shot EndOf(const engine::AnimatorController& controller, const std::string& state) {
    const engine::AnimationClip& clip = Required(controller.layers.at(0).states.at(state).clip);
    Shot shot;
    for (const engine::AnimationTrack& track : clip.tracks) {
        const Vector4 value = track.Sample(clip.length);
        if (track.field == "position") {
            shot.position = Vector3(value.x, value.y, value.z);
        } else if (track.field == "rotation") {
            shot.rotation = Vector3(value.x, value.y, value.z);
        }
    }
    return shot;
}

TEST(IntroCamera, EveryShotOfTheBattleShowsBothEdgesOfTheBoardsAtBothSizes) {
    GrixAssets::InitHeadless();
    const auto& controller =
        Required(engine::Assets::Load<engine::AnimatorController>("battle/intro/intro_camera_animator.json"));
    Node& cameraNode = Node::Create("IntroCamera");
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;

    // The portal's shots are close-ups of the enemy's front by design; these show the battle.
    const char* const battleShots[] = {"Play", "Dragon", "Zozaz", "InGame"};
    const float outerEdge = (kColumns * 0.5f) * kCellSpacing;
    for (const auto [width, height] : kScreenSizes) {
        engine::Screen::SetSize(width, height);
        for (const char* state : battleShots) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", state, width, height));
            const Shot shot = EndOf(controller, state);
            cameraNode.SetPosition(shot.position);
            cameraNode.SetEulerAngles(shot.rotation);
            // The near and far edges of each row of cells of either board.
            std::vector<float> rows;
            for (float z = kNearestRowZ; z <= kFarthestRowZ + 0.01f; z += kCellSpacing) {
                for (const float edge : {z - kCellSpacing / 2, z + kCellSpacing / 2}) {
                    rows.push_back(edge);
                    rows.push_back(-edge);
                }
            }
            // Each of them that the shot shows has the outer columns whole in the picture.
            int rowsShown = 0;
            for (const float z : rows) {
                const Vector3 left = camera.WorldToViewportPoint(Vector3(-outerEdge, 0, z));
                const Vector3 right = camera.WorldToViewportPoint(Vector3(outerEdge, 0, z));
                if (left.z <= 0 || left.y < 0 || left.y > 1) {
                    continue;
                }
                ++rowsShown;
                EXPECT_GE(left.x, 0) << "the left column is cut in the row at z " << z;
                EXPECT_LE(right.x, 1) << "the right column is cut in the row at z " << z;
            }
            EXPECT_GE(rowsShown, 8) << "the shot shows the battle";
        }
    }
    cameraNode.DestroyNow();
}

TEST(IntroCamera, TheShotsOfTheBattleShowThePlayersHeroWholeAtBothSizes) {
    GrixAssets::InitHeadless();
    const auto& controller =
        Required(engine::Assets::Load<engine::AnimatorController>("battle/intro/intro_camera_animator.json"));
    Node& cameraNode = Node::Create("IntroCamera");
    engine::Camera& camera = cameraNode.AddComponent<engine::Camera>();
    camera.fieldOfView = kFieldOfView;

    // The hero stands behind the player's board, a figure turned to the camera.
    const Vector3 hero(0, 0, -12.8f);
    constexpr float kHeroHalfHeight = 1.3f;
    // While the recorded battle plays, and as the first battle begins: the pose that the first battle's camera takes
    // over.
    for (const auto [width, height] : kScreenSizes) {
        engine::Screen::SetSize(width, height);
        for (const char* state : {"Play", "InGame"}) {
            SCOPED_TRACE(fmt::format("{} at {}x{}", state, width, height));
            const Shot shot = EndOf(controller, state);
            cameraNode.SetPosition(shot.position);
            cameraNode.SetEulerAngles(shot.rotation);
            const Vector3 head = camera.WorldToViewportPoint(hero + cameraNode.Up() * kHeroHalfHeight);
            const Vector3 feet = camera.WorldToViewportPoint(hero - cameraNode.Up() * kHeroHalfHeight);
            EXPECT_LE(head.y, 1) << "its head is in the picture";
            EXPECT_GE(feet.y, 0) << "and its feet";
        }
    }
    cameraNode.DestroyNow();
}

}  // namespace
}  // namespace grix
