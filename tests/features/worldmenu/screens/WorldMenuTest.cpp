/*
 * Drives the world menu's shell inside a full set of menus, by button events, keys and direct
 * calls, and checks which screen it reports and which menus are open. The fixture builds content,
 * progression and menus in that order, then resets the static start state. Tests usually show the
 * shell first and then step frames, because presses, fades and popups take effect over frames.
 * Game-mode menus are stood in for by small structs that register callbacks with the shell and
 * count how often they are closed. Start state, forced navigation and the in-battle flag are
 * static, so they are reset or put back for the tests that follow.
 */
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/catalogue/Universe.h"
#include "content/catalogue/Unlocks.h"
#include "content/world/LocationConfig.h"
#include "engine/device/DeviceClock.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "engine/ui/controls/Button.h"
#include "features/hero/screens/HeroProfileMenu.h"
#include "features/postgame/screens/LootNodePopup.h"
#include "features/quests/logic/QuestsProgression.h"
#include "features/quests/screens/QuestOverviewMenu.h"
#include "features/settings/screens/SettingsMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "progress/UserProgressionData.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/ftue/FtueStep.h"
#include "progress/guild/GuildProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/quests/QuestsProgressionData.h"
#include "progression/UserProgression.h"
#include "settings/GlobalGameData.h"
#include "support/client/MenuStack.h"
#include "support/client/SampleLooks.h"
#include "support/client/SharedRedDots.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/QuitPopup.h"
#include "ui/input/ForceNavigation.h"
#include "ui/widgets/buttons/OnlineButton.h"
#include "ui/widgets/reddots/RedDot.h"
#include "ui/widgets/topbar/TopBar.h"
#include "ui/widgets/topbar/TopMenu.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using engine::FrameLoop::StepSeconds;
using Screen = WorldMenu::Screen;

/// A running client's world menu over the sample game, shown as the world shows it.
class WorldMenuTest : public testing::Test {
protected:
    WorldMenuTest() {
        // A fixed time keeps what depends on the clock the same on each run.
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        // The content has to be filled before Make builds the progression that the menus are
        // created on.
        SampleContent::Load(progression.Content());
        // The chests' looks, which the chest progress shows.
        BindToSampleLooks(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        shell = &Required(menus->Menus().WorldMenu());
        // This is static and would otherwise carry over from the test before, where the shell has
        // already been shown.
        WorldMenu::appStartState = WorldMenu::AppStartState::BeforeFirstShow;
    }

    // A forced navigation is static too, so one left behind would steer the next test's shell.
    ~WorldMenuTest() override { ForceNavigation::Clear(); }

    // Reaches through the progression that Make created in the constructor.
    UserProgressionData& Record() { return progression.progression->userProgressionData; }

    /// A press that goes down on the button and comes up on it.
    static void Press(ButtonEx& button) {
        button.onDown();
        button.onUp();
        Step();
    }

    // Declared before the menus, so that it is destroyed after them: the menus work on its
    // progression.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    // Points into the menus and owns nothing.
    WorldMenu* shell = nullptr;
};

TEST_F(WorldMenuTest, ShowPutsTheShellOnThePlayScreenOverTheMap) {
    shell->Show(nullptr);
    Step();

    EXPECT_TRUE(shell->IsOpen());
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::Play);
    // The start state moves one stage with each Show: the first leads to IsFirstShow, the second
    // to AfterFirstShow.
    EXPECT_EQ(WorldMenu::appStartState, WorldMenu::AppStartState::IsFirstShow);
    shell->Show(nullptr);
    EXPECT_EQ(WorldMenu::appStartState, WorldMenu::AppStartState::AfterFirstShow);

    // Losing focus must leave the state alone; it is the return that sets it back to IsFirstShow.
    engine::Application::NotifyFocus(false);
    EXPECT_EQ(WorldMenu::appStartState, WorldMenu::AppStartState::AfterFirstShow);
    engine::Application::NotifyFocus(true);
    EXPECT_EQ(WorldMenu::appStartState, WorldMenu::AppStartState::IsFirstShow) << "coming back counts as a start";
}

TEST_F(WorldMenuTest, AButtonWhoseScreenIsNotThereYetLeavesThePlayerOnTheMap) {
    shell->Show(nullptr);
    shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    Step();

    // A new player's guild is disabled, so the press must change neither the screen nor the
    // display over the map.
    for (ButtonEx* button : {shell->guildButton.Get()}) {
        SCOPED_TRACE(button->GetNode().Name());
        Press(*button);
        EXPECT_EQ(shell->GetCurrentScreen(), Screen::Play);
        EXPECT_TRUE(shell->IsOnMap());
    }
}

/// A menu of one game mode, open over the play screen until it is closed.
struct ModeMenu {
    Node* root;
    bool open = true;
    int closes = 0;

    void RegisterWith(WorldMenu& shell) {
        // The callbacks hold this object's address, so it must neither move nor go away while the
        // shell may still call them.
        shell.RegisterPlayMenu(
            *root, [this] { return open; },
            [this] {
                // Counts each call, even on a menu that is already closed, so a count of 1 means
                // that the shell closed it exactly once.
                ++closes;
                open = false;
            });
    }
};

TEST_F(WorldMenuTest, APressThatSlidesOffItsButtonDoesNothing) {
    shell->Show(nullptr);
    shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    ModeMenu mode{&Node::Create("Mode")};
    mode.RegisterWith(*shell);
    Step();

    ButtonEx& play = *shell->playButton;
    play.onDown();
    // Leaving the button before the release cancels the press, so the mode menu, which a working
    // press on Play would close, stays open.
    play.onExit();
    play.onUp();
    Step();
    EXPECT_EQ(mode.closes, 0);

    // No second onDown is sent: re-entering revives the earlier press, and the release then
    // counts.
    play.onEnter();
    play.onUp();
    Step();
    EXPECT_EQ(mode.closes, 1) << "coming back onto the button makes the press live again";
}

TEST_F(WorldMenuTest, PlayClosesTheOpenPlayMenusAndForgetsReleasedOnes) {
    shell->Show(nullptr);
    Step();
    // Unlike ModeMenu, this one counts a close only while it is open, so the counts stay at 1
    // however often the shell asks closed menus to close.
    struct Mode {
        Node* root;
        bool open = true;
        int closes = 0;
    };
    Mode gone{&Node::Create("Gone")};
    Mode first{&Node::Create("First")};
    Mode second{&Node::Create("Second")};
    for (Mode* mode : {&gone, &first, &second}) {
        shell->RegisterPlayMenu(
            *mode->root, [mode] { return mode->open; },
            [mode] {
                // As the mode menus' frame does, a closed menu ignores another close.
                if (mode->open) {
                    ++mode->closes;
                }
                mode->open = false;
            });
    }
    // Only the node goes; the struct and its open flag, still true, remain. The shell therefore
    // has to notice the missing node, not a closed menu.
    gone.root->Destroy();
    Step();
    // The destroyed menu stays in the list until something asks about the menus. Reading PlayMenus
    // does not clear it out, but IsInSpecificGameModeMenu does, which takes the list from three to
    // two.
    EXPECT_EQ(shell->PlayMenus().size(), 3u);
    EXPECT_TRUE(shell->IsInSpecificGameModeMenu());
    EXPECT_EQ(shell->PlayMenus().size(), 2u) << "a query drops the released menu";

    shell->OnPlayButton();
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.closes, 1) << "the game-modes screen that Play brings back closes every mode menu";
    // The destroyed menu's flag is still true, so false here also shows that it is no longer
    // asked.
    EXPECT_FALSE(shell->IsInSpecificGameModeMenu());

    shell->CloseAllGameModeMenus();
    EXPECT_EQ(first.closes, 1);
    EXPECT_EQ(second.closes, 1);

    // Closing does not unregister a menu: both were still listed, and removing one leaves one.
    shell->RemovePlayMenu(*first.root);
    EXPECT_EQ(shell->PlayMenus().size(), 1u);
}

TEST_F(WorldMenuTest, ALockedGuildFadesItsHintOnceAtATime) {
    ASSERT_TRUE(shell->IsGuildDisabled()) << "a new player has no guild yet";
    shell->Show(nullptr);
    Step();
    Node& hint = shell->guildTooltipCanvasGroup->GetNode();

    Press(*shell->guildButton);
    EXPECT_TRUE(hint.IsActive());
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::Play);
    const engine::Label& text = Required(hint.GetComponentInChildren<engine::Label>());
    EXPECT_EQ(text.Text(), "Guilds open later") << "without a lock of the universe's, no level to name";
    StepSeconds(1);
    // Taken in the middle of the fade, as the mark for the next check. A restarted fade would lift
    // the alpha above it.
    const float faded = shell->guildTooltipCanvasGroup->Alpha();
    EXPECT_LT(faded, 1);
    Press(*shell->guildButton);
    EXPECT_LE(shell->guildTooltipCanvasGroup->Alpha(), faded) << "a second press does not start it over";

    // 200 steps of at least 0.02 s each, and never less than a frame.
    StepSeconds(8);
    EXPECT_FALSE(hint.IsActive());
    // With a lock in the universe the hint can name a level. The universe is given the address of
    // this local, so it is set back to null at the end of the test.
    Unlocks unlocks;
    unlocks.unlockGuilds.heroLevel = 8;
    progression.services.universe.unlocks = &unlocks;
    ASSERT_TRUE(shell->IsGuildDisabled()) << "a new player is below the guilds' level";
    Press(*shell->guildButton);
    EXPECT_TRUE(hint.IsActive()) << "after the fade a press starts a new one";
    EXPECT_EQ(text.Text(), "Guilds open at hero level 8");
    progression.services.universe.unlocks = nullptr;
}

// A line of the guild's chat that comes while the player is on the map marks the guild's button, which a look at the
// guild clears: the count is the guild chat's, which the bottom bar's badge reads every two seconds.
TEST_F(WorldMenuTest, TheGuildButtonsBadgeShowsTheGuildsNewLinesUntilThePlayerLooks) {
    // Kept in a named variable so that it lives until the end of the test.
    const SharedRedDots redDots(progression);
    shell->Show(nullptr);
    StepSeconds(0.5f);
    const RedDot& badge = Required(shell->guildButton->GetNode().GetComponentInChildren<RedDot>());
    EXPECT_FALSE(badge.IsShowingDot());

    Record().guild.guildChatRedDotCalculator.numNewEvents = 2;
    // Longer than the two seconds between readings, so at least one falls after the change.
    StepSeconds(2.5f);
    EXPECT_TRUE(badge.IsShowingDot()) << "two lines unread";

    Record().guild.guildChatRedDotCalculator.Reset();
    // The badge goes at the next reading too, not at the moment of the reset.
    StepSeconds(2.5f);
    EXPECT_FALSE(badge.IsShowingDot()) << "read";
}

TEST_F(WorldMenuTest, ShownAgainTheChestProgressKeepsTheChestItPlaced) {
    // The quest of the first world's end, whose reward is the chest that the progress bar shows.
    const LocationConfig* end = Record().locations.GetEndLocationForCurrentWorld(progression.Content(), false);
    for (const QuestInstancePtr& quest : Record().quests.GetAllQuestsNoAllocations()) {
        // A quest may have no config, so that is checked before the config is asked about its
        // location.
        if (quest->config != nullptr && quest->config->IsEndQuestLocation(end)) {
            ASSERT_TRUE(progression.progression->questsProgression->StartQuest(quest, false));
        }
    }
    shell->Show(nullptr);
    Step();
    ASSERT_TRUE(shell->HasActiveChestQuest()) << "the first world of the sample ends in a chest";
    const Node& root = Required(shell->chestProgressChestRoot.Get());
    ASSERT_EQ(root.ChildCount(), 1);
    // The id tells a kept chest from one that was made again, since the child count would be 1 in
    // both cases.
    const int placed = root.GetChild(0).InstanceId();

    // Hides the shell by its node, then lets a second pass, so that the next Show is a real return
    // from hidden.
    shell->GetNode().SetActive(false);
    StepSeconds(1);
    shell->Show(nullptr);
    Step();

    ASSERT_EQ(root.ChildCount(), 1);
    EXPECT_EQ(root.GetChild(0).InstanceId(), placed) << "the same chest is not made again from its template";
}

// The chest at the bar's end answers a tap: it shows what it holds, and how many battles of the world are left before
// it is earned.
TEST_F(WorldMenuTest, ATapOnTheChestProgressShowsWhatTheChestHoldsAndWhatEarnsIt) {
    const LocationConfig* end = Record().locations.GetEndLocationForCurrentWorld(progression.Content(), false);
    for (const QuestInstancePtr& quest : Record().quests.GetAllQuestsNoAllocations()) {
        if (quest->config != nullptr && quest->config->IsEndQuestLocation(end)) {
            // The quest has to be running before the shell is shown, or there is no active chest
            // quest for the bar to present.
            ASSERT_TRUE(progression.progression->questsProgression->StartQuest(quest, false));
        }
    }
    shell->Show(nullptr);
    Step();
    ASSERT_TRUE(shell->HasActiveChestQuest());
    int world = 0;
    int completed = 0;
    int total = 0;
    // Fills the three variables. The popup's number is worked out from them below: with 2 of 10
    // battles done it would be 8.
    Record().locations.GetCurrentProgressInWorld(progression.Content(), false, world, completed, total);

    // The chest's root carries a plain Button, so its click is raised directly, without the down
    // and up that Press sends.
    Required(shell->chestProgressChestRoot->GetComponent<engine::Button>()).onClick();
    StepSeconds(1);

    const LootNodePopup* contents = menus->Menus().GetLootNodePopup(false);
    // The popup may not have been created, so null is ruled out before it is asked whether it is
    // open. The assertion ends the test there, as the labels are read through the same pointer.
    ASSERT_TRUE(contents != nullptr && contents->IsOpen()) << "the chest's contents";
    std::vector<std::string> texts;
    for (const engine::Label* label : contents->GetNode().GetComponentsInChildren<engine::Label>()) {
        // Labels that are hidden or empty are left out, so a text counts only if the player could
        // see it.
        if (label->GetNode().IsActiveInHierarchy() && !label->Text().empty()) {
            texts.push_back(label->Text());
        }
    }
    EXPECT_THAT(texts, testing::Contains(testing::HasSubstr("Battles left: " + std::to_string(total - completed))));
    EXPECT_THAT(texts, testing::Contains(testing::HasSubstr("Gold"))) << testing::PrintToString(texts);
    const MessagePopup* told = menus->Menus().GetMessagePopup(false);
    // The tap is answered by the contents popup alone. A message popup that was never created
    // passes as well as a closed one.
    EXPECT_FALSE(told != nullptr && told->IsOpen());
}

TEST_F(WorldMenuTest, TheHeaderTakesTheWorldOfTheCameraDepthWithStrictThresholds) {
    // The thresholds are set to round numbers here, so the cases do not depend on the layout's own
    // values.
    shell->world2Position = 100;
    shell->world3Position = 200;
    shell->world4Position = 300;
    shell->world5Position = 400;
    const struct {
        float depth;
        int world;
    } cases[] = {{-50, 0}, {99.9f, 0}, {100, 1}, {200, 2}, {399, 3}, {400, 4}, {5000, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.depth);
        EXPECT_EQ(shell->GetWorldIndex(c.depth), c.world);
    }
}

TEST_F(WorldMenuTest, TheWorldButtonsFocusTheMiddleOfAWorldOrTheLastEndOfWorld) {
    const GameConfig& config = progression.Content();
    ASSERT_FALSE(config.worldLocations.empty());
    const auto& firstWorld = config.worldLocations.begin()->second;
    // An index below zero is treated like the first world. The middle is found by whole-number
    // division, so of five locations it is the one at index 2.
    EXPECT_EQ(shell->GetScrollToWorldLocation(-1), firstWorld[firstWorld.size() / 2]);
    EXPECT_EQ(shell->GetScrollToWorldLocation(0), firstWorld[firstWorld.size() / 2]);
    // The number of worlds is one past the last index, and there the last end of a world is
    // returned instead of a middle.
    EXPECT_EQ(shell->GetScrollToWorldLocation(static_cast<int>(config.worldLocations.size())),
              config.standardLocations.endOfWorld.back());
}

TEST_F(WorldMenuTest, AForcedNavigationIsClearedWhateverItNamed) {
    // The shell has to clear the request even though it names a popup and not one of its own
    // screens; otherwise it would still be pending after Show.
    ForceNavigation::ForceNavigate(typeid(QuitPopup), nullptr);
    shell->Show(nullptr);
    EXPECT_FALSE(ForceNavigation::IsForceNavigate());
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::Play);
}

TEST_F(WorldMenuTest, TheBackKeyWithAModeMenuOpenIsLeftToThatMenu) {
    shell->Show(nullptr);
    shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    ModeMenu mode{&Node::Create("Mode")};
    mode.RegisterWith(*shell);
    Step();
    // The open mode menu is what takes the shell out of its root, and the Escape below is tested
    // in that state.
    ASSERT_FALSE(shell->IsInMenuRoot());

    TestInput::PressKey(engine::KeyCode::Escape);
    Step();

    EXPECT_EQ(mode.closes, 0) << "the shell is not the play button while a mode menu is in front";
    // The popup may not exist yet, which also means that the player was not asked to quit.
    QuitPopup* quit = menus->Menus().GetQuitPopup(false);
    EXPECT_TRUE(quit == nullptr || !quit->IsOpen());
}

TEST_F(WorldMenuTest, ABackKeyThatClosesTheSettingsDoesNotAlsoAskToLeave) {
    shell->Show(nullptr);
    Step();
    SettingsMenu& settings = Required(menus->Menus().GetSettingsMenu());
    settings.Show({});
    StepSeconds(1);
    ASSERT_TRUE(settings.IsOpen());

    // One key press must have one effect. The shell is back in front once the settings close, so
    // it must not take the same press as a wish to quit. The second that follows gives a late
    // popup time to appear.
    TestInput::PressKey(engine::KeyCode::Escape);
    StepSeconds(1);

    EXPECT_FALSE(settings.IsOpen());
    QuitPopup* quit = menus->Menus().GetQuitPopup(false);
    EXPECT_TRUE(quit == nullptr || !quit->IsOpen());
}

TEST_F(WorldMenuTest, DuringABattleEnableLeavesTheShellHidden) {
    shell->Show(nullptr);
    shell->Disable();
    // The flag is static, so it is lowered right after the call and before the check. The second
    // Enable then shows that the flag alone kept the shell hidden.
    GlobalGameData::isInGame = true;
    shell->Enable();
    GlobalGameData::isInGame = false;
    EXPECT_FALSE(shell->IsOpen());

    shell->Enable();
    EXPECT_TRUE(shell->IsOpen());
}

TEST_F(WorldMenuTest, TheTopBarsHeroAndTheTopMenusQuestButtonGoThroughTheShell) {
    shell->Show(nullptr);
    TopBar& bar = Required(menus->Menus().TopBar());
    bar.Show();
    Step();

    // The bar's hero button has to switch the shell's current screen as well as open the profile;
    // the shell can then close the profile when it moves on.
    bar.OnRirozaButton();
    Step();
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::HeroProfile);
    const HeroProfileMenu* hero = menus->Menus().GetHeroProfileMenu(false);
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(hero->IsOpen());
    shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    Step();
    EXPECT_FALSE(hero->IsOpen()) << "the shell closes the hero profile for the next screen";

    // The quest button opens the quest overview and its first-time step is done.
    bar.topMenu->OnQuestOverviewButton();
    Step();
    // BattlePass is the screen that the shell reports while the quest overview is open.
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::BattlePass);
    const QuestOverviewMenu* quests = menus->Menus().GetQuestOverviewMenu(false);
    ASSERT_NE(quests, nullptr);
    EXPECT_TRUE(quests->IsOpen());
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::TutorialMenuWorldStep));

    // Pressed again, the button is the overview's back action.
    bar.topMenu->OnQuestOverviewButton();
    // The same button has to act on what is open now: it closes the overview and returns the shell
    // to Play.
    Step();
    EXPECT_FALSE(quests->IsOpen());
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::Play);
}

// Its header, pointers and lessons show only while the shell knows that the map is the screen in front.
TEST_F(WorldMenuTest, TheHeroProfilesBackGoesThroughTheShellToTheMap) {
    shell->Show(nullptr);
    TopBar& bar = Required(menus->Menus().TopBar());
    bar.Show();
    shell->ShowPlay(true, false, WorldMenu::DisplayMode::CampaignOverlay);
    Step();
    // Checked beforehand so that the false at the end means a return to the map and not a value
    // that never changed.
    ASSERT_FALSE(menus->Menus().IsInMenus()) << "the map is in front";

    bar.OnRirozaButton();
    Step();
    HeroProfileMenu& hero = Required(menus->Menus().GetHeroProfileMenu(false));
    ASSERT_TRUE(hero.IsOpen());
    EXPECT_TRUE(menus->Menus().IsInMenus());
    // Back is called on the profile itself, yet the shell's screen must change with it. If the
    // profile merely closed, IsInMenus could stay true over a visible map.
    hero.Back();
    StepSeconds(0.5f);

    EXPECT_FALSE(hero.IsOpen());
    EXPECT_EQ(shell->GetCurrentScreen(), Screen::Play);
    EXPECT_FALSE(menus->Menus().IsInMenus()) << "back on the map, as the shell knows";
}

}  // namespace
}  // namespace grix
