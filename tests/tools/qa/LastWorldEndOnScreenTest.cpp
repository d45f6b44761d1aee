#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Enum.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Universe.h"
#include "content/world/LocationConfig.h"
#include "core/text/LocalizationUtil.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/ftue/screens/WorldFtueTutorialManager.h"
#include "features/postgame/screens/LevelUpMenu.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/store/screens/PurchasePopup.h"
#include "features/worldmap/screens/LocationMarker.h"
#include "features/worldmap/screens/LocationMarkerChestHolder.h"
#include "features/worldmap/screens/LocationMarkerHolder.h"
#include "features/worldmap/screens/WorldCompletedPopup.h"
#include "features/worldmap/screens/WorldMap.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationState.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/Globals.h"
#include "progression/UserProgression.h"
#include "settings/Settings.h"
#include "support/engine/TestInput.h"
#include "support/tools/OnScreenClient.h"
#include "tools/qa/lessons/LessonWalk.h"
#include "tools/qa/screens/QaClient.h"
#include "tools/qa/screens/SampleMapScene.h"
#include "tools/qa/screens/ScreenSamples.h"
#include "tools/qa/screens/ScreenTour.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/ModalManager.h"
#include "ui/widgets/topbar/TopBar.h"

namespace grix {
namespace {

constexpr float kPatience = 30;

using State = WorldFtueTutorialManager::TutorialState;

/// A player who has won every place of the campaign, the last world's boss last, each battle started and ended
/// through the back end, with every world's story chest claimed but the last one's; on the map, the lessons on.
class LastWorldEndOnScreen : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(client.Start());
        ScreenSampleContext context = client.Client().Context();
        ends = context.content.standardLocations.endOfWorld;
        ASSERT_FALSE(ends.empty());
        lastEnd = ends.back();
        // Every lesson of the places and every world's message told but the last world's, which its boss brings.
        const std::vector<FtueStep>& worldsTold = context.progression.universe.worldCompletedFtueSteps;
        ASSERT_EQ(worldsTold.size(), ends.size());
        for (const FtueStep step : lessons::AllPlacesShownBut(FtueStep::None)) {
            if (step != worldsTold.back()) {
                context.progression.ftueProgression->SetStepCompleted(step, true);
            }
        }
        // The battles are fought away from the map, as the loader leaves it for each with its screens.
        shell().Close();
        Required(MenuOf(menus().mainNavigationMenus, false)).Close();
        Required(menus().TopBar()).Close();
        SampleMapScene::Leave();
        WinTheCampaign(context);
        ASSERT_TRUE(context.progression.userProgressionData.locations.IsLocationCompletedOnce(lastEnd));
        ASSERT_FALSE(context.progression.ftueProgression->IsStepCompleted(worldsTold.back()));
        // Back on the map from the last boss, the lessons on.
        Required(context.client.settings).SetDisableTutorials(false);
        worldMap = &SampleMapScene::Load();
        lessons::ShowTheShellOver(menus(), *worldMap, true);
    }

    /// Every place of the campaign's story, the side places beside its road among them, won through the back end as
    /// the developers' level cheat wins them, the road in its order and the last world's boss last; and the story
    /// quests that they start or end taken up and claimed, but the last world's chest.
    void WinTheCampaign(ScreenSampleContext& context) {
        UserProgression& progression = context.progression;
        // The story quests of the place, started as the player reaches it and claimed once done.
        const auto takeUp = [&](const LocationConfig* place) {
            while (place != lastEnd &&
                   progression.questsProgression->TryClaimOrStartAnActiveQuestAtLocation(place, nullptr)) {
                EXPECT_TRUE(client.Settled());
            }
        };
        const auto win = [&](const LocationConfig* place) {
            SCOPED_TRACE(place->id);
            takeUp(place);
            auto won = std::make_shared<std::optional<bool>>();
            if (!progression.encounterProgression->CheatMainStoryEncounter(
                    place, 0, [won](MaybeError error) { *won = !error.has_value(); }, true, true, true)) {
                return false;
            }
            EXPECT_TRUE(QaClient::StepUntil([won] { return won->has_value(); }, kPatience));
            EXPECT_TRUE(won->value_or(false)) << "the back end refused the win";
            EXPECT_TRUE(client.Settled());
            takeUp(place);
            return true;
        };
        for (const LocationConfig* place = context.content.standardLocations.firstLocation; place != nullptr;
             place = place->GetNextMainStoryLocation()) {
            if (place == lastEnd) {
                break;
            }
            // The side places that this step opens, as a player who follows the map's lessons plays them.
            win(place);
            for (const auto& [id, side] : context.content.locations) {
                if (side != nullptr && !side->elite && side != lastEnd) {
                    win(side);
                }
            }
        }
        ASSERT_TRUE(win(lastEnd)) << "the last world's boss cannot be fought";
    }

    /// The story chest at the place, tapped and opened as the map offers it, and what its opening brings tapped
    /// through: its loot, and the hero's level that its experience brings, whose prompt waits for a tap.
    void ClaimTheChestAt(const LocationMarkerHolder& place) {
        // What the map shows first, as the news of a live event, answered as a player does.
        ASSERT_TRUE(client.Client().AnswerArrival());
        const LocationMarkerChestHolder* chest = place.locationMarkerChestHolder.Get();
        ASSERT_TRUE(chest != nullptr && chest->GetNode().IsActiveInHierarchy()) << "the chest is not shown";
        // The chest's figure, which the map's next refresh stands there, takes the tap, clear of the portraits above
        // the place.
        ASSERT_TRUE(QaClient::StepUntil([chest] { return chest->GetChestSceneNode() != nullptr; }, kPatience))
            << "the map leads to a place where no chest stands, under " << Where();
        const Node* figure = chest->GetChestSceneNode();
        // A chest of an earlier world is brought into view as the player drags the map there.
        worldMap->BringIntoView(&place);
        QaClient::StepSeconds(1);
        ASSERT_TRUE(ScreenTour::TapOn(*figure)) << "the chest is not on the screen";
        PurchasePopup& offer = Required(menus().GetPurchasePopup());
        ASSERT_TRUE(QaClient::StepUntil([&] { return offer.IsOpen(); }, kPatience)) << Where();
        QaClient::StepSeconds(1);
        ASSERT_TRUE(OnScreen::Tap(OnScreen::FindShown(offer.GetNode(), "OpenButton"))) << "the chest has no claim";
        bool answered = false;
        for (int round = 0; round < 3 && !answered; ++round) {
            answered = client.Client().AnswerArrival();
            LevelUpMenu* levelUp = menus().GetLevelUpMenu(false);
            const Node* prompt =
                levelUp != nullptr && levelUp->IsOpen() ? levelUp->GetNode().FindDescendant("TapToContinue") : nullptr;
            if (!answered && prompt != nullptr &&
                QaClient::StepUntil([prompt] { return prompt->IsActiveInHierarchy(); }, kPatience)) {
                ASSERT_TRUE(ScreenTour::TapOn(*prompt));
            }
        }
        ASSERT_TRUE(answered) << "the chest's opening did not end: " << Where();
        ASSERT_TRUE(client.Settled());
        QaClient::StepSeconds(2);
    }

    MenuSystems& menus() { return client.Client().Menus(); }
    WorldMenu& shell() { return Required(menus().WorldMenu()); }
    WorldFtueTutorialManager& director() { return Required(shell().GetWorldFtueTutorialManager()); }

    std::string Where() {
        return OnScreen::OpenScreens(menus()) + "; the director is in " + EnumName(director().GetTutorialState());
    }

    /// The texts that the node shows, one after the other.
    static std::string ShownTexts(const Node& root) {
        std::string texts;
        for (const engine::Label* label : root.GetComponentsInChildren<engine::Label>()) {
            if (label->GetNode().IsActiveInHierarchy()) {
                texts += label->Text() + "\n";
            }
        }
        return texts;
    }

    OnScreenClient client;
    std::vector<const LocationConfig*> ends;
    const LocationConfig* lastEnd = nullptr;
    WorldMap* worldMap = nullptr;
};

TEST_F(LastWorldEndOnScreen, TellsThatTheCampaignIsWonAndLeadsToEachStoryChestLeftAndThenNowhere) {
    // What else the wins brought over the map, as the invitation to bring friends, is left by the back key.
    ASSERT_TRUE(QaClient::StepUntil(
        [&] {
            if (director().GetTutorialState() == State::ShowingWorldCompletedTutorial &&
                Required(director().GetCurrentTutorial()).IsOpen()) {
                return true;
            }
            if (!director().IsShowingTutorial() && !menus().modalManager.IsOnlyShowingBaseMenus()) {
                TestInput::PressKey(engine::KeyCode::Escape);
            }
            return false;
        },
        kPatience))
        << "the last world's message did not show over " << Where();
    QaClient::StepSeconds(2);
    const TutorialPopup* lesson = Required(director().GetCurrentTutorial()).GetTutorialPopup();
    ASSERT_TRUE(lesson != nullptr && !lesson->Popups().empty());
    const std::string told = ShownTexts(lesson->GetNode());
    EXPECT_NE(told.find(LocalizationUtil::GetString("tutorial/map/last_world_completed")), std::string::npos) << told;
    EXPECT_EQ(told.find(LocalizationUtil::GetString("tutorial/map/world_completed")), std::string::npos)
        << "the last world's message promises a world beyond it: " << told;

    // Its OK, tapped as a player taps it, brings the celebration of the last world.
    const Node* ok = lesson->Popups().back()->closeButton ? &lesson->Popups().back()->closeButton->GetNode() : nullptr;
    ASSERT_TRUE(ok != nullptr && ScreenTour::TapOn(*ok)) << "the message shows no OK";
    WorldCompletedPopup& popup = Required(menus().GetWorldCompletedPopup());
    ASSERT_TRUE(QaClient::StepUntil([&] { return popup.IsOpen(); }, kPatience)) << Where();
    QaClient::StepSeconds(1);
    ASSERT_EQ(popup.worldContentRoots.size(), ends.size());
    EXPECT_TRUE(popup.worldContentRoots.back()->IsActiveInHierarchy()) << "the popup shows another world";
    const std::string celebrated = ShownTexts(popup.GetNode());
    EXPECT_EQ(celebrated.find(LocalizationUtil::GetString("worldmap/world_completed_new_creatures")), std::string::npos)
        << "the popup promises a next world: " << celebrated;
    EXPECT_NE(celebrated.find(LocalizationUtil::GetString("worldmap/last_world_completed")), std::string::npos)
        << "the popup does not say what waits now: " << celebrated;

    // Onwards leaves the map looking at the last world's end, whose story chest waits to be claimed.
    const Node* onwards = popup.GetNode().FindDescendant("ContinueButton");
    ASSERT_TRUE(onwards != nullptr && ScreenTour::TapOn(*onwards));
    ASSERT_TRUE(QaClient::StepUntil([&] { return !popup.IsOpen(); }, kPatience));
    QaClient::StepSeconds(2);
    const LocationMarkerHolder* next = worldMap->GetNextLocationMarker();
    ASSERT_NE(next, nullptr) << "the map leads nowhere, though the last chest waits";
    EXPECT_EQ(next->GetActiveLocation(), lastEnd)
        << "the map leads to " << Required(next->GetActiveLocation()).id << ", not to the last world's chest";
    // The camera stands there: the place is in the view.
    const std::optional<Vector2> seen = ScreenTour::ScreenPointOf(next->GetNode());
    ASSERT_TRUE(seen.has_value()) << "the last world's end is not on the screen";
    EXPECT_TRUE(seen->x > 0 && seen->x < engine::Screen::Width() && seen->y > 0 && seen->y < engine::Screen::Height())
        << "the camera is not on the last world's end, which stands at " << seen->x << " " << seen->y;
    EXPECT_FALSE(director().IsShowingTutorial()) << "another lesson follows: " << Where();

    // Each story chest that the map leads to, tapped and opened as the map offers it: the last world's first, then
    // those still waiting, as one whose quest asked for a hero's level that the player reached later. With them the
    // campaign is done: the map leads nowhere more, and its camera stays on the last chest opened.
    const LocationMarkerHolder* lead = next;
    const LocationMarkerHolder* opened = next;
    for (int chests = 0; lead != nullptr && chests < static_cast<int>(2 * ends.size()); ++chests) {
        SCOPED_TRACE(Required(lead->GetActiveLocation()).id);
        const std::shared_ptr<const LocationState> state =
            lead->locationMarker ? lead->locationMarker->GetLocationState() : nullptr;
        ASSERT_TRUE(state != nullptr && state->completed) << "the map leads to a place still to fight";
        ClaimTheChestAt(*lead);
        if (HasFatalFailure()) {
            return;
        }
        opened = lead;
        lead = worldMap->GetNextLocationMarker();
    }
    EXPECT_EQ(lead, nullptr) << "the map leads on past the campaign's end";
    const std::optional<Vector2> after = ScreenTour::ScreenPointOf(opened->GetNode());
    ASSERT_TRUE(after.has_value());
    EXPECT_TRUE(after->x > 0 && after->x < engine::Screen::Width() && after->y > 0 &&
                after->y < engine::Screen::Height())
        << "the camera left the last chest opened for " << after->x << " " << after->y;
    EXPECT_FALSE(director().IsShowingTutorial()) << "a lesson follows the campaign's end: " << Where();
}

}  // namespace
}  // namespace grix
