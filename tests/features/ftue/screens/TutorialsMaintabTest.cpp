/*
 * Exercises the tutorials tab of the quest overview through the real menu stack: the order and
 * text of its cards, the one-time report of its FTUE step and the playing of a popup sequence. The
 * fixture puts its own tutorial list into the universe before the player and menus are made, and
 * each test then opens the tab by way of the overview. Changes to the player's progress are made
 * while the tab is hidden and read from the cards after it is shown again and a frame has passed.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/JsonValue.h"
#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/catalogue/Location.h"
#include "content/catalogue/MenuTutorials.h"
#include "content/catalogue/Universe.h"
#include "content/tutorials/MetaTutorial.h"
#include "core/text/LocalizationUtil.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/ftue/screens/TutorialsMaintab.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/quests/screens/QuestRewardView.h"
#include "features/quests/screens/QuestStoreLayoutTabbedView.h"
#include "presentation/tutorial/BasicPopupContainer.h"
#include "presentation/tutorial/TutorialPopup.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progression/UserProgression.h"
#include "sdk/events/GameEvent.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MenuSystems.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;

// The step asks for no close button, which the last test relies on: a close that appears there can
// only come from the form in which the tab plays the sequence.
const char* const kSequence = R"({"$type": "MetaTutorial", "modals": [{"name": "forced", "dialog": {
    "closeButton": false, "parts": [{"text": "tutorial/map/free_chest"}]}}]})";

Location Place(const std::string& id) {
    Location location;
    location.id = id;
    return location;
}

/// The quest overview of a player of the sample game, whose tutorials tab lists three battles of the fixture's own:
/// one open to all, one that needs the first, one that needs a hero level and the second; and one popup sequence.
class TutorialsMaintabTest : public testing::Test {
protected:
    // Assets, content and the tutorial list are all in place before the last statement makes the
    // player and the menus. The list holds plain pointers to the fixture's members, which
    // therefore have to live as long as the menus do.
    TutorialsMaintabTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        engine::Assets::AddFile("test/menu_tutorials/sequence.json", kSequence);
        SampleContent::Load(progression.Content());
        // The places' levels, which their battles need.
        BindToSampleLooks(progression.Content());
        first.location = &first0010;
        // Of the three battles this one alone gets a header, so a test can tell its card from the
        // second's by the text.
        first.data.headerString = "menu_tutorial/drag/header";
        second.location = &second0020;
        second.displayConditions.completedLocation = &first0010;
        third.location = &third0030;
        // Two conditions on one battle let a test check that both are listed on the locked card,
        // and in which order.
        third.displayConditions.heroLevel = 5;
        third.displayConditions.completedLocation = &second0020;
        sequence.metaTutorial = LazyAsset<MetaTutorial>("test/menu_tutorials/sequence.json");
        tutorials.encounterTutorials = {&first, &second, &third};
        tutorials.metaTutorials = {&sequence};
        progression.services.universe.menuTutorials = &tutorials;
        menus = std::make_unique<TestMenus>(progression.Make());
    }

    // Opens the overview, then looks for the tab by its type instead of a fixed index, so a
    // changed tab order does not matter. A frame is stepped after each Show before the result is
    // used.
    TutorialsMaintab& OpenTheTab() {
        QuestOverviewMenu& overview = Required(menus->Menus().GetQuestOverviewMenu());
        overview.Show(nullptr, nullptr);
        Step();
        QuestStoreLayoutTabbedView& tabs = *overview.storeLayoutTabbedView;
        for (int index = 0; index < 8; ++index) {
            IQuestOverviewMenuTab* tab = tabs.GetTab(index);
            // A dynamic_cast of a null pointer gives null, so an index without a tab is passed
            // over like a tab of another type.
            if (auto* tutorialsTab = dynamic_cast<TutorialsMaintab*>(tab)) {
                tabs.Show(index);
                Step();
                return *tutorialsTab;
            }
        }
        throw std::runtime_error("the quest overview has no tutorials tab");
    }

    /// The cards' headers and locked lines, in the order of the list.
    static std::vector<std::string> Cards(const TutorialElementsSection& section) {
        std::vector<std::string> cards;
        for (const TutorialElement* element : section.GetNode().GetComponentsInChildren<TutorialElement>()) {
            std::string card = element->GetNode().Name();
            // The line is added only while its node is active. An open card thus reads
            // "TutorialEntry" and a locked one "TutorialEntryLocked: Win" followed by the place's
            // name.
            if (element->lockedText && element->lockedText->GetNode().IsActive()) {
                card += ": " + element->lockedText->Text();
            }
            cards.push_back(card);
        }
        return cards;
    }

    int StepsSent(const std::string& step) const {
        int count = 0;
        for (const GameEvent* event : progression.Sent()) {
            // The type is compared first, so the data of other events is never parsed; an event of
            // this type has to carry an "ftueStep" entry.
            if (event->gameEventType == "COMPLETE_FTUE_STEP" &&
                JsonValue::Parse(event->eventData.text).Find("ftueStep")->AsText() == step) {
                ++count;
            }
        }
        return count;
    }

    TestProgression progression;
    Location first0010 = Place("world1_ms_0010");
    Location second0020 = Place("world1_ms_0020");
    Location third0030 = Place("world1_ms_0030");
    MenuEncounterTutorial first;
    MenuEncounterTutorial second;
    MenuEncounterTutorial third;
    MenuMetaTutorial sequence;
    MenuTutorials tutorials;
    // Declared last and so destroyed first, while the progression, the locations and the tutorials
    // that the menus were built on still exist.
    std::unique_ptr<TestMenus> menus;
};

TEST_F(TutorialsMaintabTest, OpenBattlesComeFirstThenWonThenLockedWithTheirConditionsThenThePopups) {
    TutorialsMaintab& tab = OpenTheTab();
    const TutorialElementsSection& section = Required(tab.GetSection("Tutorials"));
    EXPECT_EQ(section.ElementCount(), 4);
    const std::vector<std::string> fresh = Cards(section);
    ASSERT_EQ(fresh.size(), 4u);
    EXPECT_EQ(fresh[0], "TutorialEntry");
    EXPECT_EQ(fresh[1], "TutorialEntryLocked: Win " + first0010.GetDisplayName());
    // Each unmet condition takes a line of its own, joined by a line break within the same text.
    EXPECT_EQ(fresh[2], "TutorialEntryLocked: Reach hero level 5\nWin " + second0020.GetDisplayName())
        << "hero level first, then the location";
    EXPECT_EQ(fresh[3], "TutorialEntry") << "the popup sequence";
    tab.Hide();

    // The first battle won: it moves behind the one it unlocked, with its mark and no reward.
    LocationProgressionData& won = progression.Player().locations.GetOrCreateLocationProgress("world1_ms_0010");
    won.SetCompletedOnce(0, true);
    won.SetCompleted(0);
    tab.Show();
    Step();
    const TutorialElementsSection& again = Required(tab.GetSection("Tutorials"));
    const std::vector<TutorialElement*> elements = again.GetNode().GetComponentsInChildren<TutorialElement>();
    ASSERT_EQ(elements.size(), 4u);
    // The win unlocks the second battle, which moves to index 0, and the won first battle follows
    // at index 1. The third still needs the second to be won.
    EXPECT_EQ(elements[0]->headerText->Text(), "") << "the second battle has no header of its own";
    EXPECT_EQ(elements[1]->headerText->Text(), LocalizationUtil::GetString("menu_tutorial/drag/header"));
    EXPECT_TRUE(Required(elements[1]->completedView.Get()).IsActive());
    EXPECT_FALSE(Required(elements[1]->tutorialRewardView.Get()).GetNode().IsActive());
}

TEST_F(TutorialsMaintabTest, ShowingTheTabTwiceCompletesItsStepOnceAndAPopupSequencePlaysWithItsClose) {
    TutorialsMaintab& tab = OpenTheTab();
    tab.Hide();
    tab.Show();
    Step();
    EXPECT_TRUE(progression.Player().ftue.IsStepCompleted(FtueStep::TutorialMenuTabStep));
    // The tab has been shown twice by now, once in OpenTheTab and once here, yet a single event
    // may have gone out.
    EXPECT_EQ(StepsSent("TutorialMenuTabStep"), 1);

    TutorialElementsSection& section = Required(tab.GetSection("Tutorials"));
    const std::vector<TutorialElement*> elements = section.GetNode().GetComponentsInChildren<TutorialElement>();
    ASSERT_EQ(elements.size(), 4u);
    // Popup sequences are listed after the battles, so the last card is the fixture's sequence.
    elements.back()->OnPressed();
    StepSeconds(0.5f);
    BasicPopupContainer& playing = Required(section.GetPlayingSequence());
    EXPECT_TRUE(playing.IsOpen());
    StepSeconds(0.5f);
    const TutorialPopup& popup = Required(playing.GetTutorialPopup());
    bool closeShown = false;
    for (const TutorialPopupPopup* panel : popup.GetNode().GetComponentsInChildren<TutorialPopupPopup>()) {
        // One visible close among the panels is enough. The check covers the whole hierarchy,
        // because a button that is active itself but lies under a hidden parent is not on the
        // screen; panels without a button are skipped.
        closeShown = closeShown || (panel->closeButton && panel->closeButton->GetNode().IsActiveInHierarchy());
    }
    EXPECT_TRUE(closeShown) << "the tab's form offers the close even where the step has none";
}

}  // namespace
}  // namespace grix
