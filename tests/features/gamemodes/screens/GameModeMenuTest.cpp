/*
 * Drives a mode menu through showing, going back and closing, and counts the callbacks it makes on
 * the way. The fixture builds the menu from its XML template on the client's canvas and gives it a
 * close callback. Each test then shows it, feeds it a key, a click or a direct call, and reads the
 * nodes' active flags and the counters. Frames are stepped between most actions and checks, so
 * that the scene can take up what was asked.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "base/Require.h"
#include "engine/assets/Assets.h"
#include "engine/input/KeyCode.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/Button.h"
#include "features/gamemodes/screens/GameModeMenu.h"
#include "features/worldmenu/screens/WorldMenu.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/logic/SampleContent.h"
#include "support/logic/TestProgression.h"
#include "ui/framework/ModalComponent.h"

namespace grix {
namespace {

using engine::FrameLoop::Step;

/// A mode menu in the frame's own template on the menus' canvas of a running client.
class GameModeMenuTest : public testing::Test {
protected:
    GameModeMenuTest() {
        // Content goes in before Make, so that the progression handed to the menus is made over
        // filled content.
        SampleContent::Load(progression.Content());
        menus = std::make_unique<TestMenus>(progression.Make());
        const Node& blueprint = Required(engine::Assets::Load<Node>("ui/gamemodes/mode_menu.xml"));
        frame = &Required(engine::Instantiate(blueprint, &menus->SafeCanvas()).GetComponent<GameModeMenu>());
        frame->Init(menus->Menus(), nullptr, [this] { ++closes; });
        Step();
    }

    WorldMenu& Shell() { return Required(menus->Menus().WorldMenu()); }

    // Calls the click handler directly, without a pointer event, so the button's place on screen
    // and whatever covers it play no part. The node itself must carry the Button.
    static void Press(Node& node) {
        Required(node.GetComponent<engine::Button>()).onClick();
        Step();
    }

    TestProgression progression;
    std::unique_ptr<TestMenus> menus;
    // Not owned: it points into the node tree under the canvas of `menus`.
    GameModeMenu* frame = nullptr;
    int closes = 0;
};

TEST_F(GameModeMenuTest, AShownMenuIsAPlayMenuThatTheShellCloses) {
    EXPECT_FALSE(frame->GetNode().IsActive()) << "Init leaves it hidden";
    EXPECT_FALSE(Shell().IsInSpecificGameModeMenu());

    int backs = 0;
    frame->Show([&] { ++backs; });
    Step();
    EXPECT_TRUE(Required(frame->GetModalComponent()).IsOpen(false));
    EXPECT_TRUE(Shell().IsInSpecificGameModeMenu());
    EXPECT_EQ(frame->GetUiTrackingId(), "gamemode");

    Shell().CloseAllGameModeMenus();
    // No frame passes between the two calls, so the single count in `closes` can't depend on a
    // Step having run in between.
    Shell().CloseAllGameModeMenus();
    Step();
    EXPECT_FALSE(frame->GetNode().IsActive());
    EXPECT_FALSE(Shell().IsInSpecificGameModeMenu());
    EXPECT_EQ(closes, 1) << "a closed menu ignores a second close";
    EXPECT_EQ(backs, 0) << "closing is not going back";
}

TEST_F(GameModeMenuTest, TheBackKeyAndButtonGoBackOnceUnlessRefused) {
    // The first two flags set up a round and the rest are what it must yield. In the last row
    // `allowed` is false, yet the question must not be asked at all, so it is the custom handler
    // that leaves the menu open.
    const struct {
        const char* what;
        bool allowed;
        bool custom;
        int backs;
        int handled;
        bool open;
    } cases[] = {
        {"a plain back", true, false, 1, 0, false},
        {"a back that the menu refuses", false, false, 0, 0, true},
        {"the menu's own handler, which is asked alone", false, true, 0, 1, true},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool byKey : {true, false}) {
            SCOPED_TRACE(byKey ? "the back key" : "the back button");
            int backs = 0;
            int asked = 0;
            int handled = 0;
            GameModeMenu::BackHandler handler;
            if (c.custom) {
                handler = [&](GameModeMenu& menu) {
                    EXPECT_EQ(&menu, frame);
                    ++handled;
                };
            }
            frame->Show([&] { ++backs; },
                        [&, allowed = c.allowed] {
                            ++asked;
                            return allowed;
                        },
                        handler);
            Step();

            if (byKey) {
                TestInput::PressKey(engine::KeyCode::Escape);
            } else {
                Press(Required(frame->GetNode().Find("Header/BackButton")));
            }
            Step();

            EXPECT_EQ(backs, c.backs);
            EXPECT_EQ(handled, c.handled);
            EXPECT_EQ(asked, c.custom ? 0 : 1);
            EXPECT_EQ(frame->GetNode().IsActive(), c.open);
            // Two of the three cases leave the menu open, so it is closed here for the next
            // round's Show to start from a closed one.
            frame->Close();
            Step();
        }
    }
}

TEST_F(GameModeMenuTest, TheInfoButtonShowsTheToolTipUntilTappedOrClosed) {
    frame->Show({});
    Step();
    Node& toolTip = Required(frame->toolTip.Get());
    EXPECT_FALSE(toolTip.IsActive());

    Press(Required(frame->GetNode().Find("Header/InfoButton")));
    EXPECT_TRUE(toolTip.IsActive());
    Press(toolTip);
    EXPECT_FALSE(toolTip.IsActive());

    // No Step follows, so Back has to hide the tool tip within the call itself.
    frame->OnShowToolTipButton();
    frame->Back();
    EXPECT_FALSE(toolTip.IsActive());
}

}  // namespace
}  // namespace grix
