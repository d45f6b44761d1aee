#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/GameConfig.h"
#include "content/items/ItemConfig.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/Node.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/liveevents/screens/SeasonalEventPopup.h"
#include "features/liveevents/screens/festival/FestivalGroundsMenu.h"
#include "features/store/screens/ClaimRewardPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/scores/ScoreRewardsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "server/LocalServer.h"
#include "settings/Settings.h"
#include "support/ProjectFolders.h"
#include "support/TempFolder.h"
#include "support/TestLog.h"
#include "support/engine/TestInput.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleData.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

// Real seconds: the client and the back end run at the machine's pace, which a loaded machine slows many times over.
constexpr float kPatience = 30;

/// Taps the named button under the node, as a player's finger would; false when it is not on the screen.
bool TapOn(const Node& screen, std::string_view button) {
    const Node* node = screen.FindDescendant(button);
    if (node == nullptr || !node->IsActiveInHierarchy() || !ScreenTour::ScrollIntoView(*node)) {
        return false;
    }
    const std::optional<Vector2> point = ScreenTour::ScreenPointOf(*node);
    if (!point) {
        return false;
    }
    ScreenTour::Tap(*point);
    return true;
}

/// What a new player's festival does against the back end, played by taps: its start popup shows once on the map and
/// leads to the grounds; the claim of its first milestone, refused once by the back end, stays to be claimed and goes
/// through on the second tap.
TEST(LiveEventsWalk, AFestivalsStartPopupShowsOnceAndARefusedMilestoneClaimStaysToBeClaimedAgain) {
    TempFolder folder;
    std::mutex appliedMutex;
    std::map<std::string, int> applied;
    std::vector<std::string> starts;
    LocalServer server(LocalServer::Options{.dataFolder = folder.Path(),
                                            .integrityText = GameEvent::IntegrityText(),
                                            .packageFolder = ProjectFolders::Build() / "package",
                                            .pollLimit = std::chrono::seconds(2),
                                            .allowCheats = true,
                                            .refusals = {{"CLAIM_SCORE_TIER_REWARD", 1}},
                                            .onEventApplied = [&](const std::string&, const GameEvent& event) {
                                                const std::lock_guard lock(appliedMutex);
                                                ++applied[event.gameEventType];
                                                if (event.gameEventType == "START_LIVE_EVENT_2") {
                                                    starts.push_back(event.eventData.text);
                                                }
                                            }});
    server.Start();
    const auto timesApplied = [&](const std::string& type) {
        const std::lock_guard lock(appliedMutex);
        return applied[type];
    };
    TestLog::AllowErrors("not_allowed");
    TestLog::AllowErrors("Failed to claim");

    bool onTheMap = false;
    bool festivalRuns = false;
    bool startPopupShown = false;
    bool wentToTheGrounds = false;
    bool startPopupShownAgain = true;
    bool milestoneReached = false;
    bool firstClaimTapped = false;
    bool claimOfferedAgain = false;
    bool claimedAtLast = false;
    int goldGained = 0;
    std::string festivalId;
    {
        QaClient client({.server = server.Url(), .startGame = true, .skipFirstBattles = true});
        onTheMap = client.Start() && client.WaitForTheMap() && client.AnswerArrival();
        ScreenSampleContext context = client.Context();
        MenuSystems& menus = client.Menus();
        if (onTheMap && context.client.settings != nullptr) {
            // The lessons of the festival's screens would stand over them; the director's own tests show them.
            context.client.settings->SetDisableTutorials(true);
        }
        const std::shared_ptr<LiveEventProgressionData> festival =
            onTheMap ? SampleData::RunningFestival(context) : nullptr;
        festivalRuns = festival != nullptr;
        if (festivalRuns) {
            festivalId = festival->liveEventId;
            const auto startPopupOpen = [&menus] {
                const SeasonalEventPopup* popup = menus.GetEventStartPopup(false);
                return popup != nullptr && popup->IsOpen();
            };
            startPopupShown = QaClient::StepUntil(startPopupOpen, kPatience);
            if (startPopupShown) {
                QaClient::StepSeconds(1);
                TapOn(menus.GetEventStartPopup(false)->GetNode(), "GoToEventButton");
                wentToTheGrounds = QaClient::StepUntil(
                    [&menus] {
                        const FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false);
                        return grounds != nullptr && grounds->IsOpen();
                    },
                    kPatience);
            }
            // Back to the map, where the popup is not shown a second time.
            for (int press = 0; press < 3 && !QaClient::IsOnTheMap(); ++press) {
                TestInput::PressKey(engine::KeyCode::Escape);
                QaClient::StepSeconds(1);
            }
            if (FestivalGroundsMenu* grounds = menus.GetFestivalGroundsMenu(false); grounds != nullptr) {
                grounds->Close();
            }
            startPopupShownAgain = QaClient::StepUntil(startPopupOpen, 5);

            // The first milestone reached; the grounds offer its reward, which the back end refuses once.
            milestoneReached = SampleData::ReachFestivalMilestone(context, festival);
            UserProgressionData& player = client.Progression().userProgressionData;
            const ItemConfig* gold = context.content.GetItem("currency_gold", false);
            const int goldBefore = player.items.GetAmountOf(gold);
            const auto claimOpen = [&menus] {
                const ClaimRewardPopup* popup = menus.GetClaimDailyRewardPopup(false);
                return popup != nullptr && popup->IsOpen();
            };
            GameModesMenu* play = menus.MainNavigationMenus()->GetPlayArea();
            if (milestoneReached && play != nullptr) {
                play->ToEventOverview(festival);
                if (QaClient::StepUntil(claimOpen, kPatience)) {
                    QaClient::StepSeconds(1);
                    firstClaimTapped = TapOn(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton");
                    QaClient::StepUntil([&] { return !claimOpen(); }, kPatience);
                    claimOfferedAgain = QaClient::StepUntil(claimOpen, kPatience);
                }
                if (claimOfferedAgain) {
                    QaClient::StepSeconds(1);
                    TapOn(menus.GetClaimDailyRewardPopup(false)->GetNode(), "ClaimButton");
                    const ScoreRewardsProgressionData& lane = festival->scoreRewardLanes.front();
                    claimedAtLast = QaClient::StepUntil(
                        [&] { return !lane.HasClaimableRewards() && timesApplied("CLAIM_SCORE_TIER_REWARD") == 1; },
                        kPatience);
                    QaClient::StepSeconds(2);
                }
            }
            goldGained = player.items.GetAmountOf(gold) - goldBefore;
        }
    }
    server.Stop();
    ASSERT_TRUE(onTheMap);
    ASSERT_TRUE(festivalRuns);
    EXPECT_TRUE(startPopupShown) << "the map shows the festival's start popup";
    EXPECT_TRUE(wentToTheGrounds) << "its Go to event opens the grounds";
    EXPECT_FALSE(startPopupShownAgain) << "once";
    const std::lock_guard lock(appliedMutex);
    EXPECT_LE(
        std::ranges::count_if(
            starts, [&festivalId](const std::string& data) { return data.find(festivalId) != std::string::npos; }),
        1)
        << "the festival is started once";
    ASSERT_TRUE(milestoneReached);
    EXPECT_TRUE(firstClaimTapped);
    EXPECT_TRUE(claimOfferedAgain) << "the refused claim stays to be claimed";
    EXPECT_TRUE(claimedAtLast);
    EXPECT_EQ(goldGained, 1000) << "the milestone's gold, once";
}

}  // namespace
}  // namespace grix
