/*
 * Presses keys, moves fingers and steps frames, then checks the settings, player data, sent
 * requests and popups that follow. The shortcut tests need something to call the global input's
 * update each frame, which a small component on a node of its own does. Navigation blockers are
 * counted by id and may time out. The rest covers touch tracking, where each step is followed by
 * an explicit update, a one-shot timer and a component that blocks menu input.
 */
#include <gtest/gtest.h>

#include "base/Json.h"
#include "content/GameConfig.h"
#include "content/items/ChestConfig.h"
#include "content/units/UnitTypeConfig.h"
#include "content/units/UnitUpgradeTableConfig.h"
#include "core/text/Localization.h"
#include "core/text/LocalizationUtil.h"
#include "core/time/Timer.h"
#include "engine/assets/Assets.h"
#include "engine/scene/FrameLoop.h"
#include "features/debug/logic/DebugProgression.h"
#include "features/encounters/logic/EncounterProgression.h"
#include "messages/requests/events/DeveloperRequests.h"
#include "progress/UserProgressionData.h"
#include "progress/inbox/InboxProgressionData.h"
#include "progress/items/ItemProgressionData.h"
#include "progress/small/DebugProgressionData.h"
#include "progress/units/UnitProgressionData.h"
#include "sdk/events/GameEvent.h"
#include "settings/Settings.h"
#include "support/TestLog.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/MessagePopup.h"
#include "ui/framework/NotificationView.h"
#include "ui/input/GlobalInput.h"
#include "ui/input/MenuInputBlocker.h"
#include "ui/input/ZTInput.h"

namespace grix {
namespace {

using engine::KeyCode;
namespace FrameLoop = engine::FrameLoop;

/// Calls the global input where the composition root would, before the menus.
class InputDriver : public Component {
public:
    // Set right after the component is added and before a frame runs, because OnFrame uses it
    // without a check.
    GlobalInput* input = nullptr;

protected:
    void OnFrame() override { input->Update(); }
};

struct InputStage {
    // The input is given references to the settings and the menus, so it is declared after them
    // and destroyed before them.
    TestMenus menus;
    std::unique_ptr<Settings> settings = Settings::CreateAndLoad();
    GlobalInput input;

    explicit InputStage(BuildType buildType) {
        input.Init(*settings, menus.Menus(), buildType);
        // The driver keeps the address of `input`, so a stage has to stay where it was built and
        // must not be moved.
        Node::Create("Input").AddComponent<InputDriver>().input = &input;
    }

    /// A developer build's input over a running player's progression.
    InputStage(TestProgression& progression, UserProgression& facade) {
        input.Init(*settings, menus.Menus(), BuildType::Dev, progression.services.services.get(), &facade,
                   &progression.Content(), nullptr);
        Node::Create("Input").AddComponent<InputDriver>().input = &input;
    }
};

TEST(GlobalInput, DeveloperKeysWorkOnlyInDeveloperBuilds) {
    const struct {
        BuildType buildType;
        bool flips;
    } cases[] = {{BuildType::Dev, true}, {BuildType::Qa, false}, {BuildType::Live, false}};

    for (const auto& c : cases) {
        SCOPED_TRACE(EnumName(c.buildType));
        InputStage stage(c.buildType);
        const bool cheats = stage.settings->IsCheatMode();

        TestInput::PressKey(KeyCode::F6);

        // The inequality works as an exclusive or: with `flips` true the expected value is the
        // opposite of `cheats`, with false it is `cheats` itself.
        EXPECT_EQ(stage.settings->IsCheatMode(), cheats != c.flips);
    }
}

// The offset adds up over the presses: 3600 for the plain key, 60 more with shift makes 3660, and
// a day of 86400 with control makes 90060.
TEST(GlobalInput, KeypadPlusTravelsAnHourAMinuteOrADay) {
    TestProgression progression;
    UserProgression& facade = progression.Make();
    const InputStage stage(progression, facade);
    // A reference into the player's data, so that each check reads the present value and not a
    // copy from before the presses.
    const int64_t& offset = progression.Player().debug.offsetBySeconds;

    TestInput::PressKey(KeyCode::KeypadPlus);
    EXPECT_EQ(offset, 3600);

    engine::Input::Inject(engine::KeyEvent{.key = KeyCode::LeftShift, .down = true});
    TestInput::PressKey(KeyCode::KeypadPlus);
    EXPECT_EQ(offset, 3660);
    // Shift is let go before control goes down, so that the next press has one modifier and not
    // both.
    engine::Input::Inject(engine::KeyEvent{.key = KeyCode::LeftShift, .down = false});
    engine::Input::Inject(engine::KeyEvent{.key = KeyCode::LeftControl, .down = true});
    TestInput::PressKey(KeyCode::KeypadPlus);
    EXPECT_EQ(offset, 3660 + 86400);
    engine::Input::Inject(engine::KeyEvent{.key = KeyCode::LeftControl, .down = false});
    // Runs a frame so that the release of control is taken in before the test ends.
    FrameLoop::Step();
}

/// Holds the modifier down while the key is pressed.
void PressWith(KeyCode modifier, KeyCode key) {
    engine::Input::Inject(engine::KeyEvent{.key = modifier, .down = true});
    TestInput::PressKey(key);
    engine::Input::Inject(engine::KeyEvent{.key = modifier, .down = false});
    // Without this frame the release would still be waiting when the caller presses its next key.
    FrameLoop::Step();
}

// G alone adds gold, by an amount the test leaves open, and shift with G takes it down to exactly
// 0, whatever was there before.
TEST(GlobalInput, CurrencyKeysAddAndClearCurrencies) {
    TestProgression progression;
    UserProgression& facade = progression.Make();
    const InputStage stage(progression, facade);
    const ItemProgressionData& items = progression.Player().items;
    const ItemConfig* gold = &Required(progression.Content().standardItems.goldItem);
    const int before = items.GetAmountOf(gold);
    TestInput::PressKey(KeyCode::G);
    EXPECT_GT(items.GetAmountOf(gold), before);
    PressWith(KeyCode::LeftShift, KeyCode::G);
    EXPECT_EQ(items.GetAmountOf(gold), 0);
}

// Presses the same shortcut twice, first with cheats off, where nothing may be sent, then with
// cheats on. The gift goes out as one request and isn't put into the inbox locally, so the inbox
// is still empty at the end.
TEST(GlobalInput, TheTestRewardIsAChestGiftOfTheBackEndOfContentIdsAndOnlyWithCheatsOn) {
    TestProgression progression;
    UnitTypeConfig& elfling = progression.Test().AddUnit("unit_elfling", UnitElement::GREEN);
    UnitTypeConfig& third = progression.Test().AddUnit("unit_third", UnitElement::BLUE);
    // A creature at its last rank, whose stones the chest turns into keys.
    UnitTypeConfig& fox = progression.Test().AddUnit("unit_fox", UnitElement::RED);
    // The table has a single rank, so a newly added fox is already at its last; the ASSERT below
    // makes sure of that before the gift is checked.
    fox.upgradeTable = UnitUpgradeTableConfig{.ranks = {UnitUpgradesConfig{}}};
    ChestConfig chest{.id = "chest_wood"};
    progression.Content().standardUnits.elfling = &elfling;
    progression.Content().standardUnits.thirdUnit = &third;
    // The content keeps the address of this local chest, so the chest has to live as long as the
    // input may use it.
    progression.Content().standardChests.defaultChest = &chest;
    UserProgression& facade = progression.Make();
    progression.Player().units.AddUnit(&fox, true, false);
    ASSERT_TRUE(progression.Player().units.IsCreatureMaxedOut(&fox));
    InputStage stage(progression, facade);

    stage.settings->SetCheatMode(false);
    PressWith(KeyCode::LeftShift, KeyCode::J);
    EXPECT_TRUE(progression.Sent().empty()) << "cheats off";
    EXPECT_TRUE(progression.Player().inbox.GetRewardResultsWithContent(InboxOrder::Oldest).empty());

    stage.settings->SetCheatMode(true);
    PressWith(KeyCode::LeftShift, KeyCode::J);
    const std::vector<const GameEvent*> sent = progression.Sent();
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0]->gameEventType, "CHEAT__ADD_GIFT");
    // The request travels as JSON text in the event, so it is parsed back before its fields are
    // compared.
    const auto gift = FromJson<AddGiftRequestDto>(sent[0]->eventData.text);
    EXPECT_EQ(gift.chestId, "chest_wood");
    std::vector<std::string> items;
    for (const ItemAmountDto& item : gift.items) {
        items.push_back(item.itemId);
    }
    // The order counts here: the third unit's gem, then the elfling's, then the fox's.
    EXPECT_EQ(items, (std::vector<std::string>{third.gem->id, elfling.gem->id, fox.gem->id}));
    // Sizes 2, 3, 4, 5 and 6 make five drafts, and the last one holds six items.
    ASSERT_EQ(gift.drafts.size(), 5U) << "drafts of 2 to 6 items";
    EXPECT_EQ(gift.drafts.back().items.size(), 6U);
    EXPECT_EQ(gift.drafts.back().items[1].itemId, third.gem->id);
    EXPECT_TRUE(progression.Player().inbox.GetRewardResultsWithContent(InboxOrder::Oldest).empty())
        << "the back end holds the gift until it answers";
}

TEST(GlobalInput, ControlLSwitchesToTheNextLanguageAfterTheLastTheFirst) {
    InputStage stage(BuildType::Dev);
    int switches = 0;
    Tracked listener;
    LocalizationUtil::onLanguageChangedDebug.Subscribe(&listener, [&] { ++switches; });
    const std::vector<Localization::Language>& languages = Localization::GetAllLanguages();
    ASSERT_FALSE(languages.empty());
    const std::string first = Localization::CurrentLanguage();

    // As many presses as there are languages lead once round the list from any starting point.
    // With three, a start at the second goes to the third, the first and back to the second. Each
    // press must report exactly one change.
    for (size_t press = 1; press <= languages.size(); ++press) {
        PressWith(KeyCode::LeftControl, KeyCode::L);
        EXPECT_EQ(switches, static_cast<int>(press));
    }
    EXPECT_EQ(Localization::CurrentLanguage(), first) << "once round the list is back at the start";
}

// Sends the events through the player's progression, so it also covers that Init subscribes to
// them. No driver is added and no frame runs, so the block must come and go within the event calls
// themselves.
TEST(GlobalInput, AStartingEncounterBlocksNavigationUntilItHasStarted) {
    TestProgression progression;
    UserProgression& facade = progression.Make();
    TestMenus menus;
    std::unique_ptr<Settings> settings = Settings::CreateAndLoad();
    GlobalInput input;
    input.Init(*settings, menus.Menus(), BuildType::Live, nullptr, &facade, nullptr, nullptr);

    facade.encounterProgression->onEncounterStarting();
    EXPECT_TRUE(input.IsNavigationBlocked(std::string(GlobalInput::NAV_BLOCKER_ID_ENCOUNTER_STARTING)));
    facade.encounterProgression->onEncounterStarted();
    EXPECT_FALSE(input.IsNavigationBlocked());
}

// One call covers one frame: F6 arrives in that frame and is ignored, and the frame after it has
// the keyboard back. A text field therefore has to repeat the call for as long as it is being
// edited.
TEST(GlobalInput, TextEntryTurnsTheShortcutsOffForTheNextFrame) {
    InputStage stage(BuildType::Dev);
    const bool cheats = stage.settings->IsCheatMode();

    stage.input.DisableKeyboardInput();
    engine::Input::Inject(engine::KeyEvent{.key = KeyCode::F6, .down = true});
    FrameLoop::Step();
    EXPECT_FALSE(stage.input.IsKeyboardInputEnabled());
    EXPECT_EQ(stage.settings->IsCheatMode(), cheats);

    FrameLoop::Step();
    EXPECT_TRUE(stage.input.IsKeyboardInputEnabled());
}

TEST(GlobalInput, AnUnansweredEncounterStartUnblocksNavigationAfterFiveSeconds) {
    InputStage stage(BuildType::Live);
    stage.input.OnEncounterStarting();
    EXPECT_EQ(stage.input.GetActiveNavigationBlockerId(), "start encounter");

    // 4.5 seconds is still within the five; one more makes 5.5, past them.
    FrameLoop::StepSeconds(4.5f);
    EXPECT_TRUE(stage.input.IsNavigationBlocked());
    FrameLoop::StepSeconds(1);
    EXPECT_FALSE(stage.input.IsNavigationBlocked());
    EXPECT_TRUE(TestLog::Contains("BlockerList GlobalNavigation blocker timed out: start encounter"));

    // A fresh start after the timeout blocks again, and this time the answer ends it at once.
    stage.input.OnEncounterStarting();
    stage.input.OnEncounterStarted();
    EXPECT_FALSE(stage.input.IsNavigationBlocked("start encounter"));
}

// Blocks of one id are counted, so the first removal returns false and leaves one in force, and
// the second returns true. An id that was never added also returns true, as it holds nothing back.
// No frame runs, so no timeout can interfere.
TEST(GlobalInput, ABlockerAddedTwiceNeedsTwoRemovals) {
    InputStage stage(BuildType::Live);
    stage.input.BlockNavigation("PostGameButtons", 2);
    stage.input.BlockNavigation("PostGameButtons", 1);

    EXPECT_FALSE(stage.input.EnableNavigation("PostGameButtons"));
    EXPECT_TRUE(stage.input.IsNavigationBlocked());
    EXPECT_TRUE(stage.input.EnableNavigation("PostGameButtons"));
    EXPECT_TRUE(stage.input.EnableNavigation("never added"));
}

TEST(GlobalInput, PopupsShowOnlyWhatHasText) {
    InputStage stage(BuildType::Live);
    MenuSystems& menus = stage.menus.Menus();
    int answers = 0;

    // Without text there is nothing to confirm, so the callback runs at once. Asking for the popup
    // with false then gives null, which shows that none was made on the way.
    GlobalInput::ShowPopup(menus, "", [&] { ++answers; });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(menus.GetMessagePopup(false), nullptr);

    // Of the three texts the middle one is skipped, which leaves two popups shown one after the
    // other. The first OK leads to the second, so the same popup object is still open, and the
    // next OK closes it.
    GlobalInput::ShowSegmentsPopups(menus, "segments", "", "spend events");
    MessagePopup& popup = *menus.GetMessagePopup();
    EXPECT_TRUE(popup.IsOpen());
    popup.OnOk();
    EXPECT_TRUE(popup.IsOpen());
    popup.OnOk();
    EXPECT_FALSE(popup.IsOpen());
}

// The start position stays at (10, 10) after the finger has moved to (12, 15). The third frame
// brings no events: the finger that ended is gone, and the remaining one has a delta of zero, not
// the (2, 5) of the frame before.
TEST(ZTInput, FollowsEachFingerFromWhereItBegan) {
    const auto finger = [](int id, Vector2 at, engine::TouchPhase phase) {
        engine::Input::Inject(engine::TouchEvent{.fingerId = id, .position = at, .phase = phase});
    };
    finger(1, {10, 10}, engine::TouchPhase::Began);
    finger(2, {50, 50}, engine::TouchPhase::Began);
    FrameLoop::Step();
    ZTInput::Update();
    finger(1, {12, 15}, engine::TouchPhase::Moved);
    finger(2, {50, 50}, engine::TouchPhase::Ended);
    FrameLoop::Step();
    ZTInput::Update();
    FrameLoop::Step();
    ZTInput::Update();

    ASSERT_EQ(ZTInput::touchCount, 1);
    EXPECT_EQ(ZTInput::touches[0].fingerId, 1);
    EXPECT_EQ(ZTInput::touches[0].startPosition, Vector2(10, 10));
    EXPECT_EQ(ZTInput::touches[0].delta, Vector2(0, 0));
}

TEST(ZTInput, TheMouseStandsInForAFinger) {
    std::vector<engine::TouchPhase> phases;
    // A failed ASSERT in here leaves only the lambda and not the test; the phases noted would then
    // be too few, and the comparison at the end fails too.
    const auto step = [&] {
        FrameLoop::Step();
        ZTInput::Update();
        ASSERT_EQ(ZTInput::touchCount, 1);
        EXPECT_EQ(ZTInput::touches[0].fingerId, -1);
        phases.push_back(ZTInput::touches[0].phase);
    };
    engine::Input::Inject(engine::MouseMoveEvent{{30, 40}});
    engine::Input::Inject(engine::MouseButtonEvent{.down = true});
    step();
    // Nothing is injected for these two frames, yet a held button reports Moved and no separate
    // phase for standing still.
    step();
    step();
    engine::Input::Inject(engine::MouseButtonEvent{.down = false});
    step();

    using engine::TouchPhase;
    EXPECT_EQ(phases,
              (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
}

// The calls add up to 0.4, 0.8 and 1.2, so the third passes the one second and returns true. The
// fourth returns false again: the end is reported once, and a caller that misses it has to ask
// IsRunning.
TEST(Timer, RunsOutOnce) {
    Timer timer;
    timer.Set(1);
    EXPECT_FALSE(timer.Update(0.4f));
    EXPECT_FALSE(timer.Update(0.4f));
    EXPECT_TRUE(timer.Update(0.4f));
    EXPECT_FALSE(timer.Update(0.4f));
    EXPECT_FALSE(timer.IsRunning());
}

// The catcher lies over the menu and takes the touches, so an enabled catcher means that input is
// blocked. Allowing input with a delay keeps it blocked for that time, and a block asked for
// meanwhile doesn't outlast it.
TEST(MenuInputBlocker, ABlockDuringTheDelayEndsWithIt) {
    // Registers the template in memory; the path has to be the same as in the Load below.
    engine::Assets::AddFile("tests/blocker.xml",
                            R"(<MenuInputBlocker blocker="#Catcher"><Touchable name="Catcher"/></MenuInputBlocker>)");
    MenuInputBlocker& blocker =
        engine::Instantiate(Required(engine::Assets::Load<MenuInputBlocker>("tests/blocker.xml")));
    const Touchable& catcher = *blocker.GetNode().Find("Catcher")->GetComponent<Touchable>();
    FrameLoop::Step();
    EXPECT_FALSE(catcher.IsEnabled());

    blocker.AllowInput(0.5f);
    blocker.BlockInput();
    // The catcher is compared after a frame has run, while IsBlockingInput is asked directly after
    // an update.
    FrameLoop::Step();
    EXPECT_TRUE(catcher.IsEnabled());
    blocker.Update(0.25f);
    EXPECT_TRUE(blocker.IsBlockingInput());
    // 0.25 and 0.3 make 0.55, past the delay of 0.5.
    blocker.Update(0.3f);
    FrameLoop::Step();
    EXPECT_FALSE(catcher.IsEnabled());

    // A status function that returns true blocks input by itself, with no call to BlockInput.
    blocker.SetStatusFunction([] { return true; });
    FrameLoop::Step();
    EXPECT_TRUE(catcher.IsEnabled());
}

}  // namespace
}  // namespace grix
