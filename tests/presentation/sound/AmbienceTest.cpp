/*
 * Places the listener by the camera's view, then switches a group of ambient sounds by its
 * distance to the listener. The expected positions follow from plain geometry, and the group is
 * reached both directly and through the SoundManager.
 */
#include <gtest/gtest.h>

#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "presentation/sound/Ambience.h"
#include "presentation/sound/SoundManager.h"

namespace grix {
namespace {

TEST(AudioListenerCameraFollower, TheListenerLiesWhereTheAdjustedViewMeetsTheGroundDrawnBackAsTheCameraRises) {
    auto& follower = Node::Create("Follower").AddComponent<AudioListenerCameraFollower>();
    follower.zScale = 2;
    follower.cameraMinY = 10;
    follower.cameraScaleY = 0.5f;
    const Vector3 forward = glm::normalize(Vector3(0, -1, 1));

    // Doubling z turns the view into the direction (0, -1, 2), which falls 10 to the ground while
    // going 20 forward.
    const Vector3 atMin = follower.ListenerPosition({0, 10, 0}, forward);
    EXPECT_NEAR(atMin.y, 0, 1e-5f);
    EXPECT_NEAR(atMin.z, 20, 1e-4f) << "the depth of the view counts twice";

    // The view now meets the ground at z 40. The camera is 10 above cameraMinY, and half of that,
    // 5, is drawn back along the unscaled forward: y about 3.54, z about 36.46.
    const Vector3 higher = follower.ListenerPosition({0, 20, 0}, forward);
    EXPECT_NEAR(higher.y, 5 * forward.y * -1 + 0, 1e-4f);
    EXPECT_NEAR(higher.z, 40 - 5 * forward.z, 1e-4f);
}

TEST(AmbienceGroup, ItsMembersPlayOnlyWhileTheListenerIsWithinItsRadius) {
    Node& listener = Node::Create("Listener");
    Node& groupNode = Node::Create("Group");
    groupNode.SetActive(false);
    Node& member = Node::Create("Member", &groupNode);
    auto& group = groupNode.AddComponent<AmbienceGroup>();
    group.maxDistance = 8;
    group.audioListener = &listener;
    group.audioSources = {&member};
    groupNode.SetActive(true);
    groupNode.SetPosition({10, 0, 0});

    // The listener at the origin is 10 away, outside the radius of 8; at x 3 it is 7 away.
    group.ForceUpdate();
    EXPECT_FALSE(member.IsActive());
    listener.SetPosition({3, 0, 0});
    engine::FrameLoop::Step();
    EXPECT_TRUE(member.IsActive());

    SoundManager::Get().DeactivateAmbienceGroups();
    EXPECT_FALSE(groupNode.IsActive());
    EXPECT_FALSE(member.IsActive());
    SoundManager::Get().ActivateAmbienceGroups();
    EXPECT_TRUE(groupNode.IsActive());
}

}  // namespace
}  // namespace grix
