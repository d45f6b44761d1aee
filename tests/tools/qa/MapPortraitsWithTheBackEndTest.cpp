#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/canvas/Label.h"
#include "features/profiles/screens/PlayerProfileMenu.h"
#include "features/units/screens/UnitCard.h"
#include "features/worldmap/screens/MapProfilePictureContainer.h"
#include "features/worldmap/screens/WorldMap.h"
#include "progression/UserProgression.h"
#include "support/tools/TestGrixServer.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using ::testing::HasSubstr;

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

// Another player's portrait on the map, tapped as a player would: the tap on the folded group fans it out, the tap on
// the portrait opens that player's profile, and the profile shows what the back end answered for that player: name,
// level, guild, arena rating, the line-up's cards, the hero in its gear and how far the campaign has come.
TEST(MapPortraitsWithTheBackEnd, ATappedPortraitOpensThatPlayersProfile) {
    TestGrixServer backEnd;
    QaClient client(QaClient::Options{.server = backEnd.Url(), .startGame = true, .skipFirstBattles = true});
    ASSERT_TRUE(client.Start());
    ASSERT_TRUE(client.WaitForTheMap());
    ASSERT_TRUE(client.AnswerArrival());
    const MapProfilePicture* tapped = nullptr;
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            for (const MapProfilePicture* picture : engine::Scene::FindComponents<MapProfilePicture>()) {
                if (picture->GetNode().IsActiveInHierarchy() && !picture->IsMe()) {
                    tapped = picture;
                    return true;
                }
            }
            return false;
        },
        kWaitSeconds))
        << "no other player's portrait on the map";
    // The player drags the map to where the portrait stands.
    WorldMap* map = engine::Scene::FindComponent<WorldMap>();
    ASSERT_NE(map, nullptr);
    map->FocusLocation(tapped->GetNode().Position(), 0, 0);
    ASSERT_TRUE(QaClient::StepUntil([&] { return ScreenTour::ScreenPointOf(tapped->GetNode()).has_value(); }, 5))
        << "the portrait stays off the screen";
    const std::string userId = tapped->GetShownProfile().socialUser.userId;
    const std::string name = tapped->GetShownProfile().socialUser.displayName;

    PlayerProfileMenu* profile = nullptr;
    const auto opened = [&] {
        profile = client.Menus().GetPlayerProfileMenu(false);
        return profile != nullptr && profile->IsOpen();
    };
    // A folded group takes the first tap to fan out; the portrait then takes its own.
    for (int tap = 0; tap < 2 && !opened(); ++tap) {
        const std::optional<Vector2> point = ScreenTour::ScreenPointOf(tapped->GetNode());
        ASSERT_TRUE(point);
        ScreenTour::Tap(*point);
        QaClient::StepSeconds(1);
    }
    ASSERT_TRUE(QaClient::StepUntil(opened, kWaitSeconds)) << "the tap opened no profile";
    EXPECT_EQ(profile->ShownUserId(), userId);
    ASSERT_TRUE(QaClient::StepUntil([&] { return profile->Profile().has_value(); }, kWaitSeconds));
    QaClient::StepSeconds(0.5f);

    const ExtendedPlayerProfile answer = *profile->Profile();
    EXPECT_EQ(answer.userId, userId);
    EXPECT_EQ(profile->displayNameText->Text(), name);
    EXPECT_GT(answer.level, 0);
    EXPECT_THAT(profile->heroPowerText->Text(), HasSubstr(std::to_string(answer.level)));
    if (!answer.guildId.empty()) {
        EXPECT_EQ(profile->guildNameText->Text(), answer.guildName);
    }
    EXPECT_EQ(profile->pvpRatingText->Text(), std::to_string(answer.pvpRating.value_or(0)));
    EXPECT_FALSE(answer.lineup.empty()) << "a bot of the population has a line-up";
    EXPECT_GT(profile->unitCards->GetComponentsInChildren<UnitCard>(false).size(), 0u);
    EXPECT_GT(profile->heroLocator->ChildCount(), 0) << "the hero stands in the profile";
    ASSERT_TRUE(answer.lastCompletedLocationId);
    const LocationConfig* location =
        client.Progression().gameConfig.GetLocation(*answer.lastCompletedLocationId, false);
    ASSERT_NE(location, nullptr);
    EXPECT_THAT(profile->campaignProgressText->Text(), HasSubstr(std::to_string(location->worldOrder)));
}

}  // namespace
}  // namespace grix
