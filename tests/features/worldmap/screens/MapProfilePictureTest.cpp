/*
 * Checks how a group of map portraits orders, shows, fans out and hides the profiles it is given.
 * The fixture struct instantiates the group from its XML template and owns the profiles, which the
 * group receives as pointers. Each test adds or removes profiles, steps the frame loop where the
 * group needs time to react, and reads the result from the pictures' nodes and the group's
 * collider.
 */
#include <deque>
#include <string>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/render/physics/Collider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "services/PlayerProfileService.h"

namespace grix {
namespace {

/// A group of portraits made from the map's template, with profiles that outlive it.
struct Portraits {
    Portraits()
        : group(engine::Instantiate(
              Required(engine::Assets::Load<MapProfilePictureContainer>("ui/world/profile_pictures.xml")))) {
        group.Init(nullptr, nullptr);
    }

    const BasicPlayerProfile& Add(const std::string& userId, bool me = false) {
        // The id and the own flag are filled in before the group gets the pointer, so it never
        // sees a blank profile.
        BasicPlayerProfile& profile = profiles.emplace_back();
        profile.socialUser.userId = userId;
        profile.socialUser.me = me;
        group.AddPlayerProfile(&profile);
        return profile;
    }

    std::vector<std::string> Order() const {
        std::vector<std::string> ids;
        for (const Ref<MapProfilePicture>& picture : group.GetProfilePictures()) {
            ids.push_back(picture->GetShownProfile().socialUser.userId);
        }
        return ids;
    }

    // A deque, because emplace_back leaves earlier elements where they are; a vector could move
    // them and leave the group, and the references that Add returned, pointing at freed memory.
    std::deque<BasicPlayerProfile> profiles;
    MapProfilePictureContainer& group;
};

TEST(MapProfilePictures, TheOwnPortraitComesFirstAndOnlyFiveOfTheOthersShowAndFanOut) {
    Portraits portraits;
    for (int other = 1; other <= 6; ++other) {
        portraits.Add("other" + std::to_string(other));
    }
    // Added last on purpose: it can only come first in the order through its flag.
    portraits.Add("me", true);
    EXPECT_EQ(portraits.Order(),
              (std::vector<std::string>{"me", "other1", "other2", "other3", "other4", "other5", "other6"}));
    const auto& pictures = portraits.group.GetProfilePictures();
    EXPECT_TRUE(pictures[0]->GetNode().IsActive());
    EXPECT_TRUE(pictures[4]->GetNode().IsActive());
    EXPECT_FALSE(pictures[5]->GetNode().IsActive()) << "the sixth slot is past the five shown";

    portraits.group.Touch();
    engine::FrameLoop::StepSeconds(1);
    const Vector3 fanned = portraits.group.position;
    // The last slot shown, index 4, fans out right to the group's position, so that point is the
    // reference for index 6 as well.
    EXPECT_NEAR(glm::distance(pictures[4]->GetNode().LocalPosition(), fanned), 0, 0.01f);
    EXPECT_GT(glm::distance(pictures[6]->GetNode().LocalPosition(), fanned), 0.5f) << "the seventh does not move";

    // The fan folds by itself after a while.
    engine::FrameLoop::StepSeconds(portraits.group.fanInTime + 1);
    EXPECT_FALSE(portraits.group.IsFannedOut());
    // Folded, a picture rests at its index times the offset, so index 2 stands two offsets out.
    EXPECT_NEAR(glm::distance(pictures[2]->GetNode().LocalPosition(), portraits.group.standardOffset * 2.0f), 0, 0.01f);
}

TEST(MapProfilePictures, AFoldedGroupTakesTheTapUnlessItHoldsOnePortrait) {
    Portraits portraits;
    const BasicPlayerProfile& first = portraits.Add("other1");
    engine::FrameLoop::Step();
    EXPECT_TRUE(portraits.group.CanTouchProfilePictures());
    EXPECT_FALSE(portraits.group.m_collider->IsEnabled()) << "a single portrait takes the tap itself";

    portraits.Add("other2");
    engine::FrameLoop::Step();
    EXPECT_FALSE(portraits.group.CanTouchProfilePictures());
    EXPECT_TRUE(portraits.group.m_collider->IsEnabled());

    portraits.group.RemoveProfile(&first);
    portraits.group.RemoveProfile(&portraits.profiles.back());
    engine::FrameLoop::Step();
    EXPECT_FALSE(portraits.group.GetNode().IsActive()) << "an empty group hides";
}

}  // namespace
}  // namespace grix
