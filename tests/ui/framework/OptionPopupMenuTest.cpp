/*
 * Builds popups from their layout assets and checks what they show and which handlers they call.
 * An OptionPopupMenu gets the menus and its owner from Init and its buttons and position from
 * Setup, and is then shown; while it shows, it is a further layer of its owner in the modal stack.
 * The two message popups are checked without a stack, through the state and text of their named
 * nodes.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/render/Screen.h"
#include "engine/scene/FrameLoop.h"
#include "engine/ui/controls/Button.h"
#include "support/client/MenuStack.h"
#include "support/engine/TestInput.h"
#include "support/engine/UiStage.h"
#include "ui/framework/OptionPopupMenu.h"
#include "ui/framework/StandaloneMessagePopup.h"
#include "ui/widgets/buttons/CostButton.h"

namespace grix {
namespace {

using engine::KeyCode;
namespace FrameLoop = engine::FrameLoop;

// Reads the captions in child order. Children already marked destroyed are passed over, since a
// button replaced by a later Setup can still be listed. Each remaining child must have a label
// below it.
std::vector<std::string> Labels(const Node& container) {
    std::vector<std::string> labels;
    for (const Node* button : container.Children()) {
        if (!button->IsDestroyed()) {
            labels.push_back(button->GetComponentInChildren<Label>(true)->Text());
        }
    }
    return labels;
}

TEST(OptionPopupMenu, ListsItsButtonsAsALayerOfItsOwnerAndHidesOnBack) {
    TestMenus menus;
    TestScreen& guild = menus.AddScreen("Guild");
    guild.consumesBack = false;
    menus.Menus().modalManager.Show(guild, {}, 1000, false, true, false, false, ModalGroup::SlideUps);
    OptionPopupMenu& options = engine::Instantiate(
        Required(engine::Assets::Load<OptionPopupMenu>("ui/menus/option_popup_menu.xml")), &guild.GetNode());
    options.Init(menus.Menus(), guild);
    EXPECT_FALSE(options.GetNode().IsActive());

    std::string pressed;
    // The handler keeps the pointer to the name and not a copy, so only text that lives long
    // enough, such as these literals, may be passed.
    const auto press = [&](const char* name) { return [&pressed, name](CostButton&) { pressed = name; }; };
    // The second Setup has to replace the buttons and the position of the first: Promote is then
    // listed once and x is 40, not 0.
    options.Setup({{"Promote", press("promote"), OptionPopupMenu::ButtonColor::Yellow}}, {0, 0, 0});
    options.Setup({{"Promote", press("promote"), OptionPopupMenu::ButtonColor::Yellow},
                   {"Kick", press("kick"), OptionPopupMenu::ButtonColor::Red}},
                  {40, 60, 0});
    options.Show();
    FrameLoop::Step();

    const Node& buttons = *options.GetNode().FindDescendant("Buttons");
    EXPECT_EQ(Labels(buttons), (std::vector<std::string>{"Promote", "Kick"}));
    EXPECT_FLOAT_EQ(options.GetNode().Position().x, 40);
    // A reference to the live stack, so the size read after the back key is the new one.
    const auto& stack = menus.Menus().modalManager.Stack();
    ASSERT_EQ(stack.size(), 2u);
    // The list's layer names the guild screen as its modal, and lies in Popups although its owner
    // was shown in SlideUps.
    EXPECT_EQ(stack[1].modal.Get(), &guild);
    EXPECT_EQ(stack[1].group, ModalGroup::Popups);

    const CostButton& kick = *buttons.Children().back()->GetComponent<CostButton>();
    EXPECT_TRUE(kick.button->IsInteractable());
    EXPECT_FALSE(kick.noConnection->IsActive());
    EXPECT_FALSE(kick.spinner->IsActive());
    kick.button->onClick();
    EXPECT_EQ(pressed, "kick");

    // The list hides, and the stack asks the owner through the list's layer in the same frame.
    TestInput::PressKey(KeyCode::Escape);
    EXPECT_FALSE(options.GetNode().IsActive());
    EXPECT_EQ(guild.backPresses, 1);
    EXPECT_EQ(stack.size(), 1u);
}

// The options of a guild member open from the gear at the row's right end: the list stands to its left, all of it on
// the screen, where it stood centred on the gear with half of it past the screen's edge.
TEST(OptionPopupMenu, OpenedFromAButtonAtTheRightEdgeStaysOnTheScreen) {
    TestMenus menus;
    TestScreen& guild = menus.AddScreen("Guild");
    menus.Menus().modalManager.Show(guild, {}, 1000, false, true, false, false, ModalGroup::SlideUps);
    UiStage stage;
    stage.ShowXml(R"(<Node with="Rect" anchor="fill">
        <Node name="Gear" with="Rect" anchor="right" size="44 44" at="-24 0"/>
      </Node>)");
    const Node& gear = stage.Find("Gear");
    // Instantiated under the stage's canvas, the same one that holds the gear, so the two screen
    // rectangles can be compared.
    OptionPopupMenu& options = engine::Instantiate(
        Required(engine::Assets::Load<OptionPopupMenu>("ui/menus/option_popup_menu.xml")), &stage.CanvasNode());
    options.Init(menus.Menus(), guild);

    // The handlers are empty because no button is pressed here; only where the list stands is
    // checked.
    options.Setup({{"Promote", {}, OptionPopupMenu::ButtonColor::Yellow},
                   {"Demote", {}, OptionPopupMenu::ButtonColor::Yellow},
                   {"Kick", {}, OptionPopupMenu::ButtonColor::Red}},
                  gear.Position());
    options.Show();
    FrameLoop::Step();

    const Rect button = stage.ScreenRect(gear);
    const Rect list = stage.ScreenRect(Required(options.GetNode().FindDescendant("Buttons")));
    // Both edges are checked, since a list moved in from the right could still run out on the
    // left.
    EXPECT_GE(list.x, 0);
    EXPECT_LE(list.Max().x, static_cast<float>(engine::Screen::Width()));
    EXPECT_LT(list.Max().x, button.Max().x) << "beside the gear, towards the row";
}

TEST(StandaloneMessagePopup, ShowsTheButtonsOfItsLayout) {
    StandaloneMessagePopup& popup = engine::Instantiate(
        Required(engine::Assets::Load<StandaloneMessagePopup>("ui/menus/standalone_message_popup.xml")));
    const Node& node = popup.GetNode();
    int oks = 0;
    popup.OnOk = [&] { ++oks; };

    popup.Init("menus/account_switch", StandaloneMessagePopup::Layout::Forced);
    EXPECT_FALSE(node.FindDescendant("Ok")->IsActive());
    EXPECT_FALSE(node.FindDescendant("Decline")->IsActive());
    EXPECT_TRUE(node.FindDescendant("Forced")->IsActive());
    EXPECT_EQ(node.FindDescendant("Description")->GetComponent<Label>()->Text(),
              "You are signed in with another account. Load its progress?");

    // The same popup goes from Forced to Optional, so Init has to switch buttons off as well as
    // on.
    popup.Init("menus/account_switch", StandaloneMessagePopup::Layout::Optional);
    EXPECT_TRUE(node.FindDescendant("Ok")->IsActive());
    EXPECT_FALSE(node.FindDescendant("Forced")->IsActive());
    popup.OnOkButtonPressed();
    // No handler is set for declining. The press must leave OnOk alone, so the count stays at one.
    popup.OnDeclineButtonPressed();
    EXPECT_EQ(oks, 1);
}

TEST(MockedNativeAttPopup, NamesTheGameInItsTexts) {
    MockedNativeAttPopup& popup = engine::Instantiate(
        Required(engine::Assets::Load<MockedNativeAttPopup>("ui/menus/mocked_native_att_popup.xml")));
    // The texts are read after a frame and not right after Instantiate. They are found by node
    // name, so the layout must keep nodes called Body and Allow.
    FrameLoop::Step();

    EXPECT_EQ(popup.GetNode().FindDescendant("Body")->GetComponent<Label>()->Text(),
              "Allow \"Grix\" to track your activity across other companies' apps and websites?");
    EXPECT_EQ(popup.GetNode().FindDescendant("Allow")->GetComponent<Label>()->Text(), "Allow");
}

}  // namespace
}  // namespace grix
