#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"

namespace grix {
namespace {

/// Real seconds for the back end's answers on a busy machine.
constexpr float kWaitSeconds = 60;

struct Shown {
    bool me = false;
    std::vector<std::string> others;
};

Shown PortraitsOnTheMap() {
    Shown shown;
    for (const MapProfilePicture* picture : engine::Scene::FindComponents<MapProfilePicture>()) {
        if (!picture->GetNode().IsActiveInHierarchy()) {
            continue;
        }
        if (picture->IsMe()) {
            shown.me = true;
        } else {
            shown.others.push_back(picture->GetShownProfile().socialUser.userId);
        }
    }
    return shown;
}

// The map of a new player on a back end with its population: the player's own portrait, which rides the path to the
// place to play next, is shown there, and the bots that the back end says are nearby stand on the map, each with its
// own user id.
TEST(MapPortraitsWithTheBackEnd, TheOwnPortraitAndNearbyPlayersStandOnTheMap) {
    TestGrixServer backEnd;
    QaClient client(QaClient::Options{.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForTheMap());
    ASSERT_TRUE(client.AnswerArrival());
    Shown shown;
    EXPECT_TRUE(QaClient::StepUntil(
        [&] {
            shown = PortraitsOnTheMap();
            return shown.me && !shown.others.empty();
        },
        kWaitSeconds))
        << "own portrait " << shown.me << ", others " << shown.others.size();
    for (const std::string& userId : shown.others) {
        EXPECT_FALSE(userId.empty());
    }
}

}  // namespace
}  // namespace grix
