/*
 * Drives the play area through a full set of test menus and checks which of its two faces, the
 * list of modes or the map's overlay, stands after each way in and out. Tests on the fixture
 * mostly ask the shell for a face, step the frame loop so that the change takes hold, and then
 * read the navigation and the screen. The sound and slot tests build their own menus, because
 * their mixer or altered layout has to be in place before the menus are made. The last tests call
 * static helpers of the poster strip and of the lock text, with no menus at all.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "content/GameConfig.h"
#include "content/GameMode.h"
#include "content/world/DeepLink.h"
#include "content/world/LocationConfig.h"
#include "engine/assets/Assets.h"
#include "engine/device/DeviceClock.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/canvas/Label.h"
#include "features/gamemodes/screens/GameModesMenu.h"
#include "features/gamemodes/screens/GameModesMenuGameModeSection.h"
#include "features/gamemodes/screens/GameModesMenuUnlockablePanel.h"
#include "features/gamemodes/screens/PosterSection.h"
#include "features/treasurecaves/screens/TreasureCavesOverviewMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "presentation/sound/SoundPlayer.h"
#include "presentation/sound/SoundSetup.h"
#include "progress/UserProgressionData.h"
#include "progress/events/LiveEventProgressionData.h"
#include "progress/events/LiveEventType.h"
#include "progress/ftue/FtueProgressionData.h"
#include "progress/hero/HeroProgressionData.h"
#include "progress/locations/LocationsProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "progression/UserProgression.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MainNavigationMenus.h"
#include "ui/framework/MenuSystems.h"
#include "ui/framework/QuitPopup.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;
using DisplayMode = GameModesMenu::DisplayMode;

/// A running client's play area over the sample game, reached as the shell's play button reaches it.
class GameModesMenuTest : public testing::Test {
protected:
    // The order matters: the clock is fixed and the content loaded before the progression is made,
    // and the menus are made over that progression. The shell is shown last, with one step, so
    // each test starts from a shell that is already up.
    GameModesMenuTest() {
        engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        shell = &Required(menus->Menus().WorldMenu());
        navigation = &Required(menus->Menus().MainNavigationMenus());
        screen = &Required(navigation->GetPlayArea(), "the play area");
        shell->Show(nullptr);
        Step();
    }

    UserProgressionData& Record() { return progression.progression->userProgressionData; }

    // Puts the list of modes within reach. Without this unit a request for the list ends on the
    // map, so tests that need the list call this before ShowPlay.
    void CollectTheThirdUnit() {
        Record().units.AddUnit(&Required(progression.Content().standardUnits.thirdUnit), false, false);
    }

    // Returns a reference and so has no way to say "none": a mode without a slot throws, which
    // gtest reports as a failure of the test that asked.
    GameModesMenuUnlockablePanel& Slot(GameMode mode) {
        for (const Ref<GameModesMenuUnlockablePanel>& panel : screen->GetUnlockablePanels()) {
            if (panel->gameMode == mode) {
                return *panel;
            }
        }
        throw std::runtime_error("the screen has no slot for that mode");
    }

    // Declared before the menus, so it is destroyed after them: members go in reverse order, and
    // the menus are made over this progression. The three raw pointers below point at parts of the
    // menus and own nothing.
    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    WorldMenu* shell = nullptr;
    MainNavigationMenus* navigation = nullptr;
    GameModesMenu* screen = nullptr;
};

// The unit is taken out explicitly, so the test does not rest on what the sample player starts
// with. Whichever of the three faces is asked for, the answer has to be the map, with the list's
// root and the button to it both inactive.
TEST_F(GameModesMenuTest, APlayerWithoutTheThirdUnitAlwaysGetsTheMap) {
    Record().units.RemoveUnit(progression.Content().standardUnits.thirdUnit);
    for (const DisplayMode asked : {DisplayMode::GameModeScreen, DisplayMode::None, DisplayMode::CampaignOverlay}) {
        SCOPED_TRACE(static_cast<int>(asked));
        shell->ShowPlay(true, false, asked);
        Step();
        EXPECT_EQ(screen->GetDisplayMode(), DisplayMode::CampaignOverlay);
        EXPECT_TRUE(navigation->IsOnMap());
        EXPECT_FALSE(screen->contentRoot->IsActive());
        EXPECT_FALSE(Required(screen->gameModeButton.Get()).IsActive()) << "the list stays out of reach";
    }
}

TEST_F(GameModesMenuTest, PlayFromTheMapShowsTheListAndItsToggleGoesToTheMap) {
    CollectTheThirdUnit();
    shell->ShowPlay(true, false, DisplayMode::CampaignOverlay);
    Step();
    // The counterpart of the test above: on the same map, the button to the list shows once the
    // third unit is there.
    EXPECT_TRUE(Required(screen->gameModeButton.Get()).IsActive());

    shell->ShowPlay(false, true, DisplayMode::GameModeScreen);
    Step();
    EXPECT_TRUE(navigation->IsInGMS());
    EXPECT_TRUE(screen->IsShowingDisplayMode(DisplayMode::GameModeScreen));
    EXPECT_FALSE(screen->worldMenuOverlay->IsActive());
    // The two faces differ in the modal manager too: the list has a layer stack, while the map's
    // overlay, checked at the end, has none.
    EXPECT_NE(menus->Menus().modalManager.GetLayerStack(*screen), nullptr) << "the list stands on the stack";

    // None is a request without a face of its own. It must leave the current one standing, here
    // the list.
    screen->Show(DisplayMode::None);
    EXPECT_TRUE(screen->IsShowingDisplayMode(DisplayMode::GameModeScreen)) << "None keeps the face";

    screen->ToggleDisplayMode();
    Step();
    EXPECT_TRUE(navigation->IsOnMap());
    EXPECT_TRUE(screen->worldMenuOverlay->IsActive());
    EXPECT_EQ(menus->Menus().modalManager.GetLayerStack(*screen), nullptr) << "the map's overlay is no screen";
}

// The back key leads from the list to the map, also when the list was come back to from a mode's screen, and asks
// nothing on the way.
TEST_F(GameModesMenuTest, TheBackKeyLeadsFromTheListToTheMap) {
    // Runs the same key press twice, from a list opened by the play button and from one returned
    // to out of the caves, since coming back could leave the screen in another state than opening
    // it afresh.
    CollectTheThirdUnit();
    for (const bool backFromAMode : {false, true}) {
        SCOPED_TRACE(backFromAMode ? "back from the caves" : "from the play button");
        shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
        Step();
        if (backFromAMode) {
            screen->ToTreasureCaves();
            // Opening and closing the caves each get a full second of frames, so that the check
            // for an open menu and the key press do not fall into the middle of a change.
            engine::FrameLoop::StepSeconds(1);
            TreasureCavesOverviewMenu& caves = Required(menus->Menus().GetTreasureCavesOverviewMenu(false));
            ASSERT_TRUE(caves.IsOpen());
            caves.Back();
            engine::FrameLoop::StepSeconds(1);
        }
        // Makes sure the key is pressed on the list. Without it, a round that had already slipped
        // to the map would pass the checks below for the wrong reason.
        ASSERT_TRUE(navigation->IsInGMS());

        TestInput::PressKey(engine::KeyCode::Escape);
        engine::FrameLoop::StepSeconds(0.5f);
        // The popup may never have been made, so null counts as "not asked" just as a closed popup
        // does.
        const QuitPopup* quit = menus->Menus().GetQuitPopup(false);
        EXPECT_TRUE(quit == nullptr || !quit->IsOpen()) << "the list leads to the map";
        EXPECT_TRUE(navigation->IsOnMap());
        EXPECT_TRUE(screen->worldMenuOverlay->IsActive()) << "with the way back to the list";
    }
}

TEST_F(GameModesMenuTest, ALinkToAModeOrToTheBountyMobsLeadsThroughTheList) {
    CollectTheThirdUnit();
    // The bounty mobs' menu is not there yet: its link stays on the list. The bounties' and the crusade's open from it.
    const struct {
        DeepLink::DeepLinkPart part;
        bool modeMenuOpens;
    } cases[] = {{DeepLink::DeepLinkPart::Bounties, true},
                 {DeepLink::DeepLinkPart::BountyMobs, false},
                 {DeepLink::DeepLinkPart::Underworld, true}};
    // Each round goes back to the map first, so a link cannot profit from the list or the mode's
    // menu that the round before left open.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        shell->ShowPlay(true, false, DisplayMode::CampaignOverlay);
        Step();
        ASSERT_TRUE(navigation->IsOnMap());
        EXPECT_TRUE(menus->Menus().NavigateTo(DeepLink::Create(c.part)));
        Step();
        // The two checks are opposites: after a link the player is either in the mode's own menu
        // or on the list. NavigateTo returns true in both cases, so its result alone does not tell
        // them apart.
        EXPECT_EQ(shell->IsInSpecificGameModeMenu(), c.modeMenuOpens);
        EXPECT_EQ(navigation->IsInGMS(), !c.modeMenuOpens);
    }
}

// The player has the third unit, which opens the list, but has not met what these three modes ask
// for. Each slot must then have no section, an active lock and some text on it. The text is only
// checked for not being empty, so its wording can change freely.
TEST_F(GameModesMenuTest, ALockedModeShowsWhatItWaitsForAndLoadsNothing) {
    CollectTheThirdUnit();
    shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
    Step();

    for (const GameMode mode : {GameMode::DwarvenDwellings, GameMode::Bounties, GameMode::Crusade}) {
        SCOPED_TRACE(static_cast<int>(mode));
        GameModesMenuUnlockablePanel& slot = Slot(mode);
        ASSERT_FALSE(slot.IsUnlocked());
        EXPECT_EQ(slot.GetSection(), nullptr);
        const Node& lock = Required(slot.GetNode().Find("Lock"));
        EXPECT_TRUE(lock.IsActive());
        EXPECT_FALSE(Required(lock.Find("Locked")->GetComponent<engine::Label>()).Text().empty());
    }
    // Turns true in the next test, where the caves are unlocked and have a section.
    EXPECT_FALSE(screen->NeedsDLC());
}

TEST_F(GameModesMenuTest, AModeUnlocksOnceAndItsSectionComesAndGoesWithTheList) {
    CollectTheThirdUnit();
    // The caves open once the campaign's sixth location is won and the hero has their level.
    Record().locations.CompleteEncounter(progression.Content().GetLocation("world1_ms_0060"), LiveEventType::Unknown,
                                         0);
    // The level comes from the content's own criteria, and max only ever raises it: a hero already
    // above the minimum keeps the level. All this is done before ShowPlay, so the list opens on a
    // record that already meets the criteria.
    const LocationConfig& cavesPlace = Required(progression.Content().standardLocations.treasureCaves);
    if (cavesPlace.unlockCriteria) {
        Record().hero.level = std::max(Record().hero.level, cavesPlace.unlockCriteria->minHeroLevel);
    }
    shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
    Step();

    // This reference is used across the hide and the show below: the slot itself stays, and only
    // the section inside it goes and comes back.
    GameModesMenuUnlockablePanel& caves = Slot(GameMode::DwarvenDwellings);
    ASSERT_TRUE(caves.IsUnlocked());
    ASSERT_NE(caves.GetSection(), nullptr);
    // The unlock is kept as a completed step in the player's record, not in the screen, so it
    // outlives a hidden list.
    EXPECT_TRUE(Record().ftue.IsStepCompleted(FtueStep::GmsTreasureCavesUnlocked)) << "its unlock played";
    EXPECT_TRUE(screen->NeedsDLC());

    screen->Hide();
    EXPECT_EQ(caves.GetSection(), nullptr) << "a hidden list keeps no section";
    screen->Show(DisplayMode::GameModeScreen);
    ASSERT_NE(caves.GetSection(), nullptr);
}

// Closes a mode's menu twice. The first round shows that the list comes back from hidden. The
// second sets a callback that raises a flag, closes again and then presses play: the flag would
// rise if the shell still held on to the closed menu.
TEST_F(GameModesMenuTest, AModeMenuClosingBringsTheListBack) {
    CollectTheThirdUnit();
    shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
    Step();
    screen->Hide();
    shell->SetShowCurrentPlayMenuCallback([] {});

    screen->OnGameModeSpecificMenuClosed();
    Step();
    EXPECT_TRUE(screen->IsShowingDisplayMode(DisplayMode::GameModeScreen));
    bool reopened = false;
    shell->SetShowCurrentPlayMenuCallback([&] { reopened = true; });
    screen->OnGameModeSpecificMenuClosed();
    shell->ShowPlay(false, true, DisplayMode::GameModeScreen);
    EXPECT_FALSE(reopened) << "the closed mode menu is forgotten";
}

// A mode's menu plays the modes' own mix; back on the list the menus' mix returns, and the list's toggle to the map
// brings the map's mix and its overlay back.
TEST(GameModesMenuSound, TheListAndTheMapTakeTheirMixBackAfterAModeMenu) {
    // Does not use the fixture, because the sound player and its setup are handed to the menus
    // when these are constructed, and the fixture makes its menus without them.
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    // Both files are added before the Load below, which reads the setup that names the mixer. The
    // setup names the snapshots for the map and the menus only. "Modes" is in the mixer, but in
    // this test nothing but the direct call further down selects it.
    engine::Assets::AddFile("sound/mixer.json", R"({"$type": "AudioMixer", "groups": {"Master": {}},
        "snapshots": {"Default": {}, "Map": {}, "Menus": {}, "Modes": {}}})");
    engine::Assets::AddFile("sound/setup.json", R"({"$type": "SoundSetup", "mixer": "sound/mixer.json",
        "mapAudioMixerSnapshot": "Map", "mainMenuAudioMixerSnapshot": "Menus"})");
    const SoundSetup& setup = Required(engine::Assets::Load<SoundSetup>("sound/setup.json"));
    SoundPlayer& sound = Node::Create("Sounds").AddComponent<SoundPlayer>();
    sound.Init(&progression.Test().settings, setup.mixer, &setup);
    UserProgression& made = progression.Make();
    made.userProgressionData.units.AddUnit(&Required(progression.Content().standardUnits.thirdUnit), false, false);
    TestMenus menus(made, MenuRootServices{.soundPlayer = &sound, .soundSetup = &setup}, &progression.Test().settings);
    WorldMenu& shell = Required(menus.Menus().WorldMenu());
    GameModesMenu& screen = Required(Required(menus.Menus().MainNavigationMenus()).GetPlayArea());
    shell.Show(nullptr);
    shell.ShowPlay(true, false, DisplayMode::GameModeScreen);
    Step();
    ASSERT_EQ(sound.GetActiveMixerSnapshot(), "Menus");

    // As a mode's menu opens from its panel: the list hides and the menu plays its own mix.
    screen.Hide();
    // Set by hand in place of a real mode's menu. As the mix is now neither of the list's nor of
    // the map's, the later "Menus" can only come from the list's return and is not left over from
    // before.
    sound.SetMixerSnapshot("Modes", 0);
    Step();
    screen.OnGameModeSpecificMenuClosed();
    Step();
    EXPECT_TRUE(screen.IsShowingDisplayMode(DisplayMode::GameModeScreen));
    EXPECT_EQ(sound.GetActiveMixerSnapshot(), "Menus");

    // The list's toggle leads on to the map.
    screen.ToggleDisplayMode();
    Step();
    EXPECT_TRUE(screen.IsShowingDisplayMode(DisplayMode::CampaignOverlay));
    // Asks about the whole hierarchy, which is stricter than IsActive: an overlay switched on
    // under a hidden parent would fail here.
    EXPECT_TRUE(screen.worldMenuOverlay->IsActiveInHierarchy());
    EXPECT_EQ(sound.GetActiveMixerSnapshot(), "Map");
}

// Asking for either mode must do nothing visible, so the list is checked straight after the call,
// without a step.
TEST_F(GameModesMenuTest, ToGameModeLeavesTheListForModesThatOpenOnlyFromPosters) {
    CollectTheThirdUnit();
    shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
    Step();
    for (const GameMode mode : {GameMode::TreasureHunt, GameMode::BossArena}) {
        screen->ToGameMode(mode);
        EXPECT_TRUE(screen->IsShowingDisplayMode(DisplayMode::GameModeScreen));
    }
}

TEST_F(GameModesMenuTest, WithoutEventsThePosterStripHoldsThreePlacesToCome) {
    CollectTheThirdUnit();
    shell->ShowPlay(true, false, DisplayMode::GameModeScreen);
    Step();
    PosterSection& posters = Required(screen->GetLiveEventsSection());
    EXPECT_TRUE(posters.CurrentPosters().empty());
    // The strip has no posters, yet its root has exactly three children: the places to come are
    // nodes in the strip, but are not counted among the current posters.
    EXPECT_EQ(posters.liveEventsRoot->ChildCount(), 3);
    EXPECT_EQ(screen->GetFirstActiveRainbowEvent(), nullptr);
}

// Builds the screen from a changed template, in which the crusade's slot is inactive, and checks
// that the screen leaves that slot out of its panels.
TEST(GameModesMenuSlots, ASlotThatTheTemplateHidesIsNoSlotOfTheScreen) {
    engine::DeviceClock::Set(DateTime(2030, 5, 1, 12, 0, 0));
    TestProgression progression;
    SampleContent::Load(progression.Content());
    const std::string path = "ui/gamemodes/game_modes_menu.xml";
    std::string layout = Required(engine::Assets::ReadFile(path).get());
    const std::string crusade = R"(<Include name="CrusadeSlot")";
    const std::size_t at = layout.find(crusade);
    // Has to stop the test here: with npos, the position worked out below would wrap round and the
    // attribute would land in the wrong place or throw.
    ASSERT_NE(at, std::string::npos);
    // Goes in right behind the name, still inside the tag, so it reads <Include name="CrusadeSlot"
    // active="false" and whatever attributes follow stay as they were.
    layout.insert(at + crusade.size(), R"( active="false")");
    // Added under the template's own path, and before the menus are made, so that the screen is
    // built from the changed layout.
    engine::Assets::AddFile(path, layout);
    TestMenus menus(progression.Make());
    const GameModesMenu& screen = Required(Required(menus.Menus().MainNavigationMenus()).GetPlayArea());

    // The arena's slot is the control: if the screen had no panels at all, the check on the
    // crusade alone would pass.
    bool crusadeSlot = false;
    bool pvpSlot = false;
    for (const Ref<GameModesMenuUnlockablePanel>& panel : screen.GetUnlockablePanels()) {
        crusadeSlot = crusadeSlot || panel->gameMode == GameMode::Crusade;
        pvpSlot = pvpSlot || panel->gameMode == GameMode::Pvp;
    }
    EXPECT_FALSE(crusadeSlot);
    EXPECT_TRUE(pvpSlot) << "the shown slots are kept";
}

TEST(PosterSectionLists, CompareOnlyThePostersThatAreShown) {
    std::vector<std::shared_ptr<LiveEventProgressionData>> events;
    std::vector<PosterSection::PrioritizedLiveEvent> shown;
    for (int index = 0; index < 5; ++index) {
        events.push_back(std::make_shared<LiveEventProgressionData>());
        shown.emplace_back().liveEvent = events.back();
    }
    // The copy shares the same event pointers, so the two lists are equal until index 3 is given
    // another event.
    std::vector<PosterSection::PrioritizedLiveEvent> changed = shown;
    changed[3].liveEvent = std::make_shared<LiveEventProgressionData>();

    // The last argument is how many posters are shown. With 2 only the first two count, and the
    // change at index 3 goes unnoticed; with 4 it is in range and the lists differ. 0 sets no
    // limit.
    EXPECT_TRUE(PosterSection::ComparePosterListsEqual(&shown, &changed, 2)) << "the fourth is not built";
    EXPECT_FALSE(PosterSection::ComparePosterListsEqual(&shown, &changed, 0)) << "0 builds every poster";
    EXPECT_FALSE(PosterSection::ComparePosterListsEqual(&shown, &changed, 4));
    EXPECT_TRUE(PosterSection::ComparePosterListsEqual(nullptr, nullptr, 3));
    EXPECT_FALSE(PosterSection::ComparePosterListsEqual(&shown, nullptr, 3));
    // The one poster that is left still matches, so only the length can tell the lists apart: two
    // are shown, and this list can fill just one place.
    changed.resize(1);
    EXPECT_FALSE(PosterSection::ComparePosterListsEqual(&shown, &changed, 2)) << "fewer than shown differ";
}

TEST(PosterSectionLists, CandidatesOfEqualKeysKeepTheOrderInWhichTheyWereGathered) {
    // Enough candidates that a sort which is not stable moves equal ones, as a strip of many events and offers has.
    std::vector<std::shared_ptr<LiveEventProgressionData>> events;
    std::vector<PosterSection::PrioritizedLiveEvent> posters;
    // Repeated over 60 posters, the six keys give ten of 0 seconds, twenty of 2 and thirty of 3.
    // Sorted, the posters of key 0 have to be those gathered at 3, 9, 15 and so on, followed by
    // those of key 2 from 1, 5, 7, 11.
    const std::vector<int> keySeconds = {3, 2, 3, 0, 3, 2};
    for (int index = 0; index < 60; ++index) {
        events.push_back(std::make_shared<LiveEventProgressionData>());
        PosterSection::PrioritizedLiveEvent& poster = posters.emplace_back();
        poster.liveEvent = events.back();
        poster.timeUntilNextAttempt = TimeSpan::FromSeconds(keySeconds[index % keySeconds.size()]);
    }
    PosterSection::SortPosters(posters);

    ASSERT_EQ(posters.size(), events.size());
    // Comparing neighbours is enough, as both orders carry over from one pair to the next.
    for (size_t index = 1; index < posters.size(); ++index) {
        const PosterSection::PrioritizedLiveEvent& before = posters[index - 1];
        const PosterSection::PrioritizedLiveEvent& after = posters[index];
        ASSERT_LE(before.timeUntilNextAttempt, after.timeUntilNextAttempt) << "smaller keys first, at " << index;
        if (before.timeUntilNextAttempt == after.timeUntilNextAttempt) {
            // Finds the place where a poster was gathered by the identity of its event. Every
            // poster has an event object of its own, so the place is unambiguous.
            const auto gathered = [&events](const PosterSection::PrioritizedLiveEvent& poster) {
                return std::ranges::find(events, poster.liveEvent) - events.begin();
            };
            EXPECT_LT(gathered(before), gathered(after)) << "equal keys in the order gathered, at " << index;
        }
    }
}

TEST(PosterSectionGuildBoss, TheHpLeftInPercentHoldsForBossesOfAnySize) {
    EXPECT_EQ(PosterSection::BossHpLeftInPercent(50, 200), 25);
    EXPECT_EQ(PosterSection::BossHpLeftInPercent(199, 200), 99) << "rounded down";
    // 25,000,000 times 100 is 2.5 billion, more than a signed 32-bit integer holds
    // (2,147,483,647), so the product needs a wider type. The true value is 83.3, rounded down to
    // 83.
    EXPECT_EQ(PosterSection::BossHpLeftInPercent(25'000'000, 30'000'000), 83) << "past 21 million HP";
    EXPECT_EQ(PosterSection::BossHpLeftInPercent(2'000'000'000, 2'000'000'000), 100);
    // A maximum of 0 has to be answered before any division, and the result is 0 whatever HP is
    // passed as left.
    EXPECT_EQ(PosterSection::BossHpLeftInPercent(10, 0), 0) << "a boss without HP";
}

TEST(GameModesMenuLockText, NamesTheCampaignBelowHeroLevelOne) {
    Node& node = Node::Create("Text");
    engine::Label& label = node.AddComponent<engine::Label>();
    // Level 0 means that no hero level is asked for, so the text points to the campaign. From a
    // real level, such as 12, the text names the number.
    GameModesMenu::SetGameModeLocked(label, 0);
    EXPECT_EQ(label.Text(), "Unlocks as you go on with the campaign");
    GameModesMenu::SetGameModeLocked(label, 12);
    EXPECT_EQ(label.Text(), "Unlocks at hero level 12");
    // No menu owns this node, so the test destroys it itself.
    node.Destroy();
}

}  // namespace
}  // namespace grix
