/*
 * Checks the game-modes section that holds the normal and the elite campaign as two pages of one
 * scroll view. Each test first adjusts the content or the player's saved data, then calls Show,
 * which builds the section from its blueprint and runs Init, Setup and one frame. Taps come back
 * through the callback given to Setup, and the choice is also written to the player's data.
 */
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/logic/FtueProgression.h"
#include "features/worldmap/screens/CampaignPanels.h"
#include "features/worldmap/screens/CampaignSection.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/widgets/lists/SnappingScrollViews.h"
#include "ui/widgets/paging/PageIndicators.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// Calls the button's handler directly instead of sending a pointer click, so it does not matter
// which page is scrolled into view.
void Press(const GameModesMenuCampaignPanel* panel) {
    Required(Required(panel).GetNode().GetComponent<engine::Button>()).onClick();
}

/// The campaign section on the menus' canvas over the sample game, with an elite campaign whose first location waits
/// for a hero level.
class CampaignSectionTest : public testing::Test {
protected:
    // The tests may still change the content after this, for example switch the elite campaign off
    // or clear its criteria, as long as they do so before Show hands it to Setup.
    CampaignSectionTest() {
        GameConfig& content = progression.Content();
        SampleContent::Load(content);
        content.eliteCampaignEnabled = true;
        LocationConfig& elite = content.Add(content.locations, "elite_first");
        elite.unlockCriteria.emplace().minHeroLevel = kEliteHeroLevel;
        content.standardLocations.firstLocationElite = &elite;
        eliteLocation = &elite;
        user = &progression.Make();
        menus = std::make_unique<TestMenus>(*user);
    }

    CampaignSection& Show() {
        const Node& blueprint = Required(engine::Assets::Load<Node>("ui/gamemodes/campaign_section.xml"));
        CampaignSection& section =
            Required(engine::Instantiate(blueprint, &menus->SafeCanvas()).GetComponent<CampaignSection>());
        section.Init(user->userProgressionData, menus->Menus());
        section.Setup(*user, progression.Content(), user->universe, "GameModesMenu",
                      [this](bool elite) { pressed = elite; });
        Step();
        return section;
    }

    // The locked text is compared with a literal "hero level 12", so the two must change together.
    static constexpr int kEliteHeroLevel = 12;
    TestProgression progression;
    // Kept so that a test can open the elite campaign by clearing its criteria.
    LocationConfig* eliteLocation = nullptr;
    UserProgression* user = nullptr;
    std::unique_ptr<TestMenus> menus;
    // Empty until a panel is tapped, then false for the normal campaign and true for the elite
    // one.
    std::optional<bool> pressed;
};

TEST_F(CampaignSectionTest, ATapOnTheCampaignsPanelOpensTheNormalMapAndRemembersTheChoice) {
    // The saved choice names a campaign that is then switched off, so the section must fall back
    // to page 0 instead of scrolling to a page that is gone.
    progression.Player().locations.gmsCampaignFocusedOnElite = true;
    progression.Content().eliteCampaignEnabled = false;
    CampaignSection& section = Show();

    EXPECT_FALSE(section.worldPanelsElite->GetNode().IsActive());
    EXPECT_FALSE(section.eliteLockedRoot->IsActive());
    EXPECT_FALSE(section.pageIndicators->GetNode().IsActive());
    EXPECT_FALSE(section.scrollRect->IsEnabled()) << "with one campaign, there is nothing to page to";
    EXPECT_EQ(section.scrollRect->GetClosestTargetIndex(), 0) << "the elite campaign chosen last is gone";
    GameModesMenuCampaignPanel& panel = Required(section.worldPanels->CurrentPanel());
    EXPECT_EQ(panel.progressText->Text(), "0 of 6 won");

    Press(&panel);
    // An empty optional does not equal false, so this also proves that the callback ran.
    ASSERT_EQ(pressed, false);
    EXPECT_FALSE(progression.Player().locations.gmsCampaignFocusedOnElite);

    // Built again, as the game-modes screen does each time it shows, the panel is kept and a tap still opens once.
    int presses = 0;
    section.Setup(*user, progression.Content(), user->universe, "GameModesMenu", [&presses](bool) { ++presses; });
    // The same address shows that Setup reuses the panel. If each Setup added one more tap handler
    // to it, a single press could open the map twice.
    EXPECT_EQ(section.worldPanels->CurrentPanel(), &panel);
    Press(&panel);
    EXPECT_EQ(presses, 1);
}

TEST_F(CampaignSectionTest, ALockedEliteCampaignSaysTheHeroLevelThatOpensItOnItsOwnPage) {
    CampaignSection& section = Show();

    EXPECT_FALSE(section.eliteRoot->IsActive());
    EXPECT_TRUE(section.eliteLockedRoot->IsActive());
    EXPECT_EQ(section.eliteLockedText->Text(), "Unlocks at hero level 12");
    EXPECT_FALSE(section.IsUnlockSequenceRequested());

    section.UpdatePageIndicators();
    EXPECT_EQ(section.NumPageIndicators(), 2);
    EXPECT_TRUE(section.pageIndicators->GetNode().IsActive());
    // The page is dropped by switching off the parent. The elite root itself was already inactive
    // above, while the count was still 2, because the locked view takes its place on the same
    // page.
    Required(section.eliteRoot->Parent()).SetActive(false);
    section.UpdatePageIndicators();
    EXPECT_EQ(section.NumPageIndicators(), 1);
    EXPECT_FALSE(section.pageIndicators->GetNode().IsActive()) << "one panel needs no page dots";
}

TEST_F(CampaignSectionTest, AnOpenedEliteCampaignPlaysItsOpeningOnceAndTakesThePlayerToIt) {
    // A location without criteria is open. They must be cleared before Show, because Setup decides
    // between the open and the locked view.
    eliteLocation->unlockCriteria.reset();
    CampaignSection& section = Show();

    EXPECT_TRUE(section.eliteRoot->IsActive());
    EXPECT_FALSE(section.eliteLockedRoot->IsActive());
    ASSERT_NE(section.worldPanelsElite->CurrentPanel(), nullptr);
    // The step is already recorded after the single frame of Show, before the two seconds in which
    // the opening plays, so it does not wait for the opening to end.
    EXPECT_TRUE(user->ftueProgression->IsStepCompleted(FtueStep::GmsEliteCampaignUnlocked));
    StepSeconds(2);
    EXPECT_FALSE(section.IsUnlockSequenceRequested());
    EXPECT_EQ(section.scrollRect->GetClosestTargetIndex(), 1) << "the opening pages to the elite campaign";

    Press(section.worldPanelsElite->CurrentPanel());
    EXPECT_EQ(pressed, true);
    EXPECT_TRUE(progression.Player().locations.gmsCampaignFocusedOnElite);

    // The callback may be empty because nothing is pressed any more. The step recorded by the
    // first Setup is what keeps this one from asking for the opening again.
    section.Setup(*user, progression.Content(), user->universe, "GameModesMenu", {});
    EXPECT_FALSE(section.IsUnlockSequenceRequested()) << "the opening plays once for each player";
}

}  // namespace
}  // namespace grix
